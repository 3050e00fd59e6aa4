// The widget toolkit's demonstration program and the dialog gallery (make ui-demo): the
// demonstration screen with a "对话框" menu that opens every registered dialog. Given a
// label file it shows the design canvas on it instead (make ui-canvas-demo);
// --write-sample <path> writes the sample label without opening a window; --list prints the
// gallery's dialog names and --dialog <name> opens that dialog alone, ending with it.

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>
#include <string>

#include "base/TextConvert.h"
#include "core/model/labelfile/LabelDocument.h"
#include "platform/wxhost/AssertReport.h"
#include "platform/wxhost/UserLocale.h"
#include "testsupport/demos/CanvasDemo.h"
#include "testsupport/demos/views/CanvasDemoFrame.h"
#include "testsupport/demos/views/Gallery.h"
#include "testsupport/demos/views/UiDemoFrame.h"

namespace {

class UiDemoApp : public wxApp {
public:
    bool OnInit() override {
        wxhost::ReportAssertionsOnStderr();
        wxhost::UseUserLocale();
        korvex::SetLabelMessageHandler([](const std::wstring& message) {
            wxMessageBox(wxString(message), wxString::FromUTF8("画布 Canvas"), wxOK | wxICON_WARNING);
        });
        if (argc == 3 && argv[1] == "--dialog") return OpenOneDialog(std::string(argv[2].utf8_str()));
        wxFrame* frame = nullptr;
        if (argc > 1) {
            frame = new uidemo::CanvasDemoFrame(argv[1].ToStdWstring());
        } else {
            frame = new uidemo::UiDemoFrame();
            demos::AddGalleryMenu(frame);
        }
        frame->Show();
        return true;
    }

private:
    // The dialog over the demonstration screen; the program ends when it closes.
    bool OpenOneDialog(const std::string& name) {
        const demos::GalleryEntry* entry = demos::FindGalleryEntry(name);
        if (entry == nullptr) {
            std::fprintf(stderr, "no dialog named %s in the gallery (--list names them)\n", name.c_str());
            return false;
        }
        auto* frame = new uidemo::UiDemoFrame();
        frame->Show();
        frame->CallAfter([frame, open = entry->open] {
            open(frame);
            frame->Close();
        });
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(UiDemoApp);

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const demos::GalleryEntry& entry : demos::GalleryEntries())
            std::printf("%s\t%s\n", entry.name.c_str(), korvex::WideToUtf8(entry.caption).c_str());
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--write-sample") {
        if (uidemo::WriteSampleLabel(korvex::Utf8ToWide(argv[2]))) return 0;
        std::fprintf(stderr, "the sample label could not be written\n");
        return 1;
    }
    return wxEntry(argc, argv);
}
