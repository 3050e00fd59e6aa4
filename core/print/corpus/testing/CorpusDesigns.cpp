/*
 * Defines the corpus of sample label designs that the output test prints and draws. Each entry
 * pairs a page setup with a fill function and its print data. BuildDesign copies the setup into
 * the design's paper and gives it an id derived from its index. Only then does it run the fill
 * function, which may read or override the paper. Most fill functions place elements through Flow,
 * which puts each element at a cursor moving in rows and finally sets the label's height; the
 * sheet labels place their elements at fixed coordinates instead.
 */
#include "core/print/corpus/testing/CorpusDesigns.h"

#include <algorithm>
#include <cstdio>

#include "base/TextConvert.h"
#include "core/drawing/LineStyles.h"
#include "testsupport/Base64.h"

namespace corpustest {
namespace {

using namespace korvex;
using modeltest::SampleDesign;

// Colours are Windows values: red in the low byte.
constexpr int32_t kBlack = 0x000000, kRed = 0x0000FF, kGrey = 0x808080, kNavy = 0x800000, kNone = -1;

// Indexed by the fill functions to cycle elements through the four right angles.
constexpr int32_t kRightAngles[] = {0, 90, 180, 270};

// Lays elements out left to right in rows across the label, each where its turned box
// fits, so that no element hides another; the label then grows or shrinks to hold them.
class Flow {
public:
    // The cursor starts at the left edge, and at top or the edge, whichever is larger; with the
    // defaults both are 200.
    explicit Flow(DPaper& paper, int32_t top = kEdge, int32_t gap = 250, int32_t edge = kEdge)
        : paper_(paper), gap_(gap), edge_(edge), x_(edge), y_(std::max(top, edge)) {}

    template <class Element>
    Element* Place(Element* element) {
        RECT r;
        element->GetRotatedBounds(&r);
        const int32_t width = r.right - r.left, height = r.bottom - r.top;
        // Wraps to a new row when the element would cross the right edge, but never on an empty
        // row, so an element wider than the label still goes at the start of the current row.
        if (x_ > edge_ && x_ + width > paper_.width - edge_) NewRow();
        // Moves the turned box's top-left corner onto the cursor: bounds starting at (50, 30) with
        // the cursor at (200, 200) give an offset of (150, 170).
        element->Offset(x_ - r.left, y_ - r.top);
        x_ += width + gap_;
        // The row is as high as its tallest element, which NewRow then steps past.
        rowHeight_ = std::max(rowHeight_, height);
        return element;
    }

    void NewRow() {
        // Steps down by the tallest element plus the gap. A second NewRow straight after adds only
        // the gap, since the row height is then zero.
        y_ += rowHeight_ + gap_;
        x_ = edge_;
        rowHeight_ = 0;
    }

    // Sets only the height, replacing the setup's height. With the cursor row at 200 holding a
    // 1300-high element and the edge at 200, the height becomes 1700.
    void FitLabel() { paper_.height = y_ + rowHeight_ + edge_; }

private:
    static constexpr int32_t kEdge = 200; // 2 mm clear of the label's edges

