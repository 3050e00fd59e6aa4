/*
 * Finds the single replaced span between an edit's old and new text, then rebuilds the text
 * keeping only the inserted characters a rule accepts. Both FilterInserted overloads feed one
 * template that diffs the texts, copies the common head, tests each inserted character and appends
 * the old tail after the caret position.
 */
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

namespace {

template <class Accepts>
FilteredText Filter(std::wstring_view before, std::wstring_view after, const Accepts& accepts) {
    const TextChange change = DiffTexts(before, after);
    const std::wstring_view rest = before.substr(change.start + change.removed);
    FilteredText result;
    result.text = std::wstring(before.substr(0, change.start));
    for (wchar_t c : change.inserted) {
        // The rule sees only the characters kept so far, so a refused character does not count
        // toward later tests.
        if (accepts(c, result.text, rest))
            result.text += c;
        else
            result.dropped = true;
    }
    // The caret goes after the last kept inserted character, before the old tail.
    result.caret = result.text.size();
    result.text += rest;
    return result;
}

} // namespace

FilteredText FilterInserted(std::wstring_view before, std::wstring_view after,
                            const std::function<bool(wchar_t c, std::wstring_view joined)>& accepts) {
    return Filter(before, after, [&](wchar_t c, const std::wstring& kept, std::wstring_view rest) {
        // The joined text is the kept head plus the old tail, without c itself.
        return accepts(c, kept + std::wstring(rest));
    });
}

FilteredText FilterInserted(std::wstring_view before, std::wstring_view after, bool (*accepts)(wchar_t c)) {
    return Filter(before, after, [&](wchar_t c, const std::wstring&, std::wstring_view) { return accepts(c); });
}

} // namespace dialogs
