// libFuzzer entry: any bytes as the print-data file that the spreadsheet add-in hands to
// print mode, taken the way print mode takes it: read (and deleted) with the label, then
// split into the preview's sheets for a one-label page and a page of 2 x 3 labels, each
// sheet's text made as the engine and the print log receive it.

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "designer/app/PrintModeJob.h"
#include "designer/printing/preview/PrintSheets.h"
#include "fuzz/common/FuzzSupport.h"

namespace {

const std::filesystem::path& LabelFile() {
    static const std::filesystem::path path = [] {
        const std::vector<uint8_t> image = labeltest::LabelImageBuilder().Build();
        return fuzztest::WriteScratch("label.qzf", image.data(), image.size());
    }();
    return path;
}

void Split(const std::string& data, int rows, int columns) {
    const korvex::SheetSplit split = korvex::SplitPrintData(data, rows, columns);
    if (split.ok == split.sheets.empty()) std::abort();
    for (size_t sheet = 0; sheet < split.sheets.size() && sheet < 64; ++sheet) split.sheets.SheetText(sheet);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& label = LabelFile();
    // The add-in's hand-off: a file of this user, readable by it alone, in the folder the
    // job is told is the temporary one.
    const std::filesystem::path handOff = fuzztest::WriteScratch("print-data", data, size);
    chmod(handOff.c_str(), 0600);
    korvex::PrintJob job;
    const app::PrintModeResult result = app::PreparePrintJob(label, handOff, job, fuzztest::ScratchFolder());
    if (!result.dataDeleted || std::filesystem::exists(handOff)) std::abort();
    if (!result.ok) return 0;
    if (job.data.size() != size || job.labelBytes.empty()) std::abort();
    Split(job.data, 1, 1);
    Split(job.data, 2, 3);
    return 0;
}