    DPaper& paper_;
    int32_t gap_;
    int32_t edge_;
    int32_t x_;
    int32_t y_;
    int32_t rowHeight_ = 0;
};

LOGFONTW Font(const wchar_t* face, int32_t height, bool bold = false, bool italic = false) {
    // Starts from the designer's default font, so the fields not set here keep their default
    // values; weight 700 is bold and 400 normal.
    LOGFONTW font = DLabel::DefaultFont();
    SetFaceName(font, face);
    font.lfHeight = height;
    font.lfWeight = bold ? 700 : 400;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

// A single line is as high as its font; a multi-line text gets the box it is given.
template <class Text>
Text* AddText(SampleDesign& d, int32_t width, int32_t height, int32_t angle, const wchar_t* content,
              const LOGFONTW& font) {
    auto* text = d.Add(std::make_unique<Text>(&d.paper));
    text->width = width, text->height = height, text->angle = angle;
    text->font = font;
    // The shown content and the template start out equal.
    text->content = text->templateText = content;
    return text;
}

// Single-line and multi-line text at every right angle and odd ones, aligned every way,
// inverted, in colour, in Latin and Chinese faces, fixed, bound and filled from templates.
void Texts(SampleDesign& d) {
    Flow flow(d.paper);
    const LOGFONTW arial = Font(L"Arial", 400);
    for (int i = 0; i < 4; ++i) {
        auto* text = AddText<DLabelSingleline>(d, 2200, 400, kRightAngles[i], L"Angle 0123", arial);
        // Cycles the horizontal alignment 0, 1, 2, 0 over the four angles.
        text->hAlign = i % 3;
        // Laid out before it is placed, since Place reads the element's turned bounds.
        text->Layout(false);
        flow.Place(text);
    }
    auto* odd = AddText<DLabelSingleline>(d, 2300, 500, 33, L"Odd angle", Font(L"Times New Roman", 500, true));
    odd->Layout(false);
    flow.Place(odd);
    flow.NewRow();

    auto* bound = AddText<DLabelSingleline>(d, 3400, 450, 0, L"stored name", Font(L"Arial", 450, true));
    bound->dataField = L"name";
    bound->Layout(false);
    flow.Place(bound);

    auto* inverted = AddText<DLabelSingleline>(d, 2600, 450, 0, L"INVERTED", Font(L"Courier New", 450));
    inverted->invert = 1;
    inverted->Layout(false);
    flow.Place(inverted);

    auto* area = AddText<DLabelSingleline>(d, 3400, 400, 180, L"Area inverted", arial);
    area->invert = 1, area->areaInvert = 1, area->fontColour = kNavy, area->backColour = 0xFFFFFF;
    area->hAlign = kAlignCentre;
    area->Layout(false);
    flow.Place(area);

    // A template with two placeholders, the second written with spaces inside its braces. The
    // data's lot value is a string holding a JSON array of two items.
    auto* lot = AddText<DLabelSingleline>(d, 3600, 400, 0, L"Lot {0} of { 1 }", Font(L"Arial", 400, false, true));
    lot->templateFlag = 1, lot->dataField = L"lot";
    lot->Layout(false);
    flow.Place(lot);

    auto* chinese = AddText<DLabelSingleline>(d, 3600, 450, 0, L"中文标签 测试", Font(L"宋体", 450));
    chinese->fontColour = kRed, chinese->dataField = L"title";
    chinese->Layout(false);
    flow.Place(chinese);
    flow.NewRow();

    const int32_t vertical[] = {kAlignNear, kAlignCentre, kAlignFar, kAlignNear, kAlignCentre};
    const int32_t angles[] = {0, 90, 180, 270, 15};
    for (int i = 0; i < 5; ++i) {
        auto* multi = AddText<DLabelMultiline>(d, 1500, 1300, angles[i], L"first line\nsecond line wraps here\n第三行",
                                               Font(L"Arial", 300));
        // Vertical alignment follows the vertical table. The second element gets grey behind it,
        // the fourth is bound to note, whose data value holds an escaped line break, and only the
        // fifth sizes itself.
        multi->hAlign = i % 3, multi->vAlign = vertical[i];
        multi->autoSize = i == 4 ? 1 : 0;
        if (i == 1) multi->backColour = kGrey;
        if (i == 3) multi->dataField = L"note";
        multi->Layout(i == 4);
        flow.Place(multi);
    }
    flow.FitLabel();
}

struct LinearCode {
    const wchar_t* symbology;
    const wchar_t* content;
};

// Every linear symbology the barcode engine offers the designer, with content it accepts.
constexpr LinearCode kLinearCodes[] = {
    {L"Codabar", L"123456"},
    {L"Code 11", L"12-34"},
    {L"Code 39", L"ZVK-01"},
    {L"Code 39 Extended", L"zvk a3"},
    {L"Code 93", L"LABEL1"},
    {L"Code 93 Extended", L"label1"},
    {L"Code 128", L"SHIP-0001"},
    {L"Code 128 A", L"ABC1"},
    {L"Code 128 B", L"abc1"},
    {L"Code 128 C", L"123456"},
    {L"EAN 8", L"1234567"},
    {L"EAN 13", L"590123412345"},
    {L"Interleaved 2 of 5", L"123456"},
    {L"Standard 2 of 5", L"1234"},
    {L"Plessey", L"1234"},
    {L"UPC A", L"01234567890"},
    {L"UPC E", L"0123456"},
    {L"Postnet", L"12345"},
};

// Each code turns by a right angle (one by an odd angle) and varies its text, check digit,
// narrow width and ratio; every fourth is bound to print data.
void LinearCodes(SampleDesign& d, bool asGraphic) {
    Flow flow(d.paper);
    const LOGFONTW courier = Font(L"Courier New", 300, true);
    for (size_t i = 0; i < std::size(kLinearCodes); ++i) {
        auto* code = d.Add(std::make_unique<DBarcode>(&d.paper));
        // Right angles change every two codes: codes 0 and 1 at 0, 2 and 3 at 90, 4 and 5 at 180,
        // 7 at 270, and 8 and 9 at 0 again. Code 6 alone turns by 45.
        code->angle = i == 6 ? 45 : kRightAngles[(i / 2) % 4];
        code->printAsGraphic = asGraphic ? 1 : 0;
        // Narrow width is 1 or 2 for the printer's own codes and 2 or 3 when drawn as a picture,
        // alternating by index.
        const int narrow = asGraphic ? 2 + int(i % 2) : 1 + int(i % 2);
        code->SetParameters(kLinearCodes[i].content, kLinearCodes[i].symbology, narrow, asGraphic ? 800 : 900,
                            int(i % 3), i % 2 ? 3.0f : 2.5f, i % 4 == 0, i % 3 != 2, i % 5 == 1, i % 4 == 1, i % 6 == 3,
                            &courier);
        // The template copies the content that SetParameters stored.
        code->templateText = code->content;
        // Binds codes 2, 6, 10 and 14 as code2, code6, code10 and code14. The codes data supplies
        // the first three, so code14 has no value in it.
        if (i % 4 == 2) code->dataField = L"code" + std::to_wstring(i);
        flow.Place(code);
    }
    flow.FitLabel();
}

void NativeLinearCodes(SampleDesign& d) { LinearCodes(d, false); }
void GraphicLinearCodes(SampleDesign& d) { LinearCodes(d, true); }

// QR Codes and PDF 417 symbols at every right angle and an odd one, of each error level,
// sent as the printer's command and as a picture, fixed, bound and from a template, one
// with a logo.
void TwoDimensionalCodes(SampleDesign& d) {
    struct Code {
        const wchar_t* symbology;
        const wchar_t* text;
        int factorX, factorY, version, mask, level;
        int32_t angle;
        bool graphic;
        const wchar_t* field;
        bool isTemplate;
    };
    // Each row gives symbology, text, X and Y factors, version, mask, level, angle, whether it is
    // sent as a picture, the bound field (null for none), and whether the text is a template.
    const Code codes[] = {
        {L"QR Code", L"https://label.invalid/item/42", 4, 4, 0, -1, 0, 0, false, nullptr, false},
        {L"QR Code", L"二维码 测试", 3, 3, 0, 3, 1, 90, false, L"qr", false},
        {L"QR Code", L"ID {0}", 3, 3, 5, -1, 2, 180, true, L"id", true},
        {L"QR Code", L"LOGO-0001", 5, 5, 0, -1, 3, 270, true, nullptr, false},
        {L"QR Code", L"odd angle", 3, 3, 0, 1, 1, 20, false, nullptr, false},
        {L"PDF 417", L"PDF row one 0123456789", 2, 6, 0, -1, 2, 0, false, L"pdf", false},
        {L"PDF 417", L"Rows {0} and {1}", 2, 4, 0, -1, 3, 90, true, L"rows", true},
        {L"PDF 417", L"upside down", 3, 9, 0, -1, 1, 180, false, nullptr, false},
    };
    // A 12 by 12 picture, used as the logo of the fourth code only.
    const SharedPicture logo = modeltest::GradientPicture(12, 12, gfx::PixelFormat32bppARGB);
    Flow flow(d.paper);
    for (size_t i = 0; i < std::size(codes); ++i) {
        const Code& c = codes[i];
        auto* code = d.Add(std::make_unique<DBarcode2D>(&d.paper));
        code->angle = c.angle;
        code->printAsGraphic = c.graphic ? 1 : 0;
        code->templateFlag = c.isTemplate ? 1 : 0;
        if (c.field) code->dataField = c.field;
        code->SetParameters(c.text, c.symbology, c.factorX, c.factorY, c.version, c.mask, c.level, true);
        // Copied after SetParameters, which sets the code's text.
        code->templateText = code->text;
        if (i == 3) code->logo = logo;
        flow.Place(code);
    }
    flow.FitLabel();
}

// Lines of every style, thickness and direction, and boxes, rounded boxes, ellipses and
// diamonds outlined in every style or filled, at every right angle and odd ones.
void Shapes(SampleDesign& d) {
    // Lines at fixed positions 250 apart downwards, one per line style from solid to dash-dot-dot,
    // each 15 thicker than the last; the loop relies on those styles being consecutive integers.
    for (int32_t style = kLineSolid; style <= kLineDashDotDot; ++style) {
        const POINT a{300, 300 + 250 * style}, b{3300, 300 + 250 * style};
        auto* line = d.Add(std::make_unique<DLine>(&d.paper, &a, &b));
        line->thickness = 20 + 15 * style, line->lineStyle = style;
        line->colour = style == 2 ? kRed : kBlack;
    }
    // Three more lines: one vertical and two diagonals, the last drawn from right to left.
    const POINT top{3600, 300}, bottom{3600, 1500}, from{3900, 300}, to{4900, 1500}, back{6900, 300}, fore{5100, 1500};
    for (auto [a, b] : {std::pair{&top, &bottom}, std::pair{&from, &to}, std::pair{&back, &fore}}) {
        auto* line = d.Add(std::make_unique<DLine>(&d.paper, a, b));
        line->thickness = 40;
    }

    // The flow starts at 1800, so the shapes begin under the fixed lines above.
    Flow flow(d.paper, 1800);
    const int32_t angles[] = {0, 90, 180, 270, 30};
    for (int i = 0; i < 5; ++i) {
        auto* box = d.Add(std::make_unique<DBox>(&d.paper));
        box->width = 1000, box->height = 700, box->angle = angles[i];
        // Line style follows the index, and odd boxes round their corners by 200. Box 2 is filled
        // black, box 4 grey, and the rest are unfilled (kNone).
        box->thickness = 20 + 10 * i, box->lineStyle = i, box->cornerRadius = i % 2 ? 200 : 0;
        box->fillColour = i == 2 ? kBlack : i == 4 ? kGrey : kNone;
        flow.Place(box);
    }
    flow.NewRow();
    for (int i = 0; i < 5; ++i) {
        auto* ellipse = d.Add(std::make_unique<DEllipse>(&d.paper));
        ellipse->width = 1000, ellipse->height = i == 0 ? 1000 : 600;
        ellipse->angle = angles[i], ellipse->thickness = 30, ellipse->lineStyle = (i + 1) % 5;
        ellipse->fillColour = i == 1 ? kBlack : i == 3 ? kRed : kNone;
        flow.Place(ellipse);
    }
    flow.NewRow();
    for (int i = 0; i < 5; ++i) {
        auto* diamond = d.Add(std::make_unique<DDiamond>(&d.paper));
        diamond->width = 1000, diamond->height = 700;
        diamond->angle = angles[i], diamond->thickness = 25, diamond->lineStyle = (i + 2) % 5;
        // Only the first diamond is filled, and only the last has a navy border.
        diamond->fillColour = i == 0 ? kBlack : kNone, diamond->borderColour = i == 4 ? kNavy : kBlack;
        flow.Place(diamond);
    }
    flow.FitLabel();
}

DTable* AddTable(SampleDesign& d, int rows, int columns, int columnWidth, int rowHeight, int thickness, int32_t fill,
                 int32_t style) {
    // Made at the origin; the flow then moves it into place.
    const POINT at{0, 0};
    return d.Add(
        std::make_unique<DTable>(&d.paper, &at, rows, columns, columnWidth, rowHeight, thickness, kBlack, fill, style));
}

// The system-printer page draws tables unturned, so they take their place in the flow
// unturned too and turn afterwards.
void PlaceTable(Flow& flow, DTable* table, int32_t angle) {
    flow.Place(table);
    // Set after Place, so Place reads the bounds of the table as AddTable made it, with no angle
    // set; a table turned by 90 still takes its unturned width in the row.
    table->angle = angle;
}

// Covers the cells a span reaches past its own.
void Span(DTable& table, int row, int column, int rowSpan, int colSpan) {
    // Every cell the span covers, the anchor included, is first set to {1, 1, 1}; the anchor is
    // then overwritten with the span's size and 0, so these two steps must stay in this order.
    // Span(0, 1, 2, 2) covers (0,1), (0,2), (1,1) and (1,2) and leaves (0,1) at {2, 2, 0}. The
    // span must lie inside the table's cells, since nothing here checks it.
    for (int r = row; r < row + rowSpan; ++r)
        for (int c = column; c < column + colSpan; ++c) table.cells[r][c] = {1, 1, 1};
    table.cells[row][column] = {rowSpan, colSpan, 0};
}

// Tables with row and column spans, uneven rows and columns, filled and dashed, at right
// and odd angles.
void Tables(SampleDesign& d) {
    Flow flow(d.paper);
    auto* grid = AddTable(d, 4, 5, 900, 500, 30, kNone, kLineSolid);
    // Uneven widths and heights, one entry per column and per row of the 4 by 5 table.
    grid->columnWidths = {600, 900, 1200, 700, 800};
    grid->rowHeights = {400, 600, 500, 700};
    Span(*grid, 0, 1, 2, 2);
    Span(*grid, 2, 0, 2, 1);
    // This span ends exactly at the last row and column.
    Span(*grid, 3, 3, 1, 2);
    PlaceTable(flow, grid, 0);

    auto* filled = AddTable(d, 3, 3, 600, 400, 40, kGrey, kLineDash);
    Span(*filled, 1, 1, 2, 2);
    PlaceTable(flow, filled, 90);
    flow.NewRow();

    PlaceTable(flow, AddTable(d, 2, 4, 700, 450, 25, kNone, kLineDashDotDot), 180);
    PlaceTable(flow, AddTable(d, 3, 2, 800, 350, 20, kNone, kLineDot), 20);
    PlaceTable(flow, AddTable(d, 1, 1, 900, 900, 60, kBlack, kLineSolid), 270);
    flow.FitLabel();
}

// A picture of 1 bit a pixel, drawn row by row: an indexed bitmap takes no single pixels.
SharedPicture StripedPicture(int width, int height) {
    auto bitmap = std::make_unique<gfx::Bitmap>(width, height, gfx::PixelFormat1bppIndexed);
    gfx::BitmapData data;
    // If the bits cannot be locked, the bitmap is returned unpainted.
    if (bitmap->LockBits(nullptr, gfx::ImageLockModeWrite, gfx::PixelFormat1bppIndexed, &data) != gfx::Ok)
        return bitmap;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride;
        // Fills every byte of the row's stride, padding included. Since << binds tighter than |,
        // row y gets (0x0F << (y % 4)) | 0x81; for example, 0x9F at y = 1. The pattern repeats
        // every four rows.
        for (int x = 0; x < data.Stride; ++x) row[x] = uint8_t(0x0F << (y % 4) | 0x81);
    }
    bitmap->UnlockBits(&data);
    return bitmap;
}

// Pictures of each pixel format at every right angle and an odd one, stretched and
// squeezed, fixed and bound to print data.
void Pictures(SampleDesign& d) {
    const gfx::PixelFormat formats[] = {gfx::PixelFormat24bppRGB, gfx::PixelFormat32bppRGB, gfx::PixelFormat32bppARGB,
                                        gfx::PixelFormat32bppPARGB};
    const int32_t angles[] = {0, 90, 180, 270, 25};
    Flow flow(d.paper);
    for (int i = 0; i < 5; ++i) {
        auto* image = d.Add(std::make_unique<DImage>(&d.paper));
        image->width = 1100, image->height = 800, image->angle = angles[i];
        // The first four use the four formats at 15 by 10, 18 by 12, 21 by 14 and 24 by 16 pixels;
        // the fifth is the striped 1-bit picture.
        image->bitmap = i < 4 ? modeltest::GradientPicture(15 + 3 * i, 10 + 2 * i, formats[i]) : StripedPicture(24, 16);
        flow.Place(image);
    }
    flow.NewRow();
    auto* stretched = d.Add(std::make_unique<DImage>(&d.paper));
    stretched->width = 3000, stretched->height = 400;
    stretched->bitmap = StripedPicture(40, 8);
    flow.Place(stretched);

    const SharedPicture shared = modeltest::GradientPicture(8, 8, gfx::PixelFormat24bppRGB);
    // The pictures data supplies photo only, so the second image's field has no value in it; both
    // images share one picture.
    const wchar_t* fields[] = {L"photo", L"missing"};
    for (int i = 0; i < 2; ++i) {
        auto* bound = d.Add(std::make_unique<DImage>(&d.paper));
        bound->width = 1600, bound->height = 1200, bound->angle = 90 * i;
        bound->dataField = fields[i];
        bound->bitmap = shared;
        flow.Place(bound);
    }
    flow.FitLabel();
}

// Icon outlines: straight and curved figures, holes, open figures, each filled at a right
// angle or an odd one.
void Icons(SampleDesign& d) {
    auto star = std::make_unique<gfx::GraphicsPath>();
    const gfx::PointF points[] = {{50, 0},  {61, 35}, {98, 35}, {68, 57}, {79, 91},
                                  {50, 70}, {21, 91}, {32, 57}, {2, 35},  {39, 35}};
    star->AddLines(points, int(std::size(points)));
    star->CloseFigure();

    auto heart = std::make_unique<gfx::GraphicsPath>();
    heart->AddBezier(50.0f, 90.0f, 0.0f, 50.0f, 10.0f, 0.0f, 50.0f, 25.0f);
    heart->AddBezier(50.0f, 25.0f, 90.0f, 0.0f, 100.0f, 50.0f, 50.0f, 90.0f);
    heart->CloseFigure();

    auto ring = std::make_unique<gfx::GraphicsPath>();
    ring->AddRectangle(gfx::RectF(0, 0, 100, 60));
    // A rectangle with an ellipse inside it, as two figures of one path.
    ring->AddEllipse(20.0f, 10.0f, 60.0f, 40.0f);

    auto arc = std::make_unique<gfx::GraphicsPath>();
    arc->AddArc(0.0f, 0.0f, 80.0f, 80.0f, 30.0f, 240.0f);
    // An open figure: the arc and the line are never closed.
    arc->AddLine(10.0f, 70.0f, 70.0f, 70.0f);

    // Made with FillModeWinding, so its two overlapping circles fill by the winding rule instead
    // of the path's default mode.
    auto winding = std::make_unique<gfx::GraphicsPath>(gfx::FillModeWinding);
    winding->AddEllipse(0.0f, 0.0f, 60.0f, 60.0f);
    winding->AddEllipse(30.0f, 0.0f, 60.0f, 60.0f);

    // The five paths are moved into shared outlines, leaving the unique pointers above empty;
    // outlines[0] is used again below.
    const SharedOutline outlines[] = {std::move(star), std::move(heart), std::move(ring), std::move(arc),
                                      std::move(winding)};

    const int32_t angles[] = {0, 90, 180, 270, 40};
    const int32_t fills[] = {kBlack, kRed, kBlack, kNavy, kGrey};
    // Icons turn about their centre on the system-printer page and about their corner in
    // the designer: they take their place unturned, with room to turn either way.
    Flow flow(d.paper, 0, 700, 500);
    // The flow uses edge 500 and gap 700, so with top 0 the cursor starts at 500.
    for (size_t i = 0; i < std::size(outlines); ++i) {
        const POINT at{0, 0};
        auto* icon = d.Add(std::make_unique<DPath>(&d.paper, &at));
        icon->width = 1000, icon->height = 800;
        // Fills follow the fills table; odd icons get a white background, even ones none.
        icon->fillColour = fills[i], icon->backColour = i % 2 ? 0xFFFFFF : kNone;
        icon->path = outlines[i];
        flow.Place(icon);
        icon->angle = angles[i];
    }
    flow.NewRow();
    // The same outline twice more, squeezed and stretched.
    for (int i = 0; i < 2; ++i) {
        const POINT at{0, 0};
        auto* icon = d.Add(std::make_unique<DPath>(&d.paper, &at));
        icon->width = i ? 2600 : 600, icon->height = i ? 700 : 1400;
        icon->path = outlines[0];
        flow.Place(icon);
    }
    flow.FitLabel();
}

// One small label of a sheet: a frame, bound text, a bound Code 128 and QR Code and a
// fixed picture.
void SheetLabel(SampleDesign& d) {
    auto* frame = d.Add(std::make_unique<DBox>(&d.paper));
    // Inset 100 from every edge of the paper as set before this runs: a paper 4000 wide and 2500
    // high gives a frame 3800 by 2300 at (100, 100).
    frame->x = 100, frame->y = 100, frame->width = d.paper.width - 200, frame->height = d.paper.height - 200;
    frame->thickness = 30, frame->cornerRadius = 150;

    auto* name = AddText<DLabelSingleline>(d, 2200, 380, 0, L"stored name", Font(L"Arial", 380, true));
    // Positioned directly instead of by a flow, so the label keeps its setup height.
    name->x = 300, name->y = 250, name->dataField = L"name";
    name->Layout(false);

    auto* price = AddText<DLabelSingleline>(d, 1800, 350, 0, L"Price {0}", Font(L"宋体", 350));
    price->x = 300, price->y = 700, price->templateFlag = 1, price->dataField = L"price";
    price->Layout(false);

    auto* code = d.Add(std::make_unique<DBarcode>(&d.paper));
    code->x = 300, code->y = 1150;
    code->SetParameters(L"STORED-1", L"Code 128", 2, 700, 1, 2.0f, false, true, false, false, false, nullptr);
    code->templateText = code->content;
    code->dataField = L"code";

    auto* qr = d.Add(std::make_unique<DBarcode2D>(&d.paper));
    qr->x = d.paper.width - 1300, qr->y = 250;
    qr->SetParameters(L"stored-id", L"QR Code", 3, 3, 0, -1, 1, true);
    qr->templateText = qr->text;
    qr->dataField = L"id";

    auto* picture = d.Add(std::make_unique<DImage>(&d.paper));
    picture->x = d.paper.width - 1300, picture->y = d.paper.height - 900, picture->width = 1000, picture->height = 600;
    picture->bitmap = modeltest::GradientPicture(6, 6, gfx::PixelFormat24bppRGB);
}

// A sheet label whose page moves the print by an offset and keeps more margin.
void OffsetSheetLabel(SampleDesign& d) {
    // Set before SheetLabel runs; these override the margins of 100 that BuildDesign set before
    // calling the fill.
    d.paper.horizontalOffset = 12, d.paper.verticalOffset = -8;
    d.paper.marginLeft = 250, d.paper.marginTop = 180, d.paper.marginRight = 120, d.paper.marginBottom = 90;
    SheetLabel(d);
    auto* ean = d.Add(std::make_unique<DBarcode>(&d.paper));
    ean->x = d.paper.width - 1500, ean->y = 1150, ean->angle = 90;
    ean->SetParameters(L"590123412345", L"EAN 13", 2, 600, 1, 2.0f, false, true, false, false, false, nullptr);
    ean->templateText = ean->content;
}

// The designer's own sample: one element of every type with its page set-up.
void EveryElementType(SampleDesign& d) { modeltest::FillEveryElementType(d); }

std::string Picture(int side) {
    gfx::Bitmap bitmap(side, side, gfx::PixelFormat24bppRGB);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            bitmap.SetPixel(x, y, (x / 2 + y / 2) % 2 ? gfx::Color(0, 0, 0) : gfx::Color(255, 255, 255));
    std::vector<uint8_t> png;
    bitmap.SavePng(png);
    // Returned as Base64 of the PNG, so it can sit inside a JSON string.
    return testsupport::Base64(png);
}

std::string Records(std::initializer_list<std::string> records) {
    std::string out = "[";
    // A separator goes before every record but the first, since out is longer than the opening
    // bracket only once a record is in; no records give [].
    for (const std::string& record : records) out += (out.size() > 1 ? ", " : "") + record;
    return out + "]";
}

} // namespace

std::vector<CorpusDesign> CorpusDesigns() {
    // Labels laid out by a flow take the height their elements need.
    const PageSetup zpl203{L"ZPLII", 203, 8000, 0}, ppla300{L"PPLA", 300, 8000, 0}, pplb203{L"PPLB", 203, 8000, 0};
    const PageSetup zpl300{L"ZPLII", 300, 8000, 0}, ppla203{L"PPLA", 203, 8000, 0}, pplb300{L"PPLB", 300, 8000, 0};
    const PageSetup widePpla203{L"PPLA", 203, 11000, 0}, wideZpl203{L"ZPLII", 203, 11000, 0};
    const PageSetup widePplb300{L"PPLB", 300, 11000, 0};

    // Most print data below is a single object. The sheet and every-type designs get arrays of
    // records, though one sheet design is given a lone object.
    const std::string texts =
        R"({"name": "Ann Example", "lot": "[\"7\", \"12\"]", "title": "", "note": "note\nover lines"})";
    const std::string codes = R"({"code2": "BOUND-2", "code6": "SHIP-0042", "code10": "7654321"})";
    const std::string twoD =
        R"({"qr": "https://label.invalid/bound", "id": "A-17", "rows": "[\"3\", \"4\"]", "pdf": ""})";
    // photo holds the Base64 PNG of a 12-pixel checkerboard.
    const std::string pictures = "{\"photo\": \"" + Picture(12) + "\"}";
    // Five records: the second has no id, the third gives every field an empty string, the fourth
    // has only name and id, and the fifth is empty.
    const std::string sheet =
        Records({R"({"name": "First", "price": "1.50", "code": "CODE-1", "id": "cell-1"})",
                 R"({"name": "Second", "price": "2.75", "code": "code-2"})",
                 R"({"name": "", "price": "", "code": "", "id": ""})", R"({"name": "第四", "id": "cell-4"})", "{}"});
    const std::string threeAcross = Records({R"({"name": "Left", "code": "L-1"})", R"({"name": "Middle"})"});
    // Six records; the second is spliced around a Base64 picture for its picture field, so it is
    // joined from pieces.
    const std::string everyType =
        Records({R"({"name": "one", "url": "https://label.invalid/1", "code": "ONE-1"})",
                 R"({"name": "two", "照片": ")" + Picture(10) + "\"}", R"({"url": "https://label.invalid/3"})", "{}",
                 R"({"name": "five", "code": "FIVE-5"})", R"({"code": "SIX-6"})"});

    PageSetup sheetZpl{L"ZPLII", 203, 4000, 2500, 2, 3};
    PageSetup sheetPpla{L"PPLA", 300, 5500, 3300, 3, 1};
    PageSetup sheetPplb{L"PPLB", 203, 4000, 2500, 2, 2};
    PageSetup everyPplb{L"PPLB", 300, 10000, 6000, 3, 2}; // as the sample's own page set-up says

    // Each name gives the content, the printer language, the dpi and, for sheets, a grid size;
    // designs with nothing to bind get the empty object {}.
    return {
        {"texts-zpl-203", zpl203, Texts, texts, true, true},
        {"texts-ppla-300", ppla300, Texts, texts, false, false},
        {"linear-ppla-203", widePpla203, NativeLinearCodes, codes, true, false},
        {"linear-zpl-203", wideZpl203, NativeLinearCodes, "{}", false, false},
        {"linear-graphic-pplb-300", widePplb300, GraphicLinearCodes, codes, false, true},
        {"codes2d-pplb-203", pplb203, TwoDimensionalCodes, twoD, true, false},
        {"codes2d-zpl-300", zpl300, TwoDimensionalCodes, twoD, false, true},
        {"shapes-ppla-203", ppla203, Shapes, "{}", false, true},
        {"shapes-zpl-300", zpl300, Shapes, "{}", false, false},
        {"tables-pplb-203", pplb203, Tables, "{}", false, false},
        {"tables-zpl-300", zpl300, Tables, "{}", false, true},
        {"pictures-zpl-203", zpl203, Pictures, pictures, true, true},
        {"pictures-pplb-300", pplb300, Pictures, "{}", false, false},
        {"icons-pplb-300", pplb300, Icons, "{}", false, true},
        {"icons-ppla-203", ppla203, Icons, "{}", false, false},
        {"sheet-zpl-203-2x3", sheetZpl, SheetLabel, sheet, true, true},
        {"sheet-ppla-300-3x1", sheetPpla, OffsetSheetLabel, threeAcross, true, false},
        {"sheet-pplb-203-2x2", sheetPplb, SheetLabel, R"({"name": "Only the first", "id": "first"})", false, true},
        {"every-type-pplb-300-3x2", everyPplb, EveryElementType, everyType, true, false},
    };
}

void BuildDesign(const CorpusDesign& corpusDesign, size_t index, SampleDesign& design) {
    DPaper& p = design.paper;
    const PageSetup& page = corpusDesign.page;
    p.language = page.language;
    p.dpi = page.dpi;
    p.width = page.width, p.height = page.height;
    p.columns = page.columns, p.rows = page.rows;
    // Every design starts with margins of 100 on each side; a fill function may change them, as
    // OffsetSheetLabel does.
    p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = 100;
    // Spacing is set only between columns or rows that exist: 200 across and 150 down when there
    // are two or more.
    p.columnSpacing = page.columns > 1 ? 200 : 0;
    p.rowSpacing = page.rows > 1 ? 150 : 0;
    char guid[40];
    // The 24-character prefix, twelve zero-padded digits and the terminator need 37 of the 40
    // bytes. Index 0 gives a suffix ending in 000000000001, so each design's id is fixed by its
    // place in the list.
    std::snprintf(guid, sizeof guid, "C0A9B5E1-0000-4000-8000-%012zu", index + 1);
    p.labelGuid = Utf8ToWide(guid);
    // Runs last, once the paper is set, since fill functions read the paper and may override it.
    corpusDesign.fill(design);
}

} // namespace corpustest
