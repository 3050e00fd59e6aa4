#pragma once
// The barcode symbol engine's entry points, keyed by a symbology display name compared
// without regard to case ("Code 128", "EAN 13", "QR Code" ...).
//
// A symbol is built into a caller-owned path of dark module rectangles (and, for a
// one-dimensional symbol, the glyph outlines of its human-readable text) with its size in
// whole device units (printer dots or screen pixels). Encoder failures never leave these
// functions: they return false and keep the failure's message as the last-error text.

#include <cstdint>
#include <memory>
#include <string>

#include "base/WinTypes.h"

namespace gfx {
class Bitmap;
class GraphicsPath;
} // namespace gfx

namespace korvex {

// Text alignment of the human-readable line under (or above) the bars.
enum BarcodeTextAlign : int { kBarcodeTextLeft = 0, kBarcodeTextCentre = 1, kBarcodeTextRight = 2, kBarcodeTextSpread = 3 };

// A symbol side in device units beyond this is refused, and so is a content longer than
// kMaxBarcodeTextLength characters: no printer or screen shows more.
inline constexpr int kMaxSymbolSide = 32767;
inline constexpr size_t kMaxBarcodeTextLength = 4096;

// The sample content the barcode dialogs preview; never null ("" for a null or empty name).
const wchar_t* GetBarcodeSampleText(const wchar_t* name);

// Whether a whole text is acceptable content (character class and maximum length); false
// for a null or empty name or text, true for any non-empty text under another name.
bool IsValidBarcodeText(const wchar_t* name, const wchar_t* text);

// Whether one typed character may join a content edit that holds currentLength characters.
bool IsValidBarcodeChar(const wchar_t* name, int currentLength, wchar_t c);

// Draws a one-dimensional symbol. The bar height is raised to at least nine module widths;
// ratio is the wide-to-narrow width ratio; font may be null (Arial, regular), and its height
// never counts. False for a name outside the eighteen one-dimensional symbologies (path and
// size untouched) or when the text cannot be encoded (last-error text set).
bool DrawBarcode(gfx::GraphicsPath& path, SIZE& size, const wchar_t* name, const wchar_t* text, int moduleWidth,
                 int barHeight, int textAlign, bool showText, bool textAbove, float ratio, const LOGFONTW* font);

// Draws "QR Code" or "PDF 417"; false for any other name. Level, version, autoExtent and
// mask only concern QR Code.
bool DrawBarcode2D(gfx::GraphicsPath& path, SIZE& size, const wchar_t* name, const wchar_t* text, int moduleWidth,
                   int moduleHeight, int level, int version, int autoExtent, int mask);

// A 24-bit RGB bitmap of size.cx x size.cy cleared to the back colour with the path filled in
// the fore colour (ARGB values); null for an empty or oversized size.
std::unique_ptr<gfx::Bitmap> BarcodePathToBitmap(const gfx::GraphicsPath& path, const SIZE& size, uint32_t foreColor,
                                                 uint32_t backColor);

// The message of the last failed one-dimensional drawing on the calling thread; empty until
// one failed there. Each thread reads only its own drawings' failures.
std::wstring BarcodeLastError();

} // namespace korvex
