#pragma once
// The open label's data-item names, which the canvas keeps and lends to the text, barcode,
// two-dimensional-code and image dialogs it opens; they only read it, and it may be empty.

#include <string>
#include <vector>

namespace korvex {

using DataItemNames = std::vector<std::wstring>;

} // namespace korvex
