// zvklocal-addin-settings <settings file> <label folder>
// Shows the add-in's print settings dialog. Exit status 0 after OK, with the choice on
// standard output; 1 when cancelled; 2 for a wrong command line or no display.

#include <wx/app.h>

#include <cstdio>
#include <iostream>

#include "addin/core/PrintSetting.h"
#include "addin/settings/views/PrintSettingDlg.h"

namespace {

class SettingsApp : public wxApp {
public:
    bool OnInit() override { return true; }
    int OnRun() override {
        addin::CZVKPrintSetting logic(paths);
        addin::PrintSettingDlg dialog(nullptr, logic);
        if (dialog.ShowModal() != wxID_OK) return 1;
        const std::string report =
            addin::FormatPrintSettingResult({logic.ChosenPath(), logic.TemplateFlag(), logic.Names()});
        std::cout.write(report.data(), std::streamsize(report.size()));
        std::cout.flush();
        return std::cout ? 0 : 1;
    }

    static inline addin::AddinPaths paths;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(SettingsApp);

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zvklocal-addin-settings <settings file> <label folder>\n");
        return 2;
    }
    SettingsApp::paths = {argv[1], argv[2]};
    int toolkitArgc = 1;
    const int status = wxEntry(toolkitArgc, argv);
    return status < 0 ? 2 : status;
}
