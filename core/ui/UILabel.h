#pragma once
// A line of text in a control, aligned by flags inside the control's rectangle.

#include <string>

#include "core/ui/UIControl.h"

namespace korvex {

// Alignment flags of a UILabel; 0 is left and top.
enum UILabelAlign : int {
    kLabelAlignRight = 0x02,
    kLabelAlignCentre = 0x04, // when right is not set
    kLabelAlignBottom = 0x10,
    kLabelAlignMiddle = 0x20, // when bottom is not set
};

class UILabel : public UIControl {
public:
    explicit UILabel(UIBaseManager* manager);
    ~UILabel() override;

    // Replaces the text; repaints only when it changed.
    void SetText(const wchar_t* newText);

    void DrawContent(gfx::Graphics* g, const RECT* rect) override;

    int alignFlags = 0;
    // The text's font; UIControl::font stays the tooltip's.
    LOGFONTW font;
    COLORREF textColor = 0;
    std::wstring text;
};

} // namespace korvex
