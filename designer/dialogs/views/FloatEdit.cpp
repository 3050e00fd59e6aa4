/*
 * CFloatEdit holds no value of its own; the shared FixedPointField owns it. After StepBy or
 * SetIntValue, the field's text is shown again. Edited text flows back through TextChanged.
 * CStepSpin turns each arrow click into a step of plus or minus one.
 */
#include "designer/dialogs/views/FloatEdit.h"

CFloatEdit::CFloatEdit(wxWindow* parent, wxWindowID id, dialogs::FixedPointField& field)
    : FilteringEdit(parent, id), field_(field) {
    ShowText(field_.Text());
}

bool CFloatEdit::StepBy(int count) {
    bool shown = field_.StepBy(count);
    ShowText(field_.Text());
    return shown;
}

bool CFloatEdit::SetIntValue(int value) {
    bool shown = field_.SetValue(value);
    ShowText(field_.Text());
    return shown;
}

CStepSpin::CStepSpin(wxWindow* parent, wxWindowID id, CFloatEdit& edit)
    : wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), edit_(edit) {
    SetRange(-1000000, 1000000);
    SetValue(0);
    Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& e) { OnSpin(e, +1); });
    Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& e) { OnSpin(e, -1); });
}

void CStepSpin::OnSpin(wxSpinEvent& event, int delta) {
    edit_.StepBy(delta);
    // The position is vetoed and reset to 0, so it never nears the ±1000000 range ends and clicks
    // never stop at a limit.
    event.Veto();
    SetValue(0);
}
