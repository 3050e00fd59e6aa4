#pragma once
// Options for running a command-line client with text on its standard input.

#include "testsupport/Subprocess.h"

#include <string>

namespace db::testing {

inline testsupport::RunOptions Input(std::string text) {
    testsupport::RunOptions options;
    options.input = std::move(text);
    return options;
}

} // namespace db::testing
