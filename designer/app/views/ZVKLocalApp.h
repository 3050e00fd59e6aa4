#pragma once
// CZVKLocalApp: the program. It runs in one of two modes, decided from the parameters
// before the toolkit sees them: print mode (the preview on a label and its print data,
// then the process ends) or the designer.

#include <wx/app.h>

#include "designer/app/StartMode.h"

namespace app {

class CZVKLocalApp : public wxApp {
public:
    // The mode RunProgram decided.
    CZVKLocalApp();

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // Whether OnInit ran, i.e. the display opened.
    static bool Started();

private:
    bool InitDesigner();
    int RunPrintMode();

    StartMode mode_;
};

// The program's entry: classifies the parameters, then runs the toolkit.
int RunProgram(int argc, char** argv);

} // namespace app
