#pragma once
// The preview's own settings in section "DEFAULT": the pause between pages (seconds, 0 to
// 10; none unless the user sets one), closing after a run, and printing stored texts for
// missing values.

#include "core/model/settings/IniFile.h"

namespace korvex {

struct PreviewSettings {
    int pauseSeconds = 0;
    bool autoClose = false;
    bool useDefault = false;
    friend bool operator==(const PreviewSettings&, const PreviewSettings&) = default;
};

// A missing pause, or one outside 0 to 10, is none (0); AutoClose checks on any non-zero value,
// PrintDefaultValue only on 1.
PreviewSettings ReadPreviewSettings(const CIniFile& settings);
// Writes all three (the pause clamped to 0 to 10); false when a write failed.
bool WritePreviewSettings(const CIniFile& settings, const PreviewSettings& values);

} // namespace korvex
