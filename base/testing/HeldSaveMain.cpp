// zvk_held_save <target> <contents>: saves the contents as the label and settings files are
// saved, held before the rename until released (testsupport/HeldRename.h); prints "saved"
// or "failed" at the end.
#include <cstdio>
#include <cstring>

#include "base/FileUtil.h"
#include "testsupport/HeldRename.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zvk_held_save <target> <contents>\n");
        return 2;
    }
    testsupport::BlockReleaseSignal();
    const bool saved = korvex::WriteFileAtomically(argv[1], argv[2], std::strlen(argv[2]));
    std::printf(saved ? "saved\n" : "failed\n");
    return saved ? 0 : 1;
}
