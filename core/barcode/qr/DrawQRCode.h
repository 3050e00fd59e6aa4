#pragma once
// Draws a QR Code symbol as one rectangle per dark module, for the two-dimensional code
// front end and the code dialog's preview.

#include "base/WinTypes.h"
#include "platform/graphics/GraphicsPath.h"

#include <string>

// Encodes text (level 0-3 for L, M, Q, H; version 0 to choose or 1-40; mask -1 to choose
// or 0-7) and, on success, resets the path and adds a rectangle of module width by module
// height at (x * module width, y * module height) for every dark module, with no quiet
// zone; size becomes the symbol size times the module width and height. Module sizes of 0
// or less count as 1. On failure the path and the size are left as they were, false is
// returned and, when failure is given, it receives a message for the user.
bool DrawQRCode(gfx::GraphicsPath* path, korvex::SIZE* size, const wchar_t* text, int moduleWidth, int moduleHeight,
                int level, int version, bool autoExtent, int mask, std::wstring* failure = nullptr);
