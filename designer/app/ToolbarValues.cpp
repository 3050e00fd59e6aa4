#include "designer/app/ToolbarValues.h"

#include "base/TextConvert.h"
#include "core/drawing/TextStyle.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Label.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"

namespace app {
namespace {

constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Sizes beyond this are not a font anybody types; they would overflow the scaling.
constexpr int64_t kLargestTypedSize = 100000;

} // namespace

const int32_t kToolbarPalette[32] = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),   Rgb(128, 0, 0),
    Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(192, 192, 192), Rgb(128, 128, 128), Rgb(0, 0, 255),
    Rgb(0, 255, 0),     Rgb(0, 255, 255),   Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),
    Rgb(255, 255, 255), Rgb(128, 128, 255), Rgb(88, 48, 224),   Rgb(128, 224, 0),   Rgb(0, 224, 128),
    Rgb(192, 96, 0),    Rgb(255, 168, 255), Rgb(216, 216, 0),   Rgb(236, 236, 236), Rgb(144, 0, 255),
    Rgb(0, 136, 255),   Rgb(128, 160, 128), Rgb(0, 96, 192),    Rgb(255, 128, 0),   Rgb(255, 80, 128),
    Rgb(255, 128, 192), Rgb(96, 96, 96),
};

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c < 0 ? -static_cast<int64_t>(c) : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -static_cast<int64_t>(c) : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<int> ParseFontSizeBox(const std::wstring& text) {
    int64_t n = 0;
    for (size_t i = !text.empty() && text[0] == L'+' ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        n = n * 10 + (text[i] - L'0');
        if (n > kLargestTypedSize) return std::nullopt;
    }
    if (n <= 0) return std::nullopt;
    return static_cast<int>(n);
}

int FontSizeShown(int32_t fontHeight) { return korvex::FontPointsFromHeight(fontHeight); }

std::optional<int> PenIndexToThickness(int index) {
    if (index < 0 || index >= kPenWidthCount) return std::nullopt;
    return index * 10 + 10;
}

int ThicknessToPenIndex(int thickness) {
    for (int i = 0; i < kPenWidthCount; ++i)
        if (*PenIndexToThickness(i) == thickness) return i;
    return -1;
}

int LineStyleToPenIndex(int style) { return style >= 0 && style < kPenStyleCount ? style : -1; }

ShownFormat FormatOf(const korvex::DElement& element) {
    ShownFormat f;
    auto shape = [&f](int32_t line, int32_t fill) {
        f.lineColour = line;
        f.fillColour = fill;
    };
    auto pen = [&f](int32_t thickness, int32_t style) {
        f.penWidthIndex = ThicknessToPenIndex(thickness);
        f.penStyleIndex = LineStyleToPenIndex(style);
    };
    switch (element.type) {
    case korvex::kTypeSingleLineText:
    case korvex::kTypeMultiLineText: {
        const auto& text = static_cast<const korvex::DLabel&>(element);
        size_t units = 0;
        while (units < korvex::kFaceNameUnits && text.font.lfFaceName[units] != 0) ++units;
        if (units > 0) f.fontFace = korvex::Utf16ToWide(text.font.lfFaceName, units);
        f.fontSize = FontSizeShown(text.font.lfHeight);
        f.fontColour = text.fontColour;
        f.backColour = text.backColour;
        break;
    }
    case korvex::kTypeLine: {
        const auto& l = static_cast<const korvex::DLine&>(element);
        f.lineColour = l.colour;
        pen(l.thickness, l.lineStyle);
        break;
    }
    case korvex::kTypeEllipse: {
        const auto& e = static_cast<const korvex::DEllipse&>(element);
        shape(e.borderColour, e.fillColour);
        pen(e.thickness, e.lineStyle);
        break;
    }
    case korvex::kTypeDiamond: {
        const auto& d = static_cast<const korvex::DDiamond&>(element);
        shape(d.borderColour, d.fillColour);
        pen(d.thickness, d.lineStyle);
        break;
    }
    case korvex::kTypeBox: {
        const auto& b = static_cast<const korvex::DBox&>(element);
        shape(b.borderColour, b.fillColour);
        pen(b.thickness, b.lineStyle);
        break;
    }
    case korvex::kTypeTable: {
        const auto& t = static_cast<const korvex::DTable&>(element);
        shape(t.colour, t.fillColour);
        pen(t.thickness, t.lineStyle);
        break;
    }
    case korvex::kTypePath: {
        const auto& p = static_cast<const korvex::DPath&>(element);
        shape(p.fillColour, p.backColour);
        break;
    }
    default:
        break;
    }
    return f;
}

} // namespace app
