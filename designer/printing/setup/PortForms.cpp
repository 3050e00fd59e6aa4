/*
 * Loads and saves the port property forms against an ini section, builds the USB device rows and
 * creates a USB section. Each Load takes its keys from the section and falls back to defaults for
 * missing ones. Each Save attempts all its writes and reports false if any of them failed; the COM
 * form skips lists with no selection and the TCP form checks its fields before writing.
 * CreateUsbPort names a section from the clock and writes it whole through WritePortSection.
 */
#include "designer/printing/setup/PortForms.h"

#include "base/TextCase.h"
#include "base/TextConvert.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "platform/ports/TcpClient.h"

namespace printsetup {

using korvex::CIniFile;

const wchar_t kTcpPortCaption[] = L"配置 TCP/IP 端口";
const wchar_t kAddressNotIPv4[] = L"IP地址格式不正确！";
const wchar_t kPortOutOfRange[] = L"端口号必须在 1 到 65535 之间！";
const wchar_t kChooseDevice[] = L"请选择一个设备！";

namespace {

std::wstring Read(const CIniFile& ini, const std::wstring& section, const wchar_t* key) {
    std::wstring value;
    ini.ReadString(section.c_str(), key, value);
    return value;
}

// The first item that begins with text, as a drop-down list selects by a prefix.
template <size_t N>
int FindByPrefix(const std::array<const wchar_t*, N>& items, const std::wstring& text) {
    for (size_t i = 0; i < N; ++i) {
        if (std::wstring_view(items[i]).starts_with(text)) return static_cast<int>(i);
    }
    return -1;
}

// Keeps a position inside [0, count) and turns anything else into -1; Parity=5 with five parities
// gives -1.
int PositionOrNone(int position, size_t count) {
    return position >= 0 && static_cast<size_t>(position) < count ? position : -1;
}

// The number at the start of a digits-only field, 0 when there is none; saturated.
int LeadingNumber(const std::wstring& text) {
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        if (value > 2147483647LL) return 2147483647;
    }
    return static_cast<int>(value);
}

} // namespace

std::wstring PortDialogCaption(const std::wstring& section) { return L"配置 " + section + L" 属性"; }

void LptPortForm::Load(const CIniFile& ini, const std::wstring& section) {
    note = Read(ini, section, kNote);
    // With no TimeInterval key the field shows 90.
    retryText = std::to_wstring(ini.ReadInt(section.c_str(), kTimeInterval, 90));
}

bool LptPortForm::Save(const CIniFile& ini, const std::wstring& section) const {
    bool ok = ini.WriteInt(section.c_str(), kTimeInterval, LeadingNumber(retryText));
    // The write comes before && ok, so Note is written even when the TimeInterval write failed.
    return ini.WriteString(section.c_str(), kNote, note.c_str()) && ok;
}

void ComPortForm::Load(const CIniFile& ini, const std::wstring& section) {
    std::wstring rateText = Read(ini, section, kRate);
    std::wstring sizeText = Read(ini, section, kByteSize);
    // Missing keys fall back to 9600 and 8, positions 3 and 3. A stored value is matched by
    // prefix, not by equality.
    rate = FindByPrefix(kComRates, rateText.empty() ? L"9600" : rateText);
    byteSize = FindByPrefix(kComByteSizes, sizeText.empty() ? L"8" : sizeText);
    // Parity and stop bits are stored as positions; a value outside the list becomes -1.
    parity = PositionOrNone(ini.ReadInt(section.c_str(), kParity, 0), kComParities.size());
    stopBits = PositionOrNone(ini.ReadInt(section.c_str(), kStopBits, 0), kComStopBits.size());
    note = Read(ini, section, kNote);
}

void ComPortForm::RestoreDefaults() {
    // Positions 3 and 3 are 9600 and 8 in their lists; 0 is the first parity and the first
    // stop-bit entry.
    rate = 3;
    byteSize = 3;
    parity = 0;
    stopBits = 0;
}

