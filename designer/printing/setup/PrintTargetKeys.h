#pragma once
// The print-target keys of the settings file: the chosen target in section "DEFAULT" and
// one section per port. Readers of the stored target use the same names.

namespace printsetup {

inline constexpr wchar_t kDefaultSection[] = L"DEFAULT";
inline constexpr wchar_t kPrintPort[] = L"PrintPort";
inline constexpr wchar_t kPrintPortType[] = L"PrintPortType";
inline constexpr wchar_t kAutoAdaptive[] = L"AutoAdaptive";
inline constexpr wchar_t kSingleColor[] = L"SingleColor";

// Keys of the port sections.
inline constexpr wchar_t kNote[] = L"Note";
inline constexpr wchar_t kTimeInterval[] = L"TimeInterval";
inline constexpr wchar_t kRate[] = L"Rate";
inline constexpr wchar_t kByteSize[] = L"ByteSize";
inline constexpr wchar_t kParity[] = L"Parity";
inline constexpr wchar_t kStopBits[] = L"StopBits";
inline constexpr wchar_t kType[] = L"Type";
inline constexpr wchar_t kName[] = L"Name";
inline constexpr wchar_t kPath[] = L"Path";
inline constexpr wchar_t kDesc[] = L"Desc";
inline constexpr wchar_t kAddress[] = L"Address";
inline constexpr wchar_t kPort[] = L"Port";

// Kinds of target, as PrintPortType and the sections' Type hold them.
inline constexpr wchar_t kTypeLocal[] = L"LOCAL";
inline constexpr wchar_t kTypeLpt[] = L"LPT";
inline constexpr wchar_t kTypeCom[] = L"COM";
inline constexpr wchar_t kTypeUsb[] = L"USB";
inline constexpr wchar_t kTypeNetwork[] = L"NETWORK";

inline constexpr wchar_t kUsbPortName[] = L"USB 虚拟机打印端口";
inline constexpr wchar_t kNetworkDesc[] = L"TCP/IP";

// Network discovery: where the request goes and where replies come back.
inline constexpr wchar_t kDiscoverySection[] = L"DISCOVERY";
inline constexpr wchar_t kBroadcastAddress[] = L"BroadcastAddress";
inline constexpr wchar_t kRequestPort[] = L"RequestPort";
inline constexpr wchar_t kReplyPort[] = L"ReplyPort";
inline constexpr wchar_t kListenAddress[] = L"ListenAddress"; // the local address replies come to
inline constexpr wchar_t kDefaultBroadcastAddress[] = L"255.255.255.255";
inline constexpr int kDefaultRequestPort = 52000;
inline constexpr int kDefaultReplyPort = 52001;

// The status column of the target lists: the row of the current target is "启用"; a port
// whose device is not on this system says so; every other row says nothing, as nothing
// disables a target.
inline constexpr wchar_t kStatusOn[] = L"启用";
inline constexpr wchar_t kStatusNoDevice[] = L"未连接";
inline constexpr wchar_t kStatusSeparator[] = L"，";

} // namespace printsetup
