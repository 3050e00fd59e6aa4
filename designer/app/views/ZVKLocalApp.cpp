#include "designer/app/views/ZVKLocalApp.h"

#include "designer/dialogs/views/MessageBoxes.h"
#include "designer/dialogs/views/WxFeedback.h"
#include "platform/wxhost/AssertReport.h"
#include "platform/wxhost/ModalTooltips.h"
#include "platform/wxhost/UserLocale.h"

#include <wx/msgdlg.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "base/FileUtil.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/settings/IniFile.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/app/PrintModeJob.h"
#include "designer/app/ProgramOptions.h"
#include "designer/app/views/MainFrameLocal.h"
#include "designer/app/views/WelcomeDlg.h"
#include "designer/data/views/PasswordDlg.h"
#include "designer/dialogs/UiThread.h"
#include "designer/printing/preview/views/PreviewDlg.h"

namespace app {

namespace {

bool started = false;
// Decided before the toolkit starts, which then makes the application object.
StartMode startMode;

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void ShowAppMessage(const std::wstring& text) {
    dialogs::ShowMessageBox(wxString(text), wxString::FromUTF8(kAppTitle), wxOK | wxICON_INFORMATION);
}

} // namespace

CZVKLocalApp::CZVKLocalApp() : mode_(startMode) {}

bool CZVKLocalApp::Started() { return started; }

bool CZVKLocalApp::OnInit() {
    // The base class would parse the parameters, which belong to the modes.
    started = true;
    wxhost::ReportAssertionsOnStderr();
    wxhost::UseUserLocale();
    // The interface is Chinese: so are the toolkit's buttons and message boxes.
    wxhost::UseChineseToolkitTexts();
    wxhost::CloseTooltipsOnModalDialogs();
    SetAppDisplayName(wxString::FromUTF8(kAppTitle));
    korvex::SetLabelMessageHandler(ShowAppMessage);
    // Message boxes and balloon tips of the dialogs and panes.
    static dialogs::WxFeedback feedback;
    dialogs::InstallFeedback(&feedback);
    // Data sources that keep no password ask for it, in both modes (print mode's filter).
    static datasource::WxPasswordPrompt passwordPrompt;
    datasource::InstallPasswordPrompt(&passwordPrompt);
    if (mode_.mode == RunMode::Print) return true;
    return InitDesigner();
}

bool CZVKLocalApp::InitDesigner() {
    const korvex::ProgramPaths paths = korvex::ProgramPaths::Current();
    // Made on the first start; a folder that cannot be made is reported where it is used.
    paths.MakeDataFolders();
    ProgramOptions options;
    LoadOptions(korvex::PathToWide(paths.SettingsFile()), options);
    auto* frame = new CMainFrameLocal(paths, options);
    SetTopWindow(frame);
    if (!EnvironmentSet("ZVKLOCAL_NO_WELCOME")) {
        CWelcomeDlg welcome;
        welcome.ShowModal();
    }
    frame->ShowMaximised();
    if (EnvironmentSet("ZVKLOCAL_EXIT_WHEN_READY")) {
        // The first idle after the frame is up ends the run (start-up measurements).
        Bind(wxEVT_IDLE, [this, frame, done = false](wxIdleEvent& e) mutable {
            if (done) return;
            if (!frame->IsShownOnScreen()) {
                e.RequestMore();
                return;
            }
            done = true;
            frame->Close(true);
            ExitMainLoop();
        });
    }
    return true;
}

int CZVKLocalApp::OnRun() {
    if (mode_.mode == RunMode::Print) return RunPrintMode();
    return wxApp::OnRun();
}

int CZVKLocalApp::RunPrintMode() {
    korvex::PrintJob job;
    const PrintModeResult result = PreparePrintJob(mode_.labelPath, mode_.dataPath, job);
    if (!result.ok) {
        ShowAppMessage(result.message);
        return 1;
    }
    RunPrintPreview(job, nullptr);
    return 0;
}

int CZVKLocalApp::OnExit() {
    // Teardown in order: the windows are gone by now; the model's message handler, which
    // shows message boxes, goes before the toolkit.
    korvex::SetLabelMessageHandler(nullptr);
    // No event loop runs any more: a worker still waiting for this thread stops waiting.
    dialogs::InstallUiThread(nullptr);
    return wxApp::OnExit();
}

int RunProgram(int argc, char** argv) {
    std::vector<std::string> params(argv + (argc > 0 ? 1 : 0), argv + argc);
    startMode = ClassifyCommandLine(params);
    // A save beyond the file size limit fails with an error instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // The toolkit gets the program name only: the parameters are the modes' own.
    int toolkitArgc = argc > 0 ? 1 : 0;
    const int status = wxEntry(toolkitArgc, argv);
    if (!CZVKLocalApp::Started()) {
        std::fprintf(stderr, "zvklocal: no display could be opened; nothing was read or deleted\n");
        return status != 0 ? status : 2;
    }
    return status;
}

} // namespace app

wxIMPLEMENT_APP_NO_MAIN(app::CZVKLocalApp);
