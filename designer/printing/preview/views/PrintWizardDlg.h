#pragma once
// CPrintWizard, "打印": prints a sample of the open design (every bound element with its
// stored text) to the print target, into a file of printer commands, or as a picture.
// While copies print it does not close; a close asked for stops them.

#include <wx/dialog.h>

#include <memory>
#include <string>

#include "designer/printing/preview/SamplePrint.h"
#include "designer/printing/preview/views/WxPrintCalls.h"

class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

namespace korvex {
class UIBaseCanvas;
}

class CPrintWizard : public wxDialog, private korvex::SamplePrintServices {
public:
    // canvas is borrowed; title names the proposed files. A null engine takes the singleton.
    CPrintWizard(const korvex::UIBaseCanvas* canvas, const std::wstring& title, wxWindow* parent = nullptr,
                 std::unique_ptr<korvex::PreviewEngine> engine = nullptr);
    ~CPrintWizard() override;

    korvex::SamplePrintForm& Form() { return *form_; }

private:
    void RunAway(std::function<void()> work) override;
    void Post(std::function<void()> fn) override;
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override;
    std::optional<std::wstring> ChooseTarget(const std::wstring& current) override;
    void EndPreview(bool ok) override;
    std::optional<std::wstring> ChooseSavePath(const std::wstring& caption, const std::wstring& proposedName,
                                               const std::wstring& filter) override;

    void OnPrint(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    // "关闭", Escape and the close box: refused while copies print, which stops them.
    void OnCloseButton(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    std::unique_ptr<WxPrintCalls> calls_;
    std::unique_ptr<korvex::SamplePrintForm> form_;
    wxSpinCtrl* copies_ = nullptr;
    wxCheckBox* closeAfter_ = nullptr;
    wxRadioButton* toPrinter_ = nullptr;
    wxRadioButton* toFile_ = nullptr;
    wxRadioButton* toPicture_ = nullptr;
    wxStaticText* port_ = nullptr;
};
