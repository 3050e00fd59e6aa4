#pragma once
// CFileNameEdit: the edit for a name that becomes a file name. It refuses the ten
// characters a file name may not hold as they are typed, drops them (and control
// characters) from pasted or committed text, and says so in a balloon tip.

#include "designer/dialogs/views/FilteringEdit.h"

class CFileNameEdit : public dialogs::FilteringEdit {
public:
    CFileNameEdit(wxWindow* parent, wxWindowID id);

protected:
    bool AcceptsTypedChar(wchar_t c) const override;
    dialogs::FilteredText FilterChange(const std::wstring& before, const std::wstring& after) const override;
    std::wstring FilterPasted(const std::wstring& text, bool& dropped) const override;
    void Refused() override;
};
