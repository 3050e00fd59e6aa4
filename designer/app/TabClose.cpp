/*
 * Decides whether a tab-group close command applies and lists the positions it closes. Both
 * functions take the count and the active position in opening order.
 */
#include "designer/app/TabClose.h"

namespace app {

bool TabGroupEnabled(TabGroup group, size_t count, size_t active) {
    switch (group) {
    case TabGroup::kAll:
        return count > 0;
    case TabGroup::kOthers:
        return count > 1;
    case TabGroup::kLeft:
        // Left also needs active to be within range and not first. For example, count 3 with
        // active 0 leaves nothing to its left.
        return count > 1 && active < count && active > 0;
    case TabGroup::kRight:
        return count > 1 && active + 1 < count;
    }
    return false;
}

std::vector<size_t> TabGroupToClose(TabGroup group, size_t count, size_t active) {
    std::vector<size_t> out;
    // A command that does not apply closes nothing. The rest are returned in ascending order.
    if (!TabGroupEnabled(group, count, active)) return out;
    for (size_t i = 0; i < count; ++i) {
        const bool closes = group == TabGroup::kAll || (group == TabGroup::kOthers && i != active) ||
                            (group == TabGroup::kLeft && i < active) || (group == TabGroup::kRight && i > active);
        if (closes) out.push_back(i);
    }
    return out;
}

} // namespace app
