#include "core/barcode/pdf417/DrawPDF417.h"

#include "core/barcode/pdf417/PDF417Encoder.h"
#include "base/TextConvert.h"

#include <climits>
#include <cstdint>

namespace {

bool Fail(std::wstring* failure, const wchar_t* message) {
    if (failure) *failure = message;
    return false;
}

bool FitsInInt(int64_t value) { return value <= INT_MAX; }

} // namespace

bool DrawPDF417(gfx::GraphicsPath* path, korvex::SIZE* size, const wchar_t* text, int moduleWidth, int moduleHeight,
                std::wstring* failure) {
    if (!path || !size || !text) return Fail(failure, L"[PDF417] No text to encode.");
    const std::string utf8 = korvex::WideToUtf8(text);
    korvex::PDF417Encoder encoder;
    encoder.text = utf8.c_str();
    encoder.textLength = static_cast<int>(utf8.size());
    encoder.PaintCode();
    if (encoder.error != korvex::kPDF417NoError) return Fail(failure, korvex::PDF417ErrorText(encoder.error));

    const int width = moduleWidth > 0 ? moduleWidth : 1;
    const int64_t rowHeight = int64_t{kPDF417RowHeightInModules} * (moduleHeight > 0 ? moduleHeight : 1);
    const int64_t symbolWidth = int64_t{encoder.bitColumns} * width;
    const int64_t symbolHeight = int64_t{encoder.codeRows} * rowHeight;
    if (!FitsInInt(symbolWidth) || !FitsInInt(symbolHeight))
        return Fail(failure, L"[PDF417] The module size is too large.");

    path->Reset();
    const int height = static_cast<int>(rowHeight);
    for (int row = 0; row < encoder.codeRows; ++row)
        for (int column = 0; column < encoder.bitColumns; ++column)
            if (encoder.IsDark(row, column)) path->AddRectangle(gfx::Rect(column * width, row * height, width, height));
    size->cx = static_cast<int32_t>(symbolWidth);
    size->cy = static_cast<int32_t>(symbolHeight);
    return true;
}
