#include "core/print/encoders/PplSymbologyTables.h"

#include <array>
#include <cmath>

#include "base/Rounding.h"

namespace korvex {
namespace {

constexpr std::array<PplaBarcodeCode, 15> kPplaCodes{{
    {L"Codabar", 'i', 'i'},
    {L"Code 39", 'a', 'h'},
    {L"Code 93", 'o', 'o'},
    {L"Code 128", 'e', 'e'},
    {L"Code 128 A", 'e', 'e'},
    {L"Code 128 B", 'e', 'e'},
    {L"Code 128 C", 'e', 'e'},
    {L"EAN 8", 'g', 'g'},
    {L"EAN 13", 'f', 'f'},
    {L"Interleaved 2 of 5", 'd', 'j'},
    {L"Plessey", 'k', 'k'},
    {L"UPC A", 'b', 'b'},
    {L"UPC E", 'c', 'c'},
    {L"Postnet", 'p', 'p'},
    {L"Telepen", 't', 't'},
}};

constexpr std::array<PplbBarcodeCode, 14> kPplbCodes{{
    {L"Codabar", "K", "K"},
    {L"Code 39", "3", "3C"},
    {L"Code 39 Extended", "3", "3C"},
    {L"Code 93", "9", "9"},
    {L"Code 128", "1", "1"},
    {L"Code 128 A", "1A", "1A"},
    {L"Code 128 B", "1B", "1B"},
    {L"Code 128 C", "1C", "1C"},
    {L"EAN 8", "E80", "E80"},
    {L"EAN 13", "E30", "E30"},
    {L"Interleaved 2 of 5", "2", "2"},
    {L"UPC A", "UA0", "UA0"},
    {L"UPC E", "UE0", "UE0"},
    {L"Postnet", "P", "P"},
}};

constexpr std::array<std::wstring_view, 5> kWideBarSymbologies{
    L"Codabar", L"Code 39", L"Code 39 Extended", L"Interleaved 2 of 5", L"Standard 2 of 5"};

} // namespace

char PplaCodeLetter(std::wstring_view symbology, bool checkDigit) {
    for (const PplaBarcodeCode& row : kPplaCodes) {
        if (row.name == symbology) return checkDigit ? row.letterWithCheck : row.letter;
    }
    return 0;
}

std::string_view PplbSymbologyCode(std::wstring_view symbology, bool checkDigit) {
    for (const PplbBarcodeCode& row : kPplbCodes) {
        if (row.name == symbology) return checkDigit ? row.codeWithCheck : row.code;
    }
    return {};
}

bool UsesWideBars(std::wstring_view symbology) {
    for (std::wstring_view name : kWideBarSymbologies) {
        if (name == symbology) return true;
    }
    return false;
}

} // namespace korvex

namespace korvex {

std::optional<int> WideBarDots(std::wstring_view symbology, int narrowDots, float ratio) {
    if (!UsesWideBars(symbology)) return 0;
    const float wide = float(narrowDots) * ratio;
    if (!std::isfinite(wide) || wide < 1.0f || wide > 1000.0f) return std::nullopt;
    return RoundToInt(wide);
}

} // namespace korvex
