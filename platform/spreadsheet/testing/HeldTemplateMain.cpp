// zvk_held_template <target> <name>...: writes a template workbook with the names, held
// before the rename until released (testsupport/HeldRename.h); prints "saved" or "failed"
// at the end.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/spreadsheet/TemplateWriter.h"
#include "testsupport/HeldRename.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zvk_held_template <target> <name>...\n");
        return 2;
    }
    testsupport::BlockReleaseSignal();
    const std::vector<std::string> names(argv + 2, argv + argc);
    const bool saved = spreadsheet::WriteTemplateWorkbook(argv[1], names);
    std::printf(saved ? "saved\n" : "failed\n");
    return saved ? 0 : 1;
}
