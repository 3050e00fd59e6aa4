/*
 * Builds the rows and selections of the print-target dialog's port and printer pages from the
 * settings file, and writes the user's choice back to its DEFAULT section. FillPortList lists the
 * seven preset ports, then the USB and NETWORK sections, and marks the current target and any
 * missing device. NewPortSectionName, WritePortSection and DeletePort add and remove those
 * sections. The printer page lists the print system's destinations instead, and both Save
 * functions store PrintPort and PrintPortType. The clock and device probe are passed in so tests
 * can replace them.
 */
#include "designer/printing/setup/PortSettings.h"

#include "base/TextCase.h"
#include "base/FileUtil.h"
#include "base/TextConvert.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "platform/ports/PortNames.h"
#include "platform/printing/CupsPrinters.h"

#include <cstdio>

namespace printsetup {

using korvex::CIniFile;
using korvex::EqualsNoCase;

const wchar_t kChoosePrinter[] = L"请选择一个打印机！";
const wchar_t kChoosePort[] = L"请选择一个端口！";
const wchar_t kCannotDeletePreset[] = L"不能删除预置端口！";
const wchar_t kPortWriteFailed[] = L"添加端口失败：写入设置文件出错！";

CIniFile SettingsFileFor(int selector) {
    // Selector 1 opens the file at GetBindIniPath; every other value, including 0 and negatives,
    // opens the one at GetSettingsIniPath.
    return CIniFile(selector == 1 ? korvex::GetBindIniPath().c_str() : korvex::GetSettingsIniPath().c_str());
}

Clock SystemClock() {
    return [] { return std::time(nullptr); };
}

namespace {

// The length check comes first so the compared substring is never shorter than the prefix; a name
// equal to the prefix, such as "USB", also matches.
bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(std::wstring_view(text).substr(0, prefix.size()), prefix);
}

// Only the section name decides: a section "Other" with Type=USB is not an added port, while any
// section named USB... or NETWORK... is, whatever its Type key says.
bool IsAddedPortSection(const std::wstring& name) {
    return StartsWithNoCase(name, kTypeUsb) || StartsWithNoCase(name, kTypeNetwork);
}

std::wstring ReadKey(const CIniFile& ini, const std::wstring& section, const wchar_t* key) {
    std::wstring value;
    ini.ReadString(section.c_str(), key, value);
    return value;
}

// An empty current target matches no row, so with PrintPort unset nothing is selected.
bool IsCurrent(const std::wstring& name, const std::wstring& current) {
    return !current.empty() && EqualsNoCase(name, current);
}

// Four results: current and present gives kStatusOn; current and absent gives kStatusOn, the
// separator and kStatusNoDevice; absent alone gives kStatusNoDevice; otherwise the status is
// empty.
std::wstring Status(bool current, bool devicePresent) {
    std::wstring status = current ? kStatusOn : L"";
    if (!devicePresent) status += (status.empty() ? L"" : kStatusSeparator) + std::wstring(kStatusNoDevice);
    return status;
}

// The device file a port writes to; empty for a network port.
std::filesystem::path DeviceOf(const std::wstring& name, const std::wstring& type, const std::wstring& usbPath) {
    // LPT and COM device paths are derived from the port name through the ports helpers; USB ports
    // take the section's Path key as given.
    if (EqualsNoCase(type, kTypeLpt)) return ports::ParallelPortPath(korvex::WideToUtf8(name));
    if (EqualsNoCase(type, kTypeCom)) return ports::SerialPortPath(korvex::WideToUtf8(name));
    if (EqualsNoCase(type, kTypeUsb)) return korvex::WideToPath(usbPath);
    return {};
}

std::wstring NetworkAddress(const CIniFile& ini, const std::wstring& section) {
    const std::wstring address = ReadKey(ini, section, kAddress);
    const std::wstring name = ReadKey(ini, section, kName);
    std::wstring text = address + L":" + std::to_wstring(ini.ReadInt(section.c_str(), kPort, 0));
    return name.empty() ? text : text + L"（" + name + L"）";
}

std::wstring PresetName(const wchar_t* type, int number) { return std::wstring(type) + std::to_wstring(number); }

// Compared without case, as FillPortList matches names, so an existing "usb2016..." section blocks
// the name "USB2016...".
bool SectionExists(const std::vector<std::wstring>& sections, const std::wstring& name) {
    for (const std::wstring& section : sections) {
        if (EqualsNoCase(section, name)) return true;
    }
    return false;
}

} // namespace

