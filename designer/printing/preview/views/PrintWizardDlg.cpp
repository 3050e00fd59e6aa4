/*
 * Builds and runs the sample-print dialog. The constructor makes the WxPrintCalls bridge, then a
 * SamplePrintForm that receives this dialog as its SamplePrintServices, loads the form's saved
 * state, and fills the controls from its portName and options. Button handlers pass the user's
 * choices to form_, and every close path asks form_->RequestClose first. The service overrides
 * forward thread work, posts and delays to calls_, or open modal setup and file dialogs. The
 * destructor shuts calls_ down before form_ is released.
 */
#include "designer/printing/preview/views/PrintWizardDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include "core/model/settings/IniFile.h"
#include "designer/dialogs/Feedback.h"
#include "designer/printing/preview/SamplePrint.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"

using namespace korvex::print_wizard_ids;

CPrintWizard::CPrintWizard(const korvex::UIBaseCanvas* canvas, const std::wstring& title, wxWindow* parent,
                           std::unique_ptr<korvex::PreviewEngine> engine)
    : wxDialog(parent, 13335, L"打印") {
    // calls_ must exist before form_ is built, because the form gets this dialog as its services
    // and each RunAway, Post and After forwards to calls_.
    calls_ = std::make_unique<WxPrintCalls>(this);
    if (!engine) engine = korvex::MakeSingletonPreviewEngine();
    korvex::SamplePrintServices& services = *this;
    form_ = std::make_unique<korvex::SamplePrintForm>(canvas, title, services, dialogs::CurrentFeedback(),
                                                      std::move(engine),
                                                      korvex::CIniFile(korvex::GetSettingsIniPath().c_str()));
    // Load runs before any control is made, since the port label, the target buttons and the close
    // checkbox below are read from the loaded form.
    form_->Load();

    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->Add(new wxStaticText(this, wxID_ANY, L"数量："), 0, wxALIGN_CENTER_VERTICAL);
    // The copy count ranges from 1 to 100 and starts at 1.
    copies_ = new wxSpinCtrl(this, kCopies, L"1", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 100, 1);
    grid->Add(copies_);
    grid->Add(new wxStaticText(this, wxID_ANY, L"目标端口："), 0, wxALIGN_CENTER_VERTICAL);
    auto* portRow = new wxBoxSizer(wxHORIZONTAL);
    port_ = new wxStaticText(this, kPortName, form_->portName, wxDefaultPosition, wxSize(160, -1));
    portRow->Add(port_, 1, wxALIGN_CENTER_VERTICAL);
    portRow->Add(new wxButton(this, kSettings, L"设置"), 0, wxLEFT, 6);
    grid->Add(portRow, 1, wxEXPAND);

    // wxRB_GROUP on the first button starts a group that the next two join, so selecting one
    // clears the others.
    toPrinter_ = new wxRadioButton(this, kToPrinter, L"打印到打印机", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    toFile_ = new wxRadioButton(this, kToFile, L"打印到文件");
    toPicture_ = new wxRadioButton(this, kToPicture, L"打印到图片");
    // After these are made, the saved target selects one button: File and Picture select their
    // own, and any other value falls back to the printer button.
    closeAfter_ = new wxCheckBox(this, kCloseAfter, L"打印后关闭");
    using korvex::SampleTarget;
    (form_->options.target == SampleTarget::File      ? toFile_
     : form_->options.target == SampleTarget::Picture ? toPicture_
                                                      : toPrinter_)
        ->SetValue(true);
    closeAfter_->SetValue(form_->options.closeAfter);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* preview = new wxButton(this, kPreview, L"预览");
    preview->Disable(); // nothing behind it
    buttons->Add(preview);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, L"打印"), 0, wxLEFT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"关闭"), 0, wxLEFT, 6);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL | wxEXPAND, 12);
    for (wxWindow* w : std::initializer_list<wxWindow*>{toPrinter_, toFile_, toPicture_, closeAfter_})
        column->Add(w, 0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
    column->Add(buttons, 0, wxALL | wxEXPAND, 12);
    // The dialog is sized to the column's minimum, then centred.
    SetSizerAndFit(column);
    CentreOnParent();

    Bind(wxEVT_BUTTON, &CPrintWizard::OnPrint, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CPrintWizard::OnSettings, this, kSettings);
    // The cancel button also receives Escape. Its default handling ends the dialog only when
    // OnCloseButton skips the event.
    Bind(wxEVT_BUTTON, &CPrintWizard::OnCloseButton, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CPrintWizard::OnClose, this);
}

CPrintWizard::~CPrintWizard() {
    // Going while a copy waits for a device that takes nothing: the copy is cancelled.
    calls_->Shutdown([this] { form_->CancelCall(); });
    calls_.reset();
    form_.reset();
}

void CPrintWizard::OnCloseButton(wxCommandEvent& event) {
    // Without Skip, the refused click ends here and the dialog stays open.
    if (form_->RequestClose()) event.Skip(); // the dialog's own cancel
}

void CPrintWizard::OnClose(wxCloseEvent& event) {
    // A close that cannot be vetoed goes ahead even when the form refuses it.
    if (!form_->RequestClose() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // A modal dialog is ended directly with wxID_CANCEL, so ShowModal returns.
    if (IsModal()) {
        EndModal(wxID_CANCEL);
    } else {
        event.Skip(); // the default: hidden or destroyed
    }
}

void CPrintWizard::OnPrint(wxCommandEvent&) {
    using korvex::SampleTarget;
    korvex::SamplePrintOptions chosen;
    // File is checked first, then Picture. If neither is set, the target is the printer.
    chosen.target = toFile_->GetValue()      ? SampleTarget::File
                    : toPicture_->GetValue() ? SampleTarget::Picture
                                             : SampleTarget::Printer;
    chosen.closeAfter = closeAfter_->GetValue();
    // The spin control's value is already held within 1-100.
    form_->Print(copies_->GetValue(), chosen);
}

void CPrintWizard::OnSettings(wxCommandEvent&) {
    // If the setup dialog is cancelled, the port name and its label stay unchanged.
    if (auto chosen = ChooseTarget(form_->portName)) {
        form_->portName = *chosen;
        port_->SetLabel(*chosen);
    }
}

void CPrintWizard::RunAway(std::function<void()> work) { calls_->RunAway(std::move(work)); }

void CPrintWizard::Post(std::function<void()> fn) { calls_->Post(std::move(fn)); }

void CPrintWizard::After(std::chrono::milliseconds delay, std::function<void()> fn) {
    calls_->After(delay, std::move(fn));
}

// The setup dialog opens on the current target and returns nothing unless it closes with OK.
std::optional<std::wstring> CPrintWizard::ChooseTarget(const std::wstring& current) {
    CPrintSetting dialog(current, this);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.Target();
}

void CPrintWizard::EndPreview(bool ok) {
    // When the dialog is not modal, nothing happens. Otherwise ok maps to wxID_OK and false maps
    // to wxID_CANCEL.
    if (IsModal()) EndModal(ok ? wxID_OK : wxID_CANCEL);
}

std::optional<std::wstring> CPrintWizard::ChooseSavePath(const std::wstring& caption, const std::wstring& proposedName,
                                                         const std::wstring& filter) {
    // The dialog opens in the user's documents folder, with the proposed name filled in. Choosing
    // an existing file asks before overwriting it.
    wxFileDialog dialog(this, caption, wxStandardPaths::Get().GetDocumentsDir(), proposedName, filter,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetPath().ToStdWstring();
}
