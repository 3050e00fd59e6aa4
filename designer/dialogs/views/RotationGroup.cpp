/*
 * Builds the rotation group: a RotationEdit and a vertical spin button that both show one
 * RotationSpin, and four buttons that set fixed angles. Typed text reaches the spin through
 * TextChanged. The arrow keys, the spin arrows and the angle buttons each change the spin first
 * and then redraw the edit from its Text().
 */
#include "designer/dialogs/views/RotationGroup.h"

#include <wx/button.h>
#include <wx/statbox.h>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/WxText.h"

namespace dialogs {

RotationEdit::RotationEdit(wxWindow* parent, RotationSpin& spin) : FilteringEdit(parent, kIdRotationEdit), spin_(spin) {
    ShowText(spin_.Text());
    Bind(wxEVT_KEY_DOWN, &RotationEdit::OnKeyDown, this);
}

FilteredText RotationEdit::FilterChange(const std::wstring& before, const std::wstring& after) const {
    return FilterInserted(before, after, RotationAcceptsChar);
}

// Up steps by +1 and Down by -1. Any other key is skipped on to the edit's default handling, while
// arrow keys are consumed so they do not also move the caret.
void RotationEdit::OnKeyDown(wxKeyEvent& event) {
    // Arrow keys in the buddy edit step the spin, as its arrows do.
    int delta = event.GetKeyCode() == WXK_UP ? 1 : event.GetKeyCode() == WXK_DOWN ? -1 : 0;
    if (delta == 0) {
        event.Skip();
        return;
    }
    spin_.Step(delta);
    ShowText(spin_.Text());
}

wxSizer* CreateRotationGroup(wxWindow* parent, RotationSpin& spin) {
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, parent, L"旋转(R)");
    wxWindow* box = group->GetStaticBox();
    auto* edit = new RotationEdit(box, spin);
    auto* arrows = new wxSpinButton(box, kIdRotationSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    arrows->SetRange(RotationSpin::kMinimum, RotationSpin::kMaximum);
    arrows->SetValue(spin.Position());
    auto step = [edit, arrows, &spin](wxSpinEvent& event, int delta) {
        spin.Step(delta);
        edit->ShowText(spin.Text());
        // Vetoing keeps the spin button from moving on its own. Its position is then set from the
        // RotationSpin, so after a step it shows the same value as the edit.
        event.Veto();
        arrows->SetValue(spin.Position());
    };
    arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, +1); });
    arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
    group->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);

    const struct {
        int id;
        int angle;
        const wchar_t* label;
    } buttons[] = {
        {kIdRotate0, 0, L"0°"}, {kIdRotate90, 90, L"90°"}, {kIdRotate180, 180, L"180°"}, {kIdRotate270, 270, L"270°"}};
    for (const auto& b : buttons) {
        auto* button = new wxButton(box, b.id, b.label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        int angle = b.angle;
        button->Bind(wxEVT_BUTTON, [edit, arrows, &spin, angle](wxCommandEvent&) {
            spin.SetPosition(angle);
            edit->ShowText(spin.Text());
            arrows->SetValue(angle);
        });
        group->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    }
    return group;
}

} // namespace dialogs
