// Prints count shipping labels through the preview's print run to a USB target (a file or
// a FIFO) with the engine and the print log of the program, and writes "printed N" on
// standard output whenever more pages show as printed, N counting from the first page.
// Ends with "done" and status 0 once the run finished; the status line goes to standard
// error. The data root comes from ZVKLOCAL_HOME. With a fourth parameter, the run writes
// the log that often (in milliseconds, 0 for every page).
// Usage: zvk_preview_batch_run <identity> <count> <device> [log every ms]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/TextConvert.h"
#include "designer/printing/preview/testing/BatchRig.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: zvk_preview_batch_run <identity> <count> <device> [log every ms]\n");
        return 2;
    }
    const std::wstring identity = korvex::Utf8ToWide(argv[1]);
    const int count = std::atoi(argv[2]);
    const std::wstring settings = korvex::GetSettingsIniPath();
    previewtest::WriteUsbTarget(settings, korvex::Utf8ToWide(argv[3]));
    previewtest::BatchRig rig(settings, previewtest::ShippingLabel(identity.c_str()),
                              previewtest::ShippingRecords(count));
    if (argc == 5) rig.form->logEvery = std::chrono::milliseconds(std::atoi(argv[4]));
    int64_t reported = 0;
    const bool ended = rig.PrintAll(std::chrono::minutes(30), [&] {
        const int64_t printed = rig.PrintedPrefix();
        if (printed == reported) return;
        reported = printed;
        std::printf("printed %lld\n", static_cast<long long>(printed));
        std::fflush(stdout);
    });
    const std::wstring status = rig.form->StatusText();
    std::fprintf(stderr, "%s\n", korvex::WideToUtf8(status).c_str());
    if (!ended || !rig.form->lastRun || !rig.form->lastRun->finished) return 1;
    std::printf("done\n");
    return 0;
}
