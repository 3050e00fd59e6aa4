/*
 * Builds the rows the wizards share with wxWidgets: a count edit kept in step with a CountSpin
 * model, count and length rows laid into a three-column flex grid, colour and pen-style boxed
 * groups, and the data-source row. The controls write straight into model objects the caller owns
 * and passes by reference (CountSpin, a bool, a wstring), and the event lambdas keep those
 * references. Those objects must therefore outlive the windows. A count change, whether typed or
 * made with the arrows, updates the model first and then runs the optional changed callback.
 */
#include "designer/dialogs/views/WizardControls.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/DataItemForm.h"
#include "designer/dialogs/views/ColourButton.h"
#include "designer/dialogs/views/DataItemDlg.h"
#include "designer/dialogs/views/FloatEdit.h"
#include "designer/dialogs/views/PenStyleComboBox.h"
#include "designer/dialogs/views/WxText.h"

namespace dialogs {

// The edit starts by showing the spin's current text and asks for a minimum width of 70 DIPs, with
// the height left to the default.
CountEdit::CountEdit(wxWindow* parent, wxWindowID id, CountSpin& spin, std::function<void()> changed)
    : FilteringEdit(parent, id), spin_(spin), changed_(std::move(changed)) {
    ShowText(spin_.Text());
    SetMinSize(wxSize(FromDIP(70), -1));
}

void CountEdit::ShowSpin() { ShowText(spin_.Text()); }

// Pasted or otherwise inserted text is filtered with the same per-character test used for typed
// keys, so both paths accept the same characters.
FilteredText CountEdit::FilterChange(const std::wstring& before, const std::wstring& after) const {
    return FilterInserted(before, after, CountAcceptsChar);
}

// The model takes the new text before the callback runs, so a changed() handler reading the spin
// sees the value just typed.
void CountEdit::TextChanged(const std::wstring& text) {
    spin_.SetText(text);
    if (changed_) changed_();
}

wxFlexGridSizer* RowGrid() {
    // Three columns with 6-pixel gaps; only column 1, the field, grows, so labels and units keep
    // their natural widths.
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
    // An arrow press steps the model rather than the control: the event is vetoed so wxSpinButton
    // doesn't apply its own increment. The button is then set to whatever position the model
    // settled on, keeping the two in step. The lambda holds spin by reference, so the CountSpin
    // must outlive the arrows.
    auto step = [edit, arrows, &spin, changed](wxSpinEvent& event, int delta) {
        spin.Step(delta);
        edit->ShowSpin();
        event.Veto();
        arrows->SetValue(spin.Position());
        if (changed) changed();
    };
    arrows->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, +1); });
    arrows->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
    // Each row fills exactly three cells (label, field, third column) so the next row starts in
    // column 0.
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxBoxSizer(wxHORIZONTAL);
    field->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    field->Add(arrows, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    // A count has no unit, so an empty spacer fills the third column and keeps later rows aligned.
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
    // The third cell holds the millimetre unit label.
    grid->Add(new wxStaticText(box, wxID_ANY, L"毫米"), 0, wxALIGN_CENTER_VERTICAL);
    return edit;
}

wxStaticBoxSizer* ColourGroup(wxWindow* parent, const wchar_t* label, int id, ColourChoice& choice) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, label);
    // The button is parented to the static box, as wxStaticBoxSizer expects for its contents, and
    // is stretched across the group with a 4-pixel margin.
    group->Add(new ColourButton(group->GetStaticBox(), id, choice), 0, wxEXPAND | wxALL, 4);
    return group;
}

wxStaticBoxSizer* PenStyleGroup(wxWindow* parent, PenStyleInput& input) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, L"边框样式(B)");
    group->Add(new CPenStyleComboBox(group->GetStaticBox(), kIdPenStyle, &input), 0, wxEXPAND | wxALL, 4);
    return group;
}

DataSourceRow::DataSourceRow(wxWindow* box, int checkId, int nameId, bool& checked, std::wstring& text,
                             const std::vector<std::wstring>* names, std::function<void()> toggled)
    : wxBoxSizer(wxHORIZONTAL) {
    // The three controls are children of box, while the row itself is only a sizer, so the window
    // owns them.
    check_ = new wxCheckBox(box, checkId, L"数据源");
    name_ = new wxTextCtrl(box, nameId, ToWx(text));
    pick_ = new wxButton(box, kIdPickDataItem, L"选择(S)...");
    check_->SetValue(checked);
    Add(check_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    Add(pick_, 0, wxALIGN_CENTER_VERTICAL);

    // The box copies its state into the caller's bool before running toggled, so the owner can
    // enable or disable the name and button from the new value.
    check_->Bind(wxEVT_CHECKBOX, [this, &checked, toggled](wxCommandEvent&) {
        checked = check_->GetValue();
        if (toggled) toggled();
    });
    // Each edit of the name writes into the caller's string; Skip lets any other handler for the
    // text event still run.
    name_->Bind(wxEVT_TEXT, [this, &text](wxCommandEvent& e) {
        text = FromWx(name_->GetValue());
        e.Skip();
    });
    // The picker runs CDataItemDlg modally, seeded with the current result. Cancel makes the
    // lambda return false, and OK copies the dialog's form back into picker. The result is shown
    // with ChangeValue, which, unlike SetValue, sends no wxEVT_TEXT, so the text handler above
    // doesn't run again.
    pick_->Bind(wxEVT_BUTTON, [this, &text, names](wxCommandEvent&) {
        text = PickDataItem(names, text, [names](DataItemForm& picker) {
            CDataItemDlg dialog(names, picker.Result());
            if (dialog.ShowModal() != wxID_OK) return false;
            picker = dialog.Form();
            return true;
        });
        name_->ChangeValue(ToWx(text));
    });
}

// Only the name and the button follow enabled. The checkbox stays usable so the data source can
// always be switched on again.
void DataSourceRow::Enable(bool enabled) {
    name_->Enable(enabled);
    pick_->Enable(enabled);
}

} // namespace dialogs
