#pragma once
// Inputs that several editors share, each with the stored value it was loaded from.

#include <cstdint>

#include "designer/dialogs/FixedPointField.h"
#include "designer/dialogs/PenStyleChoice.h"

namespace dialogs {

// A length in a fixed-point field. A stored value outside the field's range cannot be
// shown (the text stays empty); it is handed back as stored unless the user types into
// the field, so opening and confirming an editor never turns it into 0.
class LengthInput {
public:
    void Load(int32_t stored);
    int32_t Read() const;

    FixedPointField field;

private:
    bool shown_ = true;
    int32_t stored_ = 0;
};

// The editable pen-style drop-down: the selected entry, or none once the user has typed
// into its text field.
class PenStyleInput {
public:
    void Load(int32_t stored) { selection_ = PenStyleSelection(stored); }
    void Select(int selection) { selection_ = selection >= 0 && selection < kPenStyleCount ? selection : -1; }
    void TextTyped() { selection_ = -1; }
    int Selection() const { return selection_; }
    int32_t Read() const { return PenStyleStored(selection_); }

private:
    int selection_ = 0;
};

} // namespace dialogs
