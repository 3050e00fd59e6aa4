/*
 * Builds the data-item picker and runs it through PickDataItem. The list shows the form's entries
 * in the form's order, so a selection index means the same entry in both. OK hands the list's
 * selection to the form, and Pick copies an accepted form back to the caller's.
 */
#include "designer/dialogs/views/DataItemDlg.h"

#include <wx/listbox.h>

#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/views/WxText.h"

namespace {

// With an empty title the base builds no banner, only the caption.
const dialogs::DialogLook kDataItemLook{dialogs::kDialogDataItem, L"数据源列表", L"", L""};

} // namespace

CDataItemDlg::CDataItemDlg(const std::vector<std::wstring>* names, const std::wstring& preselection)
    : DialogBase(nullptr, kDataItemLook), form_(names, preselection) {
    // The form gives the order; the list keeps it.
    list_ = new wxListBox(this, dialogs::kIdDataItemList, wxDefaultPosition,
                          wxSize(dialogs::DialogUnitsX(this, 160), dialogs::DialogUnitsX(this, 120)), 0, nullptr,
                          wxLB_SINGLE | wxLB_ALWAYS_SB);
    for (const std::wstring& name : form_.Entries()) list_->Append(dialogs::ToWx(name));
    // A negative initial selection leaves the list with nothing selected.
    if (form_.InitialSelection() >= 0) list_->SetSelection(form_.InitialSelection());
    Content()->Add(list_, 1, wxEXPAND);
    Finish(true);
}

// With nothing selected the list reports wxNOT_FOUND, and the form's Accept decides what that
// means.
bool CDataItemDlg::AcceptForm() { return form_.Accept(list_->GetSelection(), dialogs::CurrentFeedback()); }

std::wstring CDataItemDlg::Pick(const std::vector<std::wstring>* names, const std::wstring& currentText) {
    return dialogs::PickDataItem(names, currentText, [&](dialogs::DataItemForm& form) {
        // Each run builds a fresh dialog that preselects the form's current result; on cancel the
        // caller's form is left as it was.
        CDataItemDlg dialog(names, form.Result());
        if (dialog.ShowModal() != wxID_OK) return false;
        form = dialog.Form();
        return true;
    });
}
