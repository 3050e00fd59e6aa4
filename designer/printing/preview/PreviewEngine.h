#pragma once
// The print engine as the preview uses it: load the label once, then one call per page.
// Tests script it; the program's form goes to the engine singleton.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/print/targets/PrintResults.h"
#include "designer/printing/preview/PrintTargetResolver.h"

namespace korvex {

class PreviewEngine {
public:
    virtual ~PreviewEngine() = default;

    // Loads the label image; result 0 or the engine's code and message.
    virtual PrintOutcome Load(const std::vector<char>& labelBytes) = 0;

    // The outcome Print would have for a sheet, given its records (one per label cell)
    // before they are written into the sheet's text, when the records alone tell that it
    // cannot print: a value longer than any text of the label takes. Nothing otherwise.
    // The same thread rules as Print.
    virtual std::optional<PrintOutcome> Refusal(const ResolvedPrintTarget&, std::span<const std::string_view>) {
        return std::nullopt;
    }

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