DeviceProbe SystemDevices() {
    return [](const std::filesystem::path& device) {
        std::error_code error;
        // The error_code overload makes a path that cannot be checked count as absent instead of
        // throwing.
        return std::filesystem::exists(device, error);
    };
}

PortList FillPortList(const CIniFile& ini, const std::wstring& currentTarget, const DeviceProbe& devices) {
    PortList list;
    // Rows are appended in call order, so indices are the presets 0 to 6 and then the added
    // sections; selection keeps the first matching row even if a later row also matches.
    auto add = [&](const std::wstring& name, const std::wstring& type) {
        const bool current = IsCurrent(name, currentTarget);
        if (list.selection < 0 && current) list.selection = static_cast<int>(list.rows.size());
        PortRow row{name, type, L"", ReadKey(ini, name, kNote)};
        if (EqualsNoCase(type, kTypeNetwork)) {
            row.address = NetworkAddress(ini, name);
            // A network port has no device file to probe, so it is always treated as present.
            row.status = Status(current, true);
        } else {
            const std::filesystem::path device = DeviceOf(name, type, ReadKey(ini, name, kPath));
            row.address = korvex::PathToWide(device);
            // A port of another type prints nowhere; it claims no device.
            row.status = Status(current, device.empty() || devices(device));
        }
        list.rows.push_back(std::move(row));
    };
    // The presets are listed whether or not they have sections; a [LPT2] section only supplies
    // their Note, and IsAddedPortSection keeps it from being listed a second time.
    for (int n = 1; n <= 3; ++n) add(PresetName(kTypeLpt, n), kTypeLpt);
    for (int n = 1; n <= 4; ++n) add(PresetName(kTypeCom, n), kTypeCom);
    std::vector<std::wstring> sections;
    ini.GetSectionNames(sections);
    for (const std::wstring& section : sections) {
        // The row's type comes from the section's Type key, not from its name prefix.
        if (IsAddedPortSection(section)) add(section, ReadKey(ini, section, kType));
    }
    return list;
}

