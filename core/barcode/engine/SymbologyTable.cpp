#include "core/barcode/engine/SymbologyTable.h"

#include "base/TextCase.h"

namespace korvex {
namespace {

using enum CharacterClass;
constexpr SymbologyKind kLinear = SymbologyKind::Linear;
constexpr SymbologyKind k2D = SymbologyKind::TwoDimensional;

constexpr SymbologyEntry kSymbologies[] = {
    {L"Codabar", kLinear, L"123", Codabar, Codabar, kNoMaximumLength},
    {L"Code 11", kLinear, L"0123456", Code11, Code11, kNoMaximumLength},
    {L"Code 39", kLinear, L"0123456", Code39, Code39, kNoMaximumLength},
    {L"Code 39 Extended", kLinear, L"0123456", Ascii, Ascii, kNoMaximumLength},
    {L"Code 93", kLinear, L"123456", Code39, Code39, kNoMaximumLength},
    {L"Code 93 Extended", kLinear, L"123456", Ascii, Ascii, kNoMaximumLength},
    {L"Code 128", kLinear, L"123456", Ascii, Ascii, kNoMaximumLength},
    {L"Code 128 A", kLinear, L"123456", Code128A, Code128A, kNoMaximumLength},
    {L"Code 128 B", kLinear, L"123456", Code128B, Code128B, kNoMaximumLength},
    {L"Code 128 C", kLinear, L"123456", Digits, Digits, kNoMaximumLength},
    {L"EAN 8", kLinear, L"1234567", Digits, Digits, 7},
    {L"EAN 13", kLinear, L"123456789012", Digits, Digits, 12},
    {L"Interleaved 2 of 5", kLinear, L"123456", Digits, Digits, kNoMaximumLength},
    {L"Standard 2 of 5", kLinear, L"123456", Digits, Digits, kNoMaximumLength},
    {L"Plessey", kLinear, L"123456", Digits, Digits, kNoMaximumLength},
    {L"UPC A", kLinear, L"01234567890", Digits, Digits, 11},
    {L"UPC E", kLinear, L"0123456", Digits, NumberSystem, 7},
    {L"Postnet", kLinear, L"123456", Digits, Digits, kNoMaximumLength},
    {L"QR Code", k2D, L"123456", Ascii, Ascii, kNoMaximumLength},
    {L"PDF 417", k2D, L"123456", Ascii, Ascii, kNoMaximumLength},
};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsUpper(wchar_t c) { return c >= L'A' && c <= L'Z'; }
bool IsOneOf(wchar_t c, const wchar_t* set) {
    for (; *set; ++set) {
        if (*set == c) return true;
    }
    return false;
}

} // namespace

std::span<const SymbologyEntry> Symbologies() { return kSymbologies; }

const SymbologyEntry* FindSymbology(const wchar_t* name) {
    if (name == nullptr) return nullptr;
    for (const auto& entry : kSymbologies) {
        if (EqualsNoCase(entry.name, name)) return &entry;
    }
    return nullptr;
}

bool InCharacterClass(CharacterClass characters, wchar_t c) {
    switch (characters) {
    case Codabar: return IsDigit(c) || IsOneOf(c, L"-$:/.+");
    case Code11: return IsDigit(c) || c == L'-';
    case Code39: return IsDigit(c) || IsUpper(c) || IsOneOf(c, L" -.$/+%");
    case Ascii: return c >= 0 && c <= 127;
    case Code128A: return c >= 0 && c <= 95;
    case Code128B: return c >= 32 && c <= 127;
    case Digits: return IsDigit(c);
    case NumberSystem: return c == L'0' || c == L'1';
    }
    return false;
}

} // namespace korvex
