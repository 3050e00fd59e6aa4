// The widget toolkit's demonstration program (make ui-demo). Given a label file it shows
// the design canvas on it instead (make ui-canvas-demo); --write-sample <path> writes the
// sample label without opening a window.

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <string>

#include "base/TextConvert.h"
#include "core/model/labelfile/LabelDocument.h"
#include "designer/data/views/DataDlg.h"
#include "designer/data/views/DataSetDlg.h"
#include "designer/data/views/DataSourceDlg.h"
#include "designer/data/views/SolutionDlg.h"
#include "designer/dialogs/views/DialogDemo.h"
#include "designer/printing/setup/views/PrintSettingDlg.h"
#include "designer/uidemo/CanvasDemo.h"
#include "designer/uidemo/views/CanvasDemoFrame.h"
#include "designer/uidemo/views/UiDemoFrame.h"
#include "platform/wxhost/AssertReport.h"
#include "platform/wxhost/UserLocale.h"
#include "designer/app/views/AppDialogsDemo.h"

namespace {

// Chooses the window at start-up: the canvas demo when a label path is given, otherwise the demo
// frame with each dialog family's menu added.
class UiDemoApp : public wxApp {
public:
    bool OnInit() override {
        wxhost::ReportAssertionsOnStderr();
        wxhost::UseUserLocale();
        // Messages from label loading are shown as warning boxes with the canvas frame's caption.
        korvex::SetLabelMessageHandler([](const std::wstring& message) {
            wxMessageBox(wxString(message), wxString::FromUTF8("画布 Canvas"), wxOK | wxICON_WARNING);
        });
        wxFrame* frame = nullptr;
        // argv[1] is taken as the label path, and any further arguments are ignored.
        if (argc > 1) {
            frame = new uidemo::CanvasDemoFrame(argv[1].ToStdWstring());
        } else {
            frame = new uidemo::UiDemoFrame();
            dialogs::AddDialogDemoMenu(frame);
            AddPrintSettingDemoItem(frame);
            datasource::AddDataSourceDemoMenu(frame);
            dataentry::AddDataEntryDemoMenu(frame);
            dataset::AddDataSetDemoMenu(frame);
            filter::AddSolutionDemoMenu(frame);
            app::AddAppDialogsDemoMenu(frame);
        }
        frame->Show();
        return true;
    }
};

} // namespace

// No main is generated, because main below handles --write-sample before wxWidgets starts, so
// writing the sample needs no display.
wxIMPLEMENT_APP_NO_MAIN(UiDemoApp);

int main(int argc, char** argv) {
    // Only the exact form of program, flag and output path writes the sample; any other arguments
    // go to the app.
    if (argc == 3 && std::string(argv[1]) == "--write-sample") {
        // Exits with 0 when the sample is written, or with 1 and a message on stderr when it is
        // not.
        if (uidemo::WriteSampleLabel(korvex::Utf8ToWide(argv[2]))) return 0;
        std::fprintf(stderr, "the sample label could not be written\n");
        return 1;
    }
    return wxEntry(argc, argv);
}
