#include "platform/graphics/text/CharClasses.h"

#include "platform/graphics/text/CharClassTable.h"

#include <algorithm>
#include <array>

namespace gfx::text {

namespace {

CharClass LookUp(char32_t c) {
    const CharRange* end = kCharRanges + kCharRangeCount;
    const CharRange* range =
        std::upper_bound(kCharRanges, end, c, [](char32_t value, const CharRange& r) { return value < r.first; });
    if (range == kCharRanges) return CharClass::Ordinary;
    --range;
    return c <= range->last ? range->charClass : CharClass::Ordinary;
}

// Most label text is Latin: the first 256 characters come from a table made once.
struct Latin1Classes {
    std::array<CharClass, 256> classes;
    Latin1Classes() {
        for (char32_t c = 0; c < 256; ++c) classes[c] = LookUp(c);
    }
};

} // namespace

CharClass ClassOf(char32_t c) {
    static const Latin1Classes latin1;
    return c < 256 ? latin1.classes[c] : LookUp(c);
}

namespace {

// Digits are left out: "-5" and "2024-01" stay whole.
bool StartsWord(char32_t c) { return ClassOf(c) == CharClass::Ordinary && !(c >= U'0' && c <= U'9'); }

} // namespace

bool CanBreakBetween(char32_t previous, char32_t next) {
    const CharClass before = ClassOf(previous);
    const CharClass after = ClassOf(next);
    // White space hangs at the end of the line it follows; a run of it never splits.
    if (after == CharClass::Space || after == CharClass::Ignorable) return false;
    if (before == CharClass::Space) return true;
    if (before == CharClass::NoBreakSpace || after == CharClass::NoBreakSpace) return false;
    if (after == CharClass::ClosePunct || before == CharClass::OpenPunct) return false;
    if (before == CharClass::Ideograph || after == CharClass::Ideograph) return true;
    // A hyphen joining two words offers a break after it, never before it.
    if (before == CharClass::Hyphen) return StartsWord(next);
    return false;
}

} // namespace gfx::text