std::wstring NewPortSectionName(const CIniFile& ini, const wchar_t* prefix, const Clock& clock) {
    std::vector<std::wstring> sections;
    ini.GetSectionNames(sections);
    // The section list is read once and the loop steps one second at a time until the name is
    // free. With sections ending 120000 and 120001 and a clock at the first of them, the result
    // ends 120002. Nothing is reserved until the caller writes the section.
    for (std::time_t when = clock();; ++when) {
        std::tm local{};
        // localtime_r uses the process time zone, so the same clock value gives different names
        // under different TZ settings.
        localtime_r(&when, &local);
        wchar_t stamp[32];
        std::swprintf(stamp, 32, L"%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min, local.tm_sec);
        std::wstring name = std::wstring(prefix) + stamp;
        if (!SectionExists(sections, name)) return name;
    }
}

bool WritePortSection(const CIniFile& ini, const std::wstring& section,
                      const std::vector<std::pair<std::wstring, std::wstring>>& keys, dialogs::Feedback& feedback) {
    if (ini.WriteSection(section.c_str(), keys)) return true;
    dialogs::ShowMessage(feedback, kPortWriteFailed);
    return false;
}

bool DeletePort(const CIniFile& ini, const PortRow& row, dialogs::Feedback& feedback) {
    // Presets are refused by name, before any question is asked.
    if (!IsAddedPortSection(row.name)) {
        dialogs::ShowMessage(feedback, kCannotDeletePreset);
        return false;
    }
    wchar_t question[400];
    std::swprintf(question, 400, L"是否删除 %ls 端口？", row.name.c_str());
    if (feedback.MessageBox(question, dialogs::MessageButtons::YesNo, dialogs::MessageIcon::Question) !=
        dialogs::kAnswerYes) {
        return false;
    }
    // When the section cannot be removed, the stored target is left untouched.
    if (!ini.DeleteSection(row.name.c_str())) return false;
    // A target whose section is gone would print nowhere; the next print asks again.
    if (EqualsNoCase(ReadKey(ini, kDefaultSection, kPrintPort), row.name)) {
        ini.WriteString(kDefaultSection, kPrintPort, L"");
        ini.WriteString(kDefaultSection, kPrintPortType, L"");
    }
    return true;
}

PortDialog DialogForPortType(const std::wstring& type) {
    if (EqualsNoCase(type, kTypeLpt)) return PortDialog::Lpt;
    if (EqualsNoCase(type, kTypeCom)) return PortDialog::Com;
    if (EqualsNoCase(type, kTypeNetwork)) return PortDialog::Tcp;
    if (EqualsNoCase(type, kTypeUsb)) return PortDialog::Usb;
    return PortDialog::None;
}

bool SavePortChoice(const CIniFile& ini, const PortRow* row, std::wstring& chosen) {
    if (row == nullptr) return false;
    // chosen is set before writing, so it holds the row's name even when a write fails.
    chosen = row->name;
    bool written = ini.WriteString(kDefaultSection, kPrintPort, row->name.c_str());
    // Both writes are attempted; the result is true only if both succeeded.
    return ini.WriteString(kDefaultSection, kPrintPortType, row->type.c_str()) && written;
}

PrinterList FillPrinterList(const std::vector<std::wstring>& printers, const std::wstring& currentTarget) {
    PrinterList list;
    for (const std::wstring& name : printers) {
        // Names differing only in case are all marked current, but selection points at the first
        // of them.
        if (list.selection < 0 && IsCurrent(name, currentTarget)) list.selection = static_cast<int>(list.rows.size());
        list.rows.push_back({name, kTypeLocal, Status(IsCurrent(name, currentTarget), true)});
    }
    return list;
}

std::vector<std::wstring> ListPrinterNames() {
    std::vector<std::wstring> names;
    for (const printing::PrinterDestination& destination : printing::ListPrinterDestinations()) {
        names.push_back(destination.name);
    }
    return names;
}

PrinterOptions ReadPrinterOptions(const CIniFile& ini) {
    return {ini.ReadInt(kDefaultSection, kAutoAdaptive, 0) != 0, ini.ReadInt(kDefaultSection, kSingleColor, 0) != 0};
}

bool SavePrinterChoice(const CIniFile& ini, const PrinterRow* row, const PrinterOptions& options,
                       std::wstring& chosen) {
    if (row == nullptr) return false;
    chosen = row->name;
    bool ok = ini.WriteString(kDefaultSection, kPrintPort, row->name.c_str());
    // Each write stands before && ok so it still runs after an earlier write failed.
    ok = ini.WriteString(kDefaultSection, kPrintPortType, kTypeLocal) && ok;
    ok = ini.WriteInt(kDefaultSection, kAutoAdaptive, options.autoAdaptive ? 1 : 0) && ok;
    return ini.WriteInt(kDefaultSection, kSingleColor, options.singleColor ? 1 : 0) && ok;
}

int InitialTab(const CIniFile& ini, const std::wstring& currentTarget) {
    // The port tab opens only when the current target is one of the port rows; an empty target or
    // a printer name opens the printer tab. Devices are probed on the real system here.
    return FillPortList(ini, currentTarget).selection >= 0 ? kPortTab : kPrinterTab;
}

const wchar_t* NoSelectionMessage(int tab) { return tab == kPortTab ? kChoosePort : kChoosePrinter; }

std::string PrinterPropertiesUrl(const std::wstring& printerName) {
    // Only the part before the first '/' is kept, so "a b/instance" becomes queue "a b"; a name
    // without '/' is kept whole.
    std::string queue = korvex::WideToUtf8(printerName.substr(0, printerName.find(L'/')));
    std::string url = "http://localhost:631/printers/";
    for (unsigned char c : queue) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            // Each byte outside the unreserved set becomes '%' and two upper-case hex digits;
            // escaped holds those three characters and the terminator. A space gives "%20", and
            // each UTF-8 byte of a Chinese character is escaped separately.
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

} // namespace printsetup
