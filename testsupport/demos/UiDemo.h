#pragma once
// The widget toolkit's demonstration screen: aligned labels along the top, a column of
// image buttons, a check box and a numeric up-down (up to 1000), laid out by docking, with
// a status line that follows what the user does. The window that shows it is a thin view
// (views/); this class holds the tree and the listeners and runs without a display.

#include <memory>
#include <string>
#include <vector>

#include "core/ui/UIImage.h"
#include "core/ui/UILabel.h"
#include "core/ui/UIListeners.h"
#include "core/ui/UIManager.h"
#include "core/ui/UINumericUpDown.h"

namespace uidemo {

class UiDemo : public korvex::OnClickListener,
               public korvex::OnCheckChangedListener,
               public korvex::OnValueChangedListener {
public:
    // window: the host the tree asks for repaints (borrowed; null without a window).
    explicit UiDemo(host::HostWindow* window);
    ~UiDemo() override;

    korvex::UIManager& manager() { return manager_; }
    korvex::UIControl* root() const { return root_.get(); }

    // What the listeners heard, in order: "click <id>", "check 0|1", "value <n>".
    const std::vector<std::string>& events() const { return events_; }

    korvex::UINumericUpDown* upDown = nullptr;
    korvex::UICheckBox* checkBox = nullptr;
    std::vector<korvex::UIImageButton*> buttons;
    korvex::UILabel* status = nullptr;

    void OnClick(korvex::UIControl* sender) override;
    void OnCheckChanged(korvex::UIControl* sender, bool checked) override;
    void OnValueChanged(korvex::UIControl* sender, int value) override;

private:
    void ShowStatus();

    korvex::UIManager manager_;
    // Destroyed before the manager (the controls tell it they are going).
    std::unique_ptr<korvex::UIControl> root_;
    std::vector<std::string> events_;
};

} // namespace uidemo
