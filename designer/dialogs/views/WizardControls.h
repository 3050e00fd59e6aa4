#pragma once
// Rows and groups the wizards share: a digits-only count edit with its up-down control,
// a length field with its step spin and unit, colour and pen-style groups, the data-source
// row.

#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/dialogs/ColourChoice.h"
#include "designer/dialogs/CountSpin.h"
#include "designer/dialogs/EditorInputs.h"
#include "designer/dialogs/FixedPointField.h"
#include "designer/dialogs/views/FilteringEdit.h"

class CFloatEdit;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

namespace dialogs {

// The count edit over a CountSpin; changed() runs after every change of its text.
class CountEdit : public FilteringEdit {
public:
    CountEdit(wxWindow* parent, wxWindowID id, CountSpin& spin, std::function<void()> changed = {});
    // Writes the spin's text into the edit.
    void ShowSpin();

protected:
    bool AcceptsTypedChar(wchar_t c) const override { return CountAcceptsChar(c); }
    FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const override;
    void TextChanged(const std::wstring& text) override;

private:
    CountSpin& spin_;
    std::function<void()> changed_;
};

// "<label> [count][spin]" into a three-column grid (the third column left empty).
CountEdit* AddCountRow(wxWindow* box, wxFlexGridSizer* grid, const wchar_t* label, int editId, int spinId,
                       CountSpin& spin, std::function<void()> changed = {});
// "<label> [field][spin] 毫米" into a three-column grid.
CFloatEdit* AddLengthRow(wxWindow* box, wxFlexGridSizer* grid, const wchar_t* label, int editId, int spinId,
                         FixedPointField& field);
// A three-column grid for the rows above.
wxFlexGridSizer* RowGrid();

// "[x] 数据源 [name] 选择(S)...": whether the element's content comes from a data item, and
// which. The box and the name write checked and text; the button picks one of names. The
// owner enables the name and the button (Enable); toggled() runs after the box changes.
class DataSourceRow : public wxBoxSizer {
public:
    DataSourceRow(wxWindow* box, int checkId, int nameId, bool& checked, std::wstring& text,
                  const std::vector<std::wstring>* names, std::function<void()> toggled);
    // The name and the button.
    void Enable(bool enabled);

private:
    wxCheckBox* check_;
    wxTextCtrl* name_;
    wxButton* pick_;
};

wxStaticBoxSizer* ColourGroup(wxWindow* parent, const wchar_t* label, int id, ColourChoice& choice);
wxStaticBoxSizer* PenStyleGroup(wxWindow* parent, PenStyleInput& input);

} // namespace dialogs
