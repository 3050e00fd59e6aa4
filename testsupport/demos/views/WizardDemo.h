#pragma once
// The wizards of this folder in the demonstration window's "对话框" menu, each on a
// sample of its own that keeps what an accepted dialog hands back.

#include <wx/frame.h>
#include <wx/menu.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/Table.h"

namespace dialogs {

enum class WizardDemo { SingleLineText, MultiLineText, NewTable, EditTable, Paper, PrinterList };
extern const WizardDemo kWizardDemos[6];
const wchar_t* WizardDemoName(WizardDemo which);

struct WizardSamples {
    WizardSamples();

    korvex::DPaper paper;
    korvex::DLabelSingleline text;
    korvex::DLabelMultiline multiline;
    std::unique_ptr<korvex::DTable> table;
    std::vector<std::wstring> names;
    std::wstring printerDpi;
    std::wstring printerLanguages;
};

// Opens one wizard on the samples and returns how it ended.
int OpenWizardDemo(WizardDemo which, WizardSamples& samples, wxWindow* parent);

// Appends the wizards to the menu; ids from firstId on.
void AddWizardDemoEntries(wxMenu* menu, wxFrame* frame, int firstId);

} // namespace dialogs
