#pragma once
// The group commands of the document tabs: close all, the others, those to the left or to
// the right of the active one. Left and right follow the order in which the documents were
// opened, not where their tabs are.

#include <cstddef>
#include <vector>

namespace app {

enum class TabGroup { kAll, kOthers, kLeft, kRight };

// Whether the command applies with count documents open and the one at active (in opening
// order) active.
bool TabGroupEnabled(TabGroup group, size_t count, size_t active);

// The positions (in opening order) of the documents the command closes, in closing order.
std::vector<size_t> TabGroupToClose(TabGroup group, size_t count, size_t active);

} // namespace app
