#pragma once
// The print engine as the preview uses it: load the label once, then one call per page.
// Tests script it; the program's form goes to the engine singleton.

#include <memory>
#include <string>
#include <vector>

#include "core/print/targets/PrintResults.h"
#include "designer/printing/preview/PrintTargetResolver.h"

namespace korvex {

class PreviewEngine {
public:
    virtual ~PreviewEngine() = default;

    // Loads the label image; result 0 or the engine's code and message.
    virtual PrintOutcome Load(const std::vector<char>& labelBytes) = 0;

    // Prints one sheet to the target (not None or Unknown). May block on a device; it runs
    // away from the user-interface thread, one call at a time.
    virtual PrintOutcome Print(const ResolvedPrintTarget& target, int useDefault, const std::string& sheetText) = 0;

    // Writes the printer commands of one sheet into a file.
    virtual PrintOutcome PrintToFile(const std::wstring& path, const std::string& sheetText) = 0;

    // Ends a print call that waits for a device that takes nothing; it returns a failure.
    // Any thread may call it.
    virtual void CancelDelivery() {}
};

// The engine singleton.
std::unique_ptr<PreviewEngine> MakeSingletonPreviewEngine();

} // namespace korvex
