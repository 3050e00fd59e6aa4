/*
 * Reads the print target chosen in the settings into a ResolvedPrintTarget. The name comes from
 * DEFAULT's PrintPort. The kind text comes from PrintPortType or, when that is empty, from the
 * Type key of the section named after the target. KindOf turns that text into a kind, and the
 * switch then reads only the arguments of that kind.
 */
#include "designer/printing/preview/PrintTargetResolver.h"

#include "designer/printing/setup/PrintTargetKeys.h"

namespace korvex {
namespace {

// Exact, case-sensitive matches, so "lpt" or an empty text gives Unknown.
PrintTargetKind KindOf(const std::wstring& text) {
    using namespace printsetup;
    if (text == kTypeLpt) return PrintTargetKind::Lpt;
    if (text == kTypeUsb) return PrintTargetKind::Usb;
    if (text == kTypeCom) return PrintTargetKind::Com;
    if (text == kTypeNetwork) return PrintTargetKind::Network;
    if (text == kTypeLocal) return PrintTargetKind::Local;
    return PrintTargetKind::Unknown;
}

} // namespace

ResolvedPrintTarget ResolvePrintTarget(const CIniFile& settings) {
    using namespace printsetup;
    ResolvedPrintTarget t;
    settings.ReadString(kDefaultSection, kPrintPort, t.name);
    // No name means kind stays None with every default, and no other key is read.
    if (t.name.empty()) return t;
    settings.ReadString(kDefaultSection, kPrintPortType, t.kindText);
    if (t.kindText.empty()) settings.ReadString(t.name.c_str(), kType, t.kindText);
    t.kind = KindOf(t.kindText);
    // The target's own section is named by its name, e.g. "[COM1]" for PrintPort=COM1.
    const wchar_t* section = t.name.c_str();
    switch (t.kind) {
    case PrintTargetKind::Usb: settings.ReadString(section, kPath, t.path); break;
    case PrintTargetKind::Com:
        // These defaults equal the struct's initial values, so an absent key leaves a field as
        // constructed.
        t.rate = settings.ReadInt(section, kRate, 9600);
        t.byteSize = settings.ReadInt(section, kByteSize, 8);
        t.parity = settings.ReadInt(section, kParity, 0);
        t.stopBits = settings.ReadInt(section, kStopBits, 0);
        break;
    case PrintTargetKind::Network:
        settings.ReadString(section, kAddress, t.address);
        t.port = settings.ReadInt(section, kPort, 0);
        break;
    case PrintTargetKind::Local:
        // The Local options come from DEFAULT, not from the target's section.
        t.fitToPage = settings.ReadInt(kDefaultSection, kAutoAdaptive, 0);
        t.singleColour = settings.ReadInt(kDefaultSection, kSingleColor, 0);
        break;
    // Lpt and Unknown read nothing beyond name and kind text.
    default: break;
    }
    return t;
}

} // namespace korvex
