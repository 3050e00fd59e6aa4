#pragma once
// A data root of a benchmark's own under /tmp, named by the prefix: ZVKLOCAL_HOME points at
// it and the project's fonts are set up; it is removed at the end.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/graphics/Font.h"

namespace benchsupport {

struct DataRoot {
    explicit DataRoot(const std::string& prefix) {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
        setenv("ZVKLOCAL_HOME", path.c_str(), 1);
        static const bool fonts = gfx::UseFontConfiguration(ZVK_FONT_CONFIGURATION);
        (void)fonts;
    }
    ~DataRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataRoot(const DataRoot&) = delete;
    DataRoot& operator=(const DataRoot&) = delete;
    std::filesystem::path path;
};

} // namespace benchsupport
