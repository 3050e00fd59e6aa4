#pragma once
// The rotation group "旋转(R)": a digits-only edit with its up-down control as buddy and
// the four angle buttons, over the form's RotationSpin.

#include <wx/sizer.h>
#include <wx/spinbutt.h>

#include "designer/dialogs/RotationSpin.h"
#include "designer/dialogs/views/FilteringEdit.h"

namespace dialogs {

class RotationEdit : public FilteringEdit {
public:
    RotationEdit(wxWindow* parent, RotationSpin& spin);

protected:
    bool AcceptsTypedChar(wchar_t c) const override { return RotationAcceptsChar(c); }
    FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const override;
    void TextChanged(const std::wstring& text) override { spin_.SetText(text); }

private:
    void OnKeyDown(wxKeyEvent& event);
    RotationSpin& spin_;
};

// Builds the group into parent and returns its sizer; the controls belong to parent.
wxSizer* CreateRotationGroup(wxWindow* parent, RotationSpin& spin);

} // namespace dialogs
