#pragma once
// Document services for tests that run a label document without a frame: no message is
// shown, every question is answered no, naming a new label is cancelled and a preview is
// not opened. Tests that listen to a call override it.

#include <optional>
#include <string>

#include "designer/app/ProgramOptions.h"
#include "designer/app/ZVKLocalDoc.h"

namespace app::testing {

class QuietServices : public DocumentServices {
public:
    void ShowMessage(const std::wstring&) override {}
    bool AskYesNo(const std::wstring&) override { return false; }
    SaveAnswer AskSaveChanges(const std::wstring&) override { return SaveAnswer::kNo; }
    std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc&) override { return std::nullopt; }
    void RunPrintPreview(korvex::PrintJob&) override {}
    const ProgramOptions& Options() const override { return options; }
    ProgramOptions options;
};

} // namespace app::testing
