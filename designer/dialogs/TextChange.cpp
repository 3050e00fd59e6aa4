#include "designer/dialogs/TextChange.h"

#include <algorithm>

namespace dialogs {

TextChange DiffTexts(std::wstring_view before, std::wstring_view after) {
    size_t head = 0;
    size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    TextChange change;
    change.start = head;
    change.removed = before.size() - head - tail;
    change.inserted = std::wstring(after.substr(head, after.size() - head - tail));
    return change;
}

} // namespace dialogs
