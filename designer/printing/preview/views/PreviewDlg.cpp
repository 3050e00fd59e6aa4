/*
 * Hosts the preview form in a maximised dialog. The constructor creates a host window, a
 * WxPrintCalls bound to the dialog, and a PreviewForm that reaches back to the dialog through the
 * PreviewWindowServices this class implements. Background work, posted calls and delayed calls go
 * to WxPrintCalls. Choosing a target, filtering and entering data open modal dialogs once the host
 * has prepared for them. Closing depends on the form's CanClose.
 */
#include "designer/printing/preview/views/PreviewDlg.h"

#include "core/model/settings/IniFile.h"
#include "designer/data/views/DataDlg.h"
#include "designer/data/views/SolutionDlg.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "platform/wxhost/WxHostWindow.h"

namespace {

// The caret of the up-downs blinks on the ticks of this timer.
constexpr int kTickTimer = 1;
constexpr int kTickIntervalMs = 100;

} // namespace

CZVKPreviewLocal::CZVKPreviewLocal(korvex::PrintJob* job, wxWindow* parent,
                                   std::unique_ptr<korvex::PreviewEngine> engine)
    : wxDialog(parent, 503, L"打印预览", wxDefaultPosition, wxSize(1000, 700),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX) {
    host_ = new wxhost::WxHostWindow(this);
    calls_ = std::make_unique<WxPrintCalls>(this);
    // A null engine is replaced by the singleton engine before the form takes ownership of it.
    if (!engine) engine = korvex::MakeSingletonPreviewEngine();
    korvex::PreviewWindowServices& services = *this;
    form_ = std::make_unique<korvex::PreviewForm>(host_, job, services, std::move(engine),
                                                  korvex::CIniFile(korvex::GetSettingsIniPath().c_str()));
    form_->Init();
    // Input is routed to the form's manager only after Init.
    host_->SetInput(&form_->manager());
    host_->StartTimer(kTickTimer, kTickIntervalMs);
    Bind(wxEVT_CLOSE_WINDOW, &CZVKPreviewLocal::OnClose, this);
    Bind(wxEVT_CHAR_HOOK, &CZVKPreviewLocal::OnCharHook, this);
    // Another window (the designer's print settings, the add-in's) may have chosen another
    // target meanwhile.
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        // Skip keeps wx's default activation handling.
        event.Skip();
        if (event.GetActive()) form_->ShowTarget();
    });
    Maximize();
}

CZVKPreviewLocal::~CZVKPreviewLocal() {
    // The timer and input stop first, so no tick or event reaches the form while it is torn down.
    host_->StopTimer(kTickTimer);
    host_->SetInput(nullptr);
    // A call still under way finishes (ended if it waits for a device) before its form
    // goes; its result is dropped.
    form_->AbandonRun();
    // calls_ must go before form_, because the callback given to Shutdown uses form_.
    calls_->Shutdown([this] { form_->CancelCall(); });
    calls_.reset();
    form_.reset();
}

void CZVKPreviewLocal::RunAway(std::function<void()> work) { calls_->RunAway(std::move(work)); }

void CZVKPreviewLocal::Post(std::function<void()> fn) { calls_->Post(std::move(fn)); }

void CZVKPreviewLocal::After(std::chrono::milliseconds delay, std::function<void()> fn) {
    calls_->After(delay, std::move(fn));
}

std::optional<std::wstring> CZVKPreviewLocal::ChooseTarget(const std::wstring& current) {
    // Each modal dialog is preceded by PrepareForModal on the host.
    host_->PrepareForModal();
    CPrintSetting dialog(current, this);
    // A cancelled dialog gives nothing; on OK the chosen target is returned.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.Target();
}

std::optional<std::string> CZVKPreviewLocal::FilterPrintData(const std::wstring& solutionPath) {
    host_->PrepareForModal();
    filter::CSolutionDlg dialog(solutionPath, this);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.m_strResult;
}

std::optional<std::string> CZVKPreviewLocal::EnterPrintData(const std::vector<std::wstring>& names) {
    host_->PrepareForModal();
    dataentry::CDataDlg dialog(this, names);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.Result();
}

void CZVKPreviewLocal::EndPreview(bool ok) {
    // A modal run ends its loop with the result RunPrintPreview returns. A modeless preview is
    // only hidden and stays alive.
    if (IsModal()) {
        EndModal(ok ? wxID_OK : wxID_CANCEL);
    } else {
        Hide();
    }
}

void CZVKPreviewLocal::OnClose(wxCloseEvent& event) {
    // A close that cannot be vetoed goes ahead even while the form refuses.
    if (!form_->CanClose() && event.CanVeto()) {
        event.Veto();
        return;
    }
    EndPreview(false);
}

void CZVKPreviewLocal::OnCharHook(wxKeyEvent& event) {
    // Escape is never passed on, so the dialog's own Escape handling cannot end it while the form
    // refuses to close.
    if (event.GetKeyCode() == WXK_ESCAPE) {
        if (form_->CanClose()) EndPreview(false);
        return;
    }
    event.Skip();
}

int RunPrintPreview(korvex::PrintJob& job, wxWindow* parent) {
    // Lives on the stack and is destroyed when the modal loop returns.
    CZVKPreviewLocal dialog(&job, parent);
    return dialog.ShowModal();
}
