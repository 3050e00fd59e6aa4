#include "designer/dialogs/views/WizardControls.h"

#include <wx/statbox.h>
#include <wx/stattext.h>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/ColourButton.h"
#include "designer/dialogs/views/FloatEdit.h"
#include "designer/dialogs/views/PenStyleComboBox.h"

namespace dialogs {

CountEdit::CountEdit(wxWindow* parent, wxWindowID id, CountSpin& spin, std::function<void()> changed)
    : FilteringEdit(parent, id), spin_(spin), changed_(std::move(changed)) {
    ShowText(spin_.Text());
    SetMinSize(wxSize(FromDIP(70), -1));
}

void CountEdit::ShowSpin() { ShowText(spin_.Text()); }

FilteredText CountEdit::FilterChange(const std::wstring& before, const std::wstring& after) const {
    TextChange change = DiffTexts(before, after);
    FilteredText result;
    result.text = before.substr(0, change.start);
    for (wchar_t c : change.inserted) {
        if (CountAcceptsChar(c))
            result.text += c;
        else
            result.dropped = true;
    }
    result.caret = result.text.size();
    result.text += before.substr(change.start + change.removed);
    return result;
}

void CountEdit::TextChanged(const std::wstring& text) {
    spin_.SetText(text);
    if (changed_) changed_();
}

wxFlexGridSizer* RowGrid() {
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    return grid;
}

CountEdit* AddCountRow(wxWindow* box, wxFlexGridSizer* grid, const wchar_t* label, int editId, int spinId,
                       CountSpin& spin, std::function<void()> changed) {
    auto* edit = new CountEdit(box, editId, spin, changed);
    auto* arrows = new wxSpinButton(box, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    arrows->SetRange(spin.Minimum(), spin.Maximum());
    arrows->SetValue(spin.Position());
    auto step = [edit, arrows, &spin, changed](wxSpinEvent& event, int delta) {
        spin.Step(delta);
        edit->ShowSpin();
        event.Veto();
        arrows->SetValue(spin.Position());
        if (changed) changed();
    };
    arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, +1); });
    arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    field->Add(arrows, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    grid->AddSpacer(0);
    return edit;
}

CFloatEdit* AddLengthRow(wxWindow* box, wxFlexGridSizer* grid, const wchar_t* label, int editId, int spinId,
                         FixedPointField& input) {
    auto* edit = new CFloatEdit(box, editId, input);
    auto* spin = new CStepSpin(box, spinId, *edit);
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    field->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, wxID_ANY, L"毫米"), 0, wxALIGN_CENTER_VERTICAL);
    return edit;
}

wxStaticBoxSizer* ColourGroup(wxWindow* parent, const wchar_t* label, int id, ColourChoice& choice) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, label);
    group->Add(new ColourButton(group->GetStaticBox(), id, choice), 0, wxEXPAND | wxALL, 4);
    return group;
}

wxStaticBoxSizer* PenStyleGroup(wxWindow* parent, PenStyleInput& input) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, L"边框样式(B)");
    group->Add(new CPenStyleComboBox(group->GetStaticBox(), kIdPenStyle, &input), 0, wxEXPAND | wxALL, 4);
    return group;
}

} // namespace dialogs
