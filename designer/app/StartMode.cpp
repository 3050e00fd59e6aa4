/*
 * Decides the run mode from the program's parameters. Print mode needs "preview" in any letter
 * case as the first parameter, followed by a label path and a data path. Anything else leaves the
 * default designer mode with empty paths.
 */
#include "designer/app/StartMode.h"

#include <algorithm>
#include <cctype>

namespace app {
namespace {

// Lowercases only the input and compares it against the lowercase literal. The size check comes
// first, so std::equal never reads past the literal.
bool IsPreviewWord(const std::string& word) {
    static constexpr std::string_view kPreview = "preview";
    return word.size() == kPreview.size() && std::equal(word.begin(), word.end(), kPreview.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

StartMode ClassifyCommandLine(const std::vector<std::string>& params) {
    StartMode result;
    // Fewer than three parameters, or a first parameter other than "preview", keeps the designer
    // default.
    if (params.size() < 3 || !IsPreviewWord(params[0])) return result;
    result.mode = RunMode::Print;
    result.labelPath = params[1];
    result.dataPath = params[2];
    return result;
}

} // namespace app
