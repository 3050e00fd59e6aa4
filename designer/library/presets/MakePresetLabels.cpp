// Writes the preset labels into a folder (resources/SysLabels); its output is committed.
// Run it with the program's fonts so the texts measure as they do everywhere:
//   FONTCONFIG_FILE=resources/fonts/fonts.conf zvk_make_preset_labels resources/SysLabels

#include <cstdio>
#include <string>

#include "designer/library/presets/PresetLabels.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <SysLabels folder>\n", argv[0]);
        return 2;
    }
    std::string failed;
    if (!presets::WritePresetLabels(argv[1], &failed)) {
        std::fprintf(stderr, "cannot write %s\n", failed.c_str());
        return 1;
    }
    return 0;
}
