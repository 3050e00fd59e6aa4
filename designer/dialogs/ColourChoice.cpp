#include "designer/dialogs/ColourChoice.h"

namespace dialogs {

const wchar_t kOtherColours[] = L"其他...";

ColourChoice ColourChoice::LineColour() { return ColourChoice(AutomaticEntry{L"默认", 0}); }
ColourChoice ColourChoice::PlainColour() { return ColourChoice(std::nullopt); }
ColourChoice ColourChoice::FillColour() { return ColourChoice(AutomaticEntry{L"无", -1}); }

void ColourChoice::Load(int32_t stored) {
    if (stored == -1 && automatic_) {
        ChooseAutomatic();
        return;
    }
    ChooseColour(stored);
}

void ColourChoice::ChooseAutomatic() {
    if (automatic_) isAutomatic_ = true;
}

void ColourChoice::ChooseColour(int32_t colour) {
    isAutomatic_ = false;
    colour_ = colour;
}

int32_t ColourChoice::ShownColour() const { return isAutomatic_ ? automatic_->shownColour : colour_; }

} // namespace dialogs
