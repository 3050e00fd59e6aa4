#pragma once
// What a name that becomes a file name (a label, a category, a data set, a query
// scheme) may hold, for the name edit CFileNameEdit and the name prompt.

#include <string>
#include <string_view>

#include "designer/dialogs/TextChange.h"

namespace dialogs {

// The balloon of the name edit; it lists nine of the ten refused characters (the full
// stop is refused without being listed).
extern const wchar_t kFileNameBalloon[];

// The ten characters a typed name may not hold: " * . / : < > ? \ |
bool IsRefusedFileNameChar(wchar_t c);

// A typed character passes when it is a control character (editing keys such as
// Backspace, Ctrl+C, Ctrl+V) or not one of the ten.
bool FileNameAcceptsTypedChar(wchar_t c);

// A change that came without a key press (pasted text, an input method): the ten
// characters and control characters are dropped from the inserted part.
FilteredText FilterFileNameChange(std::wstring_view before, std::wstring_view after);

// A finished name holds none of the ten characters and no control character, so it
// never leaves its folder or splits a settings line.
bool IsAcceptableFileName(std::wstring_view name);

} // namespace dialogs
