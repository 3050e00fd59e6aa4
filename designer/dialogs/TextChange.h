#pragma once
// What one change of an edit's text did: kept a head and a tail, replaced what lay
// between them by new characters. The edits that filter what reaches them (typed
// characters and text that arrives without a key, as from an input method) filter the
// inserted part of such a change.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dialogs {

struct TextChange {
    size_t start = 0;      // where the change begins
    size_t removed = 0;    // characters of the old text replaced
    std::wstring inserted; // characters that took their place
};

// The smallest change that turns before into after: the longest common head, then the
// longest common tail of what remains.
TextChange DiffTexts(std::wstring_view before, std::wstring_view after);

// The result of filtering a change: the text the edit should hold and where the caret goes.
struct FilteredText {
    std::wstring text;
    size_t caret = 0;
    bool dropped = false; // some inserted character was refused
};

// Turns before into after keeping only the inserted characters that `accepts` takes; it sees
// each character and the whole text the character would join. The caret ends after the last
// kept character.
FilteredText FilterInserted(std::wstring_view before, std::wstring_view after,
                            const std::function<bool(wchar_t c, std::wstring_view joined)>& accepts);
// The same for a rule that looks at the character alone.
FilteredText FilterInserted(std::wstring_view before, std::wstring_view after, bool (*accepts)(wchar_t c));

} // namespace dialogs
