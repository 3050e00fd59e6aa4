// Writes count entries to the log of a label, each "{"n":"<tag>-<i>"}", and exits 1 at the
// first entry that was not written. The data root comes from ZVKLOCAL_HOME.
// Usage: zvk_printlog_writer <identity> <count> <tag>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/TextConvert.h"
#include "designer/printing/log/PrintLog.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zvk_printlog_writer <identity> <count> <tag>\n");
        return 2;
    }
    const std::wstring identity = korvex::Utf8ToWide(argv[1]);
    const int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        const std::string data = std::string("{\"n\":\"") + argv[3] + "-" + std::to_string(i) + "\"}";
        std::wstring error;
        if (!korvex::WriteLogEntry(identity, data, error)) {
            std::fprintf(stderr, "entry %d not written: %s\n", i, korvex::WideToUtf8(error).c_str());
            return 1;
        }
    }
    return 0;
}
