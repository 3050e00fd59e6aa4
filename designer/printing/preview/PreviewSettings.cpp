/*
 * Keeps the preview's three options under keys of section DEFAULT. Reading falls back to the
 * defaults. Writing tries every key even when an earlier write failed.
 */
#include "designer/printing/preview/PreviewSettings.h"

#include <algorithm>

namespace korvex {
namespace {

constexpr const wchar_t* kSection = L"DEFAULT";
constexpr const wchar_t* kPrintInterval = L"PrintInterval";
constexpr const wchar_t* kAutoClose = L"AutoClose";
constexpr const wchar_t* kPrintDefaultValue = L"PrintDefaultValue";

} // namespace

PreviewSettings ReadPreviewSettings(const CIniFile& settings) {
    PreviewSettings values;
    const int pause = settings.ReadInt(kSection, kPrintInterval, 0);
    // An out-of-range pause keeps the default 0: 12 reads as 0, not 10, while a write clamps 12 to
    // 10.
    if (pause >= 0 && pause <= 10) values.pauseSeconds = pause;
    values.autoClose = settings.ReadInt(kSection, kAutoClose, 0) != 0;
    values.useDefault = settings.ReadInt(kSection, kPrintDefaultValue, 0) == 1;
    return values;
}

bool WritePreviewSettings(const CIniFile& settings, const PreviewSettings& values) {
    bool ok = settings.WriteInt(kSection, kPrintInterval, std::clamp(values.pauseSeconds, 0, 10));
    // The write comes before "&& ok", so a failed earlier write does not skip the later ones.
    ok = settings.WriteInt(kSection, kAutoClose, values.autoClose ? 1 : 0) && ok;
    ok = settings.WriteInt(kSection, kPrintDefaultValue, values.useDefault ? 1 : 0) && ok;
    return ok;
}

} // namespace korvex
