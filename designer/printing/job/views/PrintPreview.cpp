/*
 * Shows a print job in a small modal dialog: the label's name taken from its path, and the record
 * count or a format error from the print data. RunPrintPreview builds the dialog on the stack, so
 * the dialog is destroyed as soon as ShowModal returns.
 */
#include "designer/printing/job/views/PrintPreview.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>

namespace printing {
namespace {

wxString LabelName(const PrintJob& job) {
    if (job.label.empty()) return wxString::FromUTF8("(未命名)");
    // Goes through UTF-8 so the path's stem can be taken from wide text: "labels/tag.qzf" gives
    // "tag".
    return wxString::FromUTF8(std::filesystem::path(wxString(job.label).utf8_string()).stem().string());
}

wxString RecordText(const PrintJob& job) {
    const int records = CountPrintRecords(job.data);
    if (records < 0) return wxString::FromUTF8("打印数据格式不正确！");
    return wxString::Format(wxString::FromUTF8("记录数：%d"), records);
}

class PrintPreviewDialog : public wxDialog {
public:
    PrintPreviewDialog(PrintJob& job, wxWindow* parent)
        : wxDialog(parent, wxID_ANY, wxString::FromUTF8("打印预览"), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("标签：") + LabelName(job)), 0, wxALL, 12);
        column->Add(new wxStaticText(this, wxID_ANY, RecordText(job)), 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
        auto* close = new wxButton(this, wxID_CLOSE, wxString::FromUTF8("关闭"));
        column->Add(close, 0, wxALIGN_RIGHT | wxALL, 12);
        SetSizerAndFit(column);
        SetMinSize(wxSize(320, -1));
        // Fit runs again after the minimum width is set, so the dialog grows to at least 320
        // pixels wide.
        Fit();
        // Escape acts like the close button, so ShowModal returns wxID_CLOSE for either.
        SetEscapeId(wxID_CLOSE);
        SetAffirmativeId(wxID_CLOSE);
        close->SetDefault();
        close->SetFocus();
        CentreOnScreen();
    }
};

} // namespace

int RunPrintPreview(PrintJob& job, wxWindow* parent) {
    PrintPreviewDialog dialog(job, parent);
    return dialog.ShowModal();
}

} // namespace printing
