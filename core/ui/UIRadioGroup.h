#pragma once
// A container that keeps one of its radio buttons checked and tells the index of the
// checked one. Any control may be a child; the radio buttons among them are counted in
// order of addition.

#include <vector>

#include "core/ui/UIControl.h"
#include "core/ui/UIImage.h"

namespace korvex {

class UIRadioGroup : public UIControl, public OnCheckChangedListener {
public:
    explicit UIRadioGroup(UIBaseManager* manager);
    ~UIRadioGroup() override;

    void RemoveAllChildren() override;
    // Accepts every child; a radio button is counted and gets the group as its listener.
    bool CanAddChild(UIControl* child) override;
    // The sender becomes the checked button and every other button is unchecked; the
    // index listener hears only of a change of button.
    void OnCheckChanged(UIControl* sender, bool checked) override;

    // Index in buttons of the checked one; -1 = none.
    int checkedIndex = -1;
    UIRadioButton* checkedButton = nullptr;
    // The radio buttons among the children (owned as children).
    std::vector<UIRadioButton*> buttons;
    // Borrowed.
    OnCheckIndexChangedListener* indexListener = nullptr;
};

} // namespace korvex