bool ComPortForm::Save(const CIniFile& ini, const std::wstring& section) const {
    const wchar_t* s = section.c_str();
    bool ok = true;
    // A list at -1 leaves its key untouched. Because each write comes before && ok, a failed write
    // does not skip the ones after it.
    if (PositionOrNone(rate, kComRates.size()) >= 0) ok = ini.WriteString(s, kRate, kComRates[rate]) && ok;
    if (PositionOrNone(byteSize, kComByteSizes.size()) >= 0) {
        ok = ini.WriteString(s, kByteSize, kComByteSizes[byteSize]) && ok;
    }
    if (PositionOrNone(parity, kComParities.size()) >= 0) ok = ini.WriteInt(s, kParity, parity) && ok;
    if (PositionOrNone(stopBits, kComStopBits.size()) >= 0) ok = ini.WriteInt(s, kStopBits, stopBits) && ok;
    return ini.WriteString(s, kNote, note.c_str()) && ok;
}

void TcpPortForm::Load(const CIniFile& ini, const std::wstring& section) {
    address = Read(ini, section, kAddress);
    note = Read(ini, section, kNote);
    // The spin control holds its position inside its range.
    int stored = ini.ReadInt(section.c_str(), kPort, 0);
    // The value is clamped to the spin range, so Port=0 loads as 1 and 70000 as 65535.
    port = stored < 1 ? 1 : (stored > 65535 ? 65535 : stored);
}

bool TcpPortForm::Save(const CIniFile& ini, const std::wstring& section, dialogs::Feedback& feedback) const {
    // Both checks come before any write, so a refusal leaves the section unchanged and shows
    // exactly one message.
    if (!ports::IsIPv4Address(korvex::WideToUtf8(address))) {
        dialogs::ShowMessage(feedback, kAddressNotIPv4);
        return false;
    }
    if (port < 1 || port > 65535) {
        dialogs::ShowMessage(feedback, kPortOutOfRange);
        return false;
    }
    // All three writes are attempted; the result is false if any of them failed.
    bool ok = ini.WriteString(section.c_str(), kAddress, address.c_str());
    ok = ini.WriteString(section.c_str(), kNote, note.c_str()) && ok;
    return ini.WriteInt(section.c_str(), kPort, port) && ok;
}

void UsbPortForm::Load(const CIniFile& ini, const std::wstring& section) {
    path = Read(ini, section, kPath);
    note = Read(ini, section, kNote);
}

bool UsbPortForm::Save(const CIniFile& ini, const std::wstring& section) const {
    // Only Note is written; an edited path never reaches the file.
    return ini.WriteString(section.c_str(), kNote, note.c_str());
}

std::vector<UsbDeviceRow> UsbDeviceRows(const std::list<korvex::UsbDeviceInfo>& devices) {
    std::vector<UsbDeviceRow> rows;
    for (const korvex::UsbDeviceInfo& device : devices) {
        // Numbers run from 1 in list order; the pair's second member is the description and its
        // first member the path.
        rows.push_back({std::to_wstring(rows.size() + 1), device.second, device.first});
    }
    return rows;
}

std::vector<UsbDeviceRow> ListUsbDeviceRows() {
    std::list<korvex::UsbDeviceInfo> devices;
    // The hub class is listed into the same list only when the first call returned nonzero.
    if (korvex::EnumUsbPrinters(korvex::GUID_DEVINTERFACE_USB_DEVICE, devices) != 0) {
        korvex::EnumUsbPrinters(korvex::GUID_DEVINTERFACE_USB_HUB, devices);
    }
    return UsbDeviceRows(devices);
}

bool CreateUsbPort(const CIniFile& ini, const std::vector<UsbDeviceRow>& rows, int selection, const Clock& clock,
                   dialogs::Feedback& feedback, std::wstring& section) {
    // Both -1 (no selection) and an index at or past the end are refused.
    if (selection < 0 || static_cast<size_t>(selection) >= rows.size()) {
        dialogs::ShowMessage(feedback, kChooseDevice);
        return false;
    }
    // section receives the new name before the write, so it is set even when WritePortSection
    // fails.
    section = NewPortSectionName(ini, kTypeUsb, clock);
    return WritePortSection(
        ini, section, {{kType, kTypeUsb}, {kName, kUsbPortName}, {kPath, rows[static_cast<size_t>(selection)].path}},
        feedback);
}

} // namespace printsetup
