#pragma once
// CDataSetPreviewDlg ("数据集预览"): the first rows of a query in a virtual list, with the
// number of rows to show. The logic is DataSetPreviewForm's.

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "designer/data/DataSetEditorForm.h"
#include "designer/dialogs/HeldTaskFeedback.h"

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

    DataSetPreviewForm& Form() { return form_; }
    // Opens once the first rows are read; wxID_CANCEL without showing when the query did
    // not run.
    int ShowModal() override;
    // Reads the rows again with the row count typed; true when the query ran.
    bool Reload();

private:
    void PlaceList();

    // The reads run on the busy dialog's worker and report through this.
    dialogs::HeldTaskFeedback taskFeedback_;
    DataSetPreviewForm form_;
    wxTextCtrl* rowCount_ = nullptr;
    PreviewList* list_ = nullptr;
};

} // namespace dataset
