#pragma once
// The settings file behind the print-target dialogs and the port sections in it: which
// file a selector names, the port list, new section names, deletion and the choice of a
// target. Every call reads or writes the file; nothing is cached.

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/settings/IniFile.h"
#include "designer/dialogs/Feedback.h"

namespace printsetup {

// 1 selects "bind.ini", anything else the settings file.
korvex::CIniFile SettingsFileFor(int selector);

// The local time as a number of seconds; tests give their own.
using Clock = std::function<std::time_t()>;
Clock SystemClock();

struct PortRow {
    std::wstring name; // the port and section name
    std::wstring type;
    std::wstring status;
    std::wstring note;
    // Where the port prints: the device file, or for a network port its address and port
    // with the printer's name.
    std::wstring address{};
};

struct PortList {
    std::vector<PortRow> rows;
    int selection = -1; // the current target's row, -1 when it is not listed
};

// Whether a device file is present; tests give their own.
using DeviceProbe = std::function<bool(const std::filesystem::path&)>;
DeviceProbe SystemDevices();

// LPT1-3 and COM1-4 always, then every section whose name begins with "USB" or "NETWORK"
// (without regard to case) in file order. The current target is matched without regard
// to case, as section names are.
PortList FillPortList(const korvex::CIniFile& ini, const std::wstring& currentTarget,
                      const DeviceProbe& devices = SystemDevices());

// prefix + the local time as YYYYMMDDhhmmss; when a section of that name exists (without
// regard to case) the next free second is used.
std::wstring NewPortSectionName(const korvex::CIniFile& ini, const wchar_t* prefix, const Clock& clock);

// A new port's section, written whole in one go; when the settings file cannot take it,
// nothing is written and kPortWriteFailed is shown.
extern const wchar_t kPortWriteFailed[];
bool WritePortSection(const korvex::CIniFile& ini, const std::wstring& section,
                      const std::vector<std::pair<std::wstring, std::wstring>>& keys, dialogs::Feedback& feedback);

// Only USB and NETWORK sections can be deleted. Asks first; on Yes removes the section
// and, when it was the current target, clears PrintPort and PrintPortType. True when the
// section was removed.
bool DeletePort(const korvex::CIniFile& ini, const PortRow& row, dialogs::Feedback& feedback);

// The property dialog that configures a row of this type.
enum class PortDialog { None, Lpt, Com, Tcp, Usb };
PortDialog DialogForPortType(const std::wstring& type);

// Writes PrintPort and PrintPortType for the row; false (nothing written) without a row.
bool SavePortChoice(const korvex::CIniFile& ini, const PortRow* row, std::wstring& chosen);

// The printer page: one row per destination of the print system.
struct PrinterRow {
    std::wstring name;
    std::wstring type;
    std::wstring status;
};
struct PrinterList {
    std::vector<PrinterRow> rows;
    int selection = -1;
};
PrinterList FillPrinterList(const std::vector<std::wstring>& printers, const std::wstring& currentTarget);
// The destinations of the local print system, in its order (no network browsing).
std::vector<std::wstring> ListPrinterNames();

struct PrinterOptions {
    bool autoAdaptive = false;
    bool singleColor = false;
};
PrinterOptions ReadPrinterOptions(const korvex::CIniFile& ini);
// Writes PrintPort (the printer), PrintPortType "LOCAL" and both options; false (nothing
// written) without a row.
bool SavePrinterChoice(const korvex::CIniFile& ini, const PrinterRow* row, const PrinterOptions& options,
                       std::wstring& chosen);

// The print target dialog: the tab it opens on (0 printers, 1 ports) and OK.
enum PrintSettingTab : int { kPrinterTab = 0, kPortTab = 1 };
int InitialTab(const korvex::CIniFile& ini, const std::wstring& currentTarget);
extern const wchar_t kChoosePrinter[];
extern const wchar_t kChoosePort[];
extern const wchar_t kCannotDeletePreset[];
// The refusal OK shows when the tab's Save found no selection.
const wchar_t* NoSelectionMessage(int tab);

// The printer properties page of the local scheduler for a queue ("queue/instance" uses
// the queue); the name percent-encoded.
std::string PrinterPropertiesUrl(const std::wstring& printerName);

} // namespace printsetup
