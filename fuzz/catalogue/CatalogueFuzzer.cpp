// libFuzzer entry: any bytes as a reply of the printer catalogue's web service (or the
// built-in catalogue): read as a catalogue, as a category reply and as a report reply, and
// the category tree placed from what was read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "designer/dialogs/Feedback.h"
#include "designer/printing/catalogue/PrinterCatalogue.h"

namespace {

// Message boxes answered at once and counted.
class Silent final : public dialogs::Feedback {
public:
    int MessageBox(const std::wstring&, dialogs::MessageButtons, dialogs::MessageIcon) override {
        ++messages;
        return dialogs::kAnswerOk;
    }
    void BalloonTip(int, const std::wstring&) override {}
    int messages = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    Silent feedback;
    korvex::Catalogue catalogue;
    korvex::ParseCatalogue(bytes, size, catalogue, feedback);
    const auto placed = korvex::PlaceCategories(catalogue);
    if (placed.size() > catalogue.size()) std::abort();
    for (const auto& item : placed) {
        if (item.parent >= static_cast<int>(placed.size())) std::abort();
    }
    korvex::ParseCategories(bytes, size, catalogue, feedback);
    korvex::PlaceCategories(catalogue);
    korvex::ShowReportReply(std::vector<char>(bytes, bytes + size), feedback);
    if (feedback.messages == 0) std::abort(); // a report reply always says something
    return 0;
}
