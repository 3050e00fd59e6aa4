// The widget toolkit's demonstration program (make ui-demo).

#include <wx/app.h>

#include "designer/dialogs/views/DialogDemo.h"
#include "designer/uidemo/views/UiDemoFrame.h"

namespace {

class UiDemoApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new uidemo::UiDemoFrame();
        dialogs::AddDialogDemoMenu(frame);
        frame->Show();
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(UiDemoApp);
