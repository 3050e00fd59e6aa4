#pragma once
// The logic of a colour button: a colour chosen from a palette, from "其他..." (the full
// colour dialog) or, where the button offers one, its automatic entry. While the
// automatic entry is chosen the button reports -1, whatever colour the entry shows, and a
// stored -1 opens as the automatic entry.

#include <cstdint>
#include <optional>
#include <string>

#include "designer/dialogs/ColourPalette.h"

namespace dialogs {

// Colours are stored colour values: red in the low byte, -1 for none.
struct AutomaticEntry {
    std::wstring label;
    int32_t shownColour = 0;
};

extern const wchar_t kOtherColours[]; // "其他..."

// The colours the drop-down offers below the automatic entry, as stored colour values, in
// rows of kDialogPaletteColumns.
extern const int32_t kDialogPalette[16];
inline constexpr int kDialogPaletteColumns = 8;

class ColourChoice {
public:
    ColourChoice() = default;
    explicit ColourChoice(std::optional<AutomaticEntry> automatic) : automatic_(std::move(automatic)) {}

    // The line colour: "默认", shown black.
    static ColourChoice LineColour();
    // Border, foreground and drawing colours: "其他..." only.
    static ColourChoice PlainColour();
    // Fill and background colours: "无", standing for none.
    static ColourChoice FillColour();

    const std::optional<AutomaticEntry>& Automatic() const { return automatic_; }
    // The drop-down: the automatic entry (standing for -1, showing its colour), the
    // palette, "其他...". Its cell of Value() is the one chosen now.
    ColourPalette Palette() const;

    // Shows a stored value: -1 selects the automatic entry when there is one.
    void Load(int32_t stored);
    void ChooseAutomatic();
    void ChooseColour(int32_t colour);

    bool IsAutomatic() const { return isAutomatic_; }
    // The colour the button shows: the automatic entry's colour while it is chosen.
    int32_t ShownColour() const;
    // What the button reports: -1 while the automatic entry is chosen.
    int32_t Value() const { return isAutomatic_ ? -1 : colour_; }

private:
    std::optional<AutomaticEntry> automatic_;
    bool isAutomatic_ = false;
    int32_t colour_ = 0;
};

} // namespace dialogs
