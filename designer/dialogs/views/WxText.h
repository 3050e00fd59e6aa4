#pragma once
// Conversions between the dialogs' values and wx's: wide text and stored colour values
// (red in the low byte).

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

namespace dialogs {

inline wxString ToWx(const std::wstring& text) { return wxString(text); }
inline wxString ToWx(const wchar_t* text) { return wxString(text); }
inline std::wstring FromWx(const wxString& text) { return text.ToStdWstring(); }

inline wxColour ColourOf(int32_t stored) {
    uint32_t v = static_cast<uint32_t>(stored);
    return wxColour(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

inline int32_t StoredOf(const wxColour& colour) {
    return int32_t(colour.Red()) | (int32_t(colour.Green()) << 8) | (int32_t(colour.Blue()) << 16);
}

} // namespace dialogs
