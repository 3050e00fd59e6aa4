#pragma once
// CLogLocalDlg, "打印日志": the user's labels as a tree, a range of days, the print log of
// the chosen label in either order, reprint of the selected entries and clearing.

#include <wx/dialog.h>

#include <filesystem>
#include <map>
#include <optional>

#include "designer/printing/preview/PrintLogForm.h"

class wxListCtrl;
class wxRadioButton;
class wxTreeCtrl;
class wxTreeItemId;

namespace dialogs {
class DatePicker;
}

class CLogLocalDlg : public wxDialog {
public:
    explicit CLogLocalDlg(wxWindow* parent = nullptr);

    korvex::PrintLogForm& Form() { return form_; }
    int ShowModal() override;
    // The user's label folder filled in again.
    void FillLabelTree();

private:
    std::optional<std::filesystem::path> SelectedLabel() const;
    void ShowRows();
    void OnQuery(wxCommandEvent& event);
    void OnReprint(wxCommandEvent& event);
    void OnClear(wxCommandEvent& event);
    void OnOrder(wxCommandEvent& event);
    // Ctrl+A selects every row, as lists do.
    void OnListKey(wxKeyEvent& event);

    korvex::PrintLogForm form_;
    wxTreeCtrl* tree_ = nullptr;
    dialogs::DatePicker* start_ = nullptr;
    dialogs::DatePicker* end_ = nullptr;
    wxRadioButton* ascending_ = nullptr;
    wxListCtrl* list_ = nullptr;
    // Label items and their files.
    std::map<void*, std::filesystem::path> labels_;
};

// Adds "打印日志..." to the frame's "对话框" menu (made when missing).
class wxFrame;
