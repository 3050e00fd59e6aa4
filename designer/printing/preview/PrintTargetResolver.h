#pragma once
// Where a print run sends its sheets, read from the settings: the chosen target's name and
// kind in section "DEFAULT", its arguments in the section of that name. The preview and the
// sample print both read it here.

#include <string>

#include "core/model/settings/IniFile.h"

namespace korvex {

enum class PrintTargetKind { None, Lpt, Usb, Com, Network, Local, Unknown };

struct ResolvedPrintTarget {
    PrintTargetKind kind = PrintTargetKind::None;
    std::wstring name{};     // PrintPort: the target's name (device, port or printer)
    std::wstring kindText{}; // as stored
    std::wstring path{};     // USB: the port section's Path
    int rate = 9600, byteSize = 8, parity = 0, stopBits = 0; // COM
    std::wstring address{};  // NETWORK
    int port = 0;
    int fitToPage = 0, singleColour = 0; // LOCAL
};

// None when no target is chosen; Unknown for a kind other than the five names, which are
// compared exactly, with case. An empty PrintPortType falls back to the section's Type.
ResolvedPrintTarget ResolvePrintTarget(const CIniFile& settings);

} // namespace korvex
