#pragma once
// Form models of the port property dialogs and the USB device list: what each reads from
// its section on opening and writes on OK.

#include <array>
#include <list>
#include <string>

#include "core/model/settings/IniFile.h"
#include "core/print/targets/UsbPrinters.h"
#include "designer/dialogs/Feedback.h"
#include "designer/printing/setup/PortSettings.h"

namespace printsetup {

// "配置 %s 属性" with the section name.
std::wstring PortDialogCaption(const std::wstring& section);

struct LptPortForm {
    std::wstring retryText; // "传输重试(T):", digits only
    std::wstring note;

    void Load(const korvex::CIniFile& ini, const std::wstring& section);
    // TimeInterval = the number in the retry field (0 when it is empty), Note = the note.
    bool Save(const korvex::CIniFile& ini, const std::wstring& section) const;
};

// The COM lists, in the order whose positions are saved.
inline constexpr std::array<const wchar_t*, 7> kComRates = {L"1200",  L"2400",  L"4800", L"9600",
                                                            L"14400", L"19200", L"38400"};
inline constexpr std::array<const wchar_t*, 4> kComByteSizes = {L"5", L"6", L"7", L"8"};
inline constexpr std::array<const wchar_t*, 5> kComParities = {L"无", L"奇校验", L"偶校验", L"标志", L"空格"};
inline constexpr std::array<const wchar_t*, 3> kComStopBits = {L"1", L"1.5", L"2"};

struct ComPortForm {
    // Selected positions in the four lists; -1: nothing selected (the key stays as it is).
    int rate = -1;
    int byteSize = -1;
    int parity = -1;
    int stopBits = -1;
    std::wstring note;

    void Load(const korvex::CIniFile& ini, const std::wstring& section);
    // "还原为默认值": 9600, 8, none, 1.
    void RestoreDefaults();
    bool Save(const korvex::CIniFile& ini, const std::wstring& section) const;
};

extern const wchar_t kTcpPortCaption[];
extern const wchar_t kAddressNotIPv4[];
extern const wchar_t kPortOutOfRange[];

struct TcpPortForm {
    std::wstring address;
    int port = 1; // the spin position, 1 to 65535
    std::wstring note;

    void Load(const korvex::CIniFile& ini, const std::wstring& section);
    // Refuses an address that is not dotted IPv4 and a port outside 1-65535 with a
    // message; nothing is written then.
    bool Save(const korvex::CIniFile& ini, const std::wstring& section, dialogs::Feedback& feedback) const;
};

struct UsbPortForm {
    std::wstring path; // shown, never written
    std::wstring note;

    void Load(const korvex::CIniFile& ini, const std::wstring& section);
    bool Save(const korvex::CIniFile& ini, const std::wstring& section) const;
};

// The port-type chooser's result.
enum class NewPortKind : int { Usb = 0, TcpIp = 1 };

extern const wchar_t kChooseDevice[];

struct UsbDeviceRow {
    std::wstring number; // from 1
    std::wstring description;
    std::wstring path;
};

// The rows of the USB device list: USB printers, then (when that listing succeeded) those
// of the hub class, which lists none.
std::vector<UsbDeviceRow> ListUsbDeviceRows();
std::vector<UsbDeviceRow> UsbDeviceRows(const std::list<korvex::UsbDeviceInfo>& devices);

// OK of the USB device list: a new USB section for the selected row. Without a row,
// "请选择一个设备！" and false. section receives the new section's name.
bool CreateUsbPort(const korvex::CIniFile& ini, const std::vector<UsbDeviceRow>& rows, int selection,
                   const Clock& clock, dialogs::Feedback& feedback, std::wstring& section);

} // namespace printsetup
