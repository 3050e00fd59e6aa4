#pragma once
// CDataSetPreviewDlg ("数据集预览"): the first rows of a query in a virtual list, with the
// number of rows to show. The logic is DataSetPreviewForm's.

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "designer/data/DataSetEditorForm.h"

class wxTextCtrl;

namespace dataset {

enum DataSetPreviewControlId {
    kDialogDataSetPreview = 15055,
    kIdPreviewRefresh = 13008,
    kIdPreviewList = 14020,
    kIdPreviewRowCount = 15205,
    kIdPreviewMaxRows = 15206,
};

class PreviewList;

class CDataSetPreviewDlg : public wxDialog {
public:
    CDataSetPreviewDlg(wxWindow* parent, const std::wstring& connectionString, const std::wstring& sql);

    int ShowModal() override;
    DataSetPreviewForm& Form() { return form_; }
    // Reads the rows again with the row count typed.
    void Reload();

private:
    void PlaceList();

    DataSetPreviewForm form_;
    wxTextCtrl* rowCount_ = nullptr;
    PreviewList* list_ = nullptr;
};

} // namespace dataset
