#pragma once
// The sheet as a picture for a system printer: every label cell of the sheet is drawn at
// the label's own dpi with its record bound, the sheet is optionally reduced to black and
// white, and the picture is drawn on the printer's page, pixel for pixel or scaled to fill
// the printable area.

namespace printing {
class PageDevice;
}

namespace korvex {

class QZFParser;

// printData: as for the encode loop (invalid JSON and a root the sheet cannot take fail
// here too). The device's job must be started. Returns 0, or kSheetNoElements,
// kSheetBadJson, kSheetBadShape, kRenderNoBitmap, kRenderNoMonochrome or
// kSheetTextTooLong (a bound value or filled template beyond kMaxFilledLength) with the
// parser's error text set; nothing is drawn on the page on failure.
int RenderToDC(QZFParser& parser, int useDefaults, const char* printData, printing::PageDevice& device, int fitToPage,
               int singleColour);

inline constexpr int kRenderNoBitmap = -2;      // the sheet or label bitmap cannot be made
inline constexpr int kRenderNoMonochrome = -3;  // the black-and-white conversion failed

} // namespace korvex
