/*
 * Keeps at most one radio button among the group's children checked. CanAddChild makes the group
 * the listener of each radio button and appends it to buttons in order of addition. When a button
 * reports a check, OnCheckChanged clears the checked flag on every other listed button and records
 * the sender's index. RemoveAllChildren and the destructor drop the group's pointers before the
 * children go.
 */
#include "core/ui/UIRadioGroup.h"

namespace korvex {

UIRadioGroup::UIRadioGroup(UIBaseManager* manager) : UIControl(manager) {}

UIRadioGroup::~UIRadioGroup() {
    // The children go with the base; the group stops pointing at them first.
    checkedButton = nullptr;
    buttons.clear();
}

void UIRadioGroup::RemoveAllChildren() {
    checkedButton = nullptr;
    checkedIndex = -1;
    buttons.clear();
    UIControl::RemoveAllChildren();
}

bool UIRadioGroup::CanAddChild(UIControl* child) {
    if (auto* button = dynamic_cast<UIRadioButton*>(child)) {
        button->checkListener = this;
        buttons.push_back(button);
    }
    return true;
}

void UIRadioGroup::OnCheckChanged(UIControl* sender, bool checked) {
    // A sender that is not in buttons leaves the index at -1, while every listed button is still
    // unchecked.
    checkedIndex = -1;
    for (size_t i = 0; i < buttons.size(); ++i) {
        UIRadioButton* button = buttons[i];
        if (button == sender) {
            checkedIndex = static_cast<int>(i);
            continue;
        }
        button->stateFlags &= ~kImageChecked;
        button->Invalidate();
    }
    // Pressing the already checked button again reaches here with the same sender, so the index
    // listener hears nothing; the loop above has already run.
    if (sender == checkedButton) return;
    checkedButton = dynamic_cast<UIRadioButton*>(sender);
    if (indexListener != nullptr) indexListener->OnCheckIndexChanged(this, checkedIndex);
}

} // namespace korvex
