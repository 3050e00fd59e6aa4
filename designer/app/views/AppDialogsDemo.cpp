/*
 * Adds the welcome window, the About box and the options dialog to the menu that
 * dialogs::DialogsDemoMenu returns. Each item's handler builds its dialog on the stack and runs it
 * modally, so the dialog is gone before the handler returns.
 */
#include "designer/app/views/AppDialogsDemo.h"
#include "designer/dialogs/views/DialogDemo.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "base/FileUtil.h"
#include "core/model/settings/ProgramPaths.h"
#include "designer/app/views/AboutDlg.h"
#include "designer/app/views/SetupDlg.h"
#include "designer/app/views/WelcomeDlg.h"

namespace app {

void AddAppDialogsDemoMenu(wxFrame* frame) {
    wxMenu* menu = dialogs::DialogsDemoMenu(frame);
    wxMenuItem* welcome = menu->Append(wxID_ANY, L"欢迎窗口");
    frame->Bind(
        wxEVT_MENU,
        [](wxCommandEvent&) {
            CWelcomeDlg dialog;
            dialog.ShowModal();
        },
        welcome->GetId());
    wxMenuItem* about = menu->Append(wxID_ANY, L"关于栎印通(&A)");
    frame->Bind(
        wxEVT_MENU,
        [frame](wxCommandEvent&) {
            CZVKAbout dialog(0, frame);
            dialog.ShowModal();
        },
        about->GetId());
    wxMenuItem* setup = menu->Append(wxID_ANY, L"设置(&O)");
    frame->Bind(
        wxEVT_MENU,
        [frame](wxCommandEvent&) {
            // The options dialog works on the current program's settings file, passed to it as a
            // wide path.
            CZVKSetup dialog(frame, korvex::PathToWide(korvex::ProgramPaths::Current().SettingsFile()));
            dialog.ShowModal();
        },
        setup->GetId());
}

} // namespace app
