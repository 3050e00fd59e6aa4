/*
 * Shows a loaded label as a scrolling list of page thumbnails, one per sheet and copy, with a
 * skinned vertical scrollbar. Load fills paper and elements and keeps each element's loaded text;
 * Layout then sizes the list from the sheet's aspect and places the arrows, the track and a thumb
 * proportional to the view. The mouse and wheel handlers move the thumb, and ScrollToThumb maps
 * its position back to the list's offset (listRect.top, negative when scrolled). DrawContent draws
 * the visible pages into one kept picture. DrawSheetPage rebinds the shared elements cell by cell
 * before drawing each label. An empty thumb is the shared sign that the whole list fits, and every
 * scrolling path checks it.
 */
#include "designer/printing/preview/UIBasePrint.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>

#include "base/Rounding.h"
#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Label.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/resources/ImageResources.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/binding/PrintRecords.h"
#include "core/ui/SkinDrawing.h"
#include "core/ui/UIDrawing.h"
#include "core/ui/UIManager.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Pen.h"

namespace korvex {
namespace {

namespace art {
// Skin picture ids handed to the skin drawing calls; DrawContent and DrawSheetPage pick among them
// by state.
constexpr uint32_t kDownAtEnd = 12521, kDown = 12522;
constexpr uint32_t kThumb = 12525, kThumbPressed = 12526;
constexpr uint32_t kPageFrame = 12527;
constexpr uint32_t kUpAtTop = 12528, kUp = 12529, kUpPressed = 12530;
constexpr uint32_t kTrack = 12531;
} // namespace art

constexpr COLORREF kListBack = 0xEDEDED;
constexpr COLORREF kSheetGrey = 0xC0C0C0;
constexpr COLORREF kFailedOutline = 0x0000FF;
constexpr COLORREF kPrintedOutline = 0x008000;
// The least thumb length in pixels, capped by the track in Layout; kArrowStep is how far one arrow
// press or wheel notch moves the thumb, in pixels.
constexpr int kMinimumThumb = 16;
constexpr int kArrowStep = 10;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT Offset(const RECT& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// a × b / c rounded half away from zero, in 64 bits; 0 for c = 0.
int64_t MulDiv64(int64_t a, int64_t b, int64_t c) {
    if (c == 0) return 0;
    // Computed in double, so products beyond 64 bits do not wrap: MulDiv64(7, 1, 2) = 3.5 rounds
    // to 4, and (-7, 1, 2) rounds to -4.
    const double exact = static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c);
    return static_cast<int64_t>(RoundHalfAway(exact));
}

int ClampToInt(int64_t v) {
    // Clamped to half the int range, so the sum of two such values still fits in an int.
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

// Masks off the top byte, so any high bits in a COLORREF do not reach the colour.
gfx::Color Opaque(COLORREF c) { return gfx::Color::FromCOLORREF(c & 0xFFFFFF); }

// Fills the parts of outer that inner leaves: the strips above, below, left and right.
void FillOutside(gfx::Graphics* g, const RECT& outer, const RECT& inner, COLORREF colour) {
    // Inner is first clamped into outer, so no strip reaches past outer; an inner lying wholly
    // outside leaves strips that cover all of outer.
    const RECT in{std::clamp(inner.left, outer.left, outer.right), std::clamp(inner.top, outer.top, outer.bottom),
                  std::clamp(inner.right, outer.left, outer.right), std::clamp(inner.bottom, outer.top, outer.bottom)};
    const RECT strips[] = {{outer.left, outer.top, outer.right, in.top},
                           {outer.left, in.bottom, outer.right, outer.bottom},
                           {outer.left, in.top, in.left, in.bottom},
                           {in.right, in.top, outer.right, in.bottom}};
    for (const RECT& strip : strips) {
        // An inner that touches an edge of outer leaves that strip empty, and it is skipped.
        if (strip.right > strip.left && strip.bottom > strip.top) FillSolidRect(g, strip, colour);
    }
}

// Text outlined in one colour with a white face, as page numbers and statuses are shown.
void OutlinedText(gfx::Graphics* g, const UIFont& font, int x, int y, const std::wstring& text, COLORREF outline) {
    // The eight one-pixel offsets draw the outline colour around the text, and the face is drawn
    // last, on top.
    static constexpr POINT kAround[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const POINT& d : kAround) font.TextOut(g, x + d.x, y + d.y, text, outline);
    font.TextOut(g, x, y, text, 0xFFFFFF);
}

// Four quarter arcs of diameter 2r run clockwise from the top-left corner; CloseFigure joins them
// with straight edges.
void AddRoundedRectangle(gfx::GraphicsPath* path, int w, int h, int r) {
    const int d = 2 * r;
    path->AddArc(0, 0, d, d, 180.0f, 90.0f);
    path->AddArc(w - d, 0, d, d, 270.0f, 90.0f);
    path->AddArc(w - d, h - d, d, d, 0.0f, 90.0f);
    path->AddArc(0, h - d, d, d, 90.0f, 90.0f);
    path->CloseFigure();
}

// A barcode or 2D code showing text, or nothing when the symbology refuses it: never the
// symbol of an earlier cell.
void ShowBarcode(DBarcode& barcode, const std::wstring& text) {
    // Encoding empty content first replaces the earlier symbol before the new text is tried.
    barcode.content.clear();
    barcode.Encode();
    barcode.SetContent(text.c_str());
}

void ShowBarcode2D(DBarcode2D& code, const std::wstring& text) {
    // Setting empty text first clears the previous symbol, in the same way.
    code.SetText(L"");
    code.SetText(text.c_str());
}

} // namespace

UIBasePrint::UIBasePrint(UIBaseManager* manager) : UIControl(manager) {
    // The font for page numbers and status texts.
    SetFaceName(pageFont, L"Arial");
    pageFont.lfHeight = 16;
    // In a constructor, only this class's Layout can run; with no label loaded, it collapses the
    // list and leaves the thumb empty.
    UIBasePrint::Layout();
}

UIBasePrint::~UIBasePrint() = default;

int64_t UIBasePrint::SheetWidth() const {
    const int64_t cols = paper.columns;
    // For 3 columns of width 5000 with spacing 200, this gives 15000 + 400 = 15400 plus both
    // margins. Fewer than 1 column counts one label width with no spacing.
    const int64_t labels = cols >= 1 ? cols * paper.width + (cols - 1) * paper.columnSpacing : paper.width;
    return int64_t(paper.marginLeft) + paper.marginRight + labels;
}

int64_t UIBasePrint::SheetHeight() const {
    const int64_t rowCount = paper.rows;
    const int64_t labels = rowCount >= 1 ? rowCount * paper.height + (rowCount - 1) * paper.rowSpacing : paper.height;
    return int64_t(paper.marginTop) + paper.marginBottom + labels;
}

// Qualified, so it calls the free function over the sheets and copies rather than this member.
int64_t UIBasePrint::PageCount() const { return korvex::PageCount(rows, copies); }

int UIBasePrint::Load(const char* bytes, int length) {
    // Cleared first, so a failed read leaves no label behind.
    ClearLabel();
    if (!bytes || length <= 0) return -1;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes);
    // Any result other than 1 counts as failure; the second ClearLabel drops whatever the reader
    // had already filled.
    if (LoadLabelDocument(std::span<const uint8_t>(data, static_cast<size_t>(length)), paper, elements, true) != 1) {
        ClearLabel();
        return -1;
    }
    labelBytes.assign(bytes, bytes + length);
    for (const auto& [id, element] : elements) {
        // BindCell overwrites these elements' contents, so the loaded texts are kept here by id as
        // the defaults a cell without a value can show.
        if (auto* text = dynamic_cast<DLabel*>(element.get())) storedTexts_[id] = text->templateText;
        if (auto* barcode = dynamic_cast<DBarcode*>(element.get())) storedTexts_[id] = barcode->templateText;
        if (auto* code = dynamic_cast<DBarcode2D*>(element.get())) storedTexts_[id] = code->templateText;
    }
    // Set before Layout, because ComputeLayout sizes the list only for a loaded label.
    loaded = true;
    Layout();
    return 0;
}

void UIBasePrint::ClearLabel() {
    ClearRows();
    loaded = false;
    elements.clear();
    storedTexts_.clear();
    paper = DPaper();
}

// An empty index drops the records and every status.
void UIBasePrint::ClearRows() { rows = SheetIndex(); }

void UIBasePrint::SetPageStatus(int64_t pageIndex, int code, const wchar_t* text) {
    // A null text is stored as empty.
    korvex::SetPageStatus(rows, copies, pageIndex, code, text ? text : L"");
}

void UIBasePrint::InvalidatePages(int64_t first, int64_t last) {
    const int firstShown = GetFirstVisiblePage();
    const int lastShown = GetLastVisiblePage();
    // Nothing is invalidated when no page is visible (firstShown is -1) or when the range misses
    // the view.
    if (firstShown < 0 || last < firstShown || first > lastShown) return;
    const int from = static_cast<int>(std::max<int64_t>(first, firstShown));
    const int to = static_cast<int>(std::min<int64_t>(last, lastShown));
    POINT origin;
    ClientToRoot(&origin, 0, 0);
    // Clamped to the content area: with a pitch of 200 and listRect.top at -350, page 1's top is
    // -150 and becomes content.top.
    const int top = ClampToInt(std::max<int64_t>(listRect.top + int64_t(from) * pagePitch, content.top));
    const int bottom = ClampToInt(std::min<int64_t>(listRect.top + int64_t(to + 1) * pagePitch, content.bottom));
    // Local coordinates are moved to root coordinates by the control's origin.
    RECT r{origin.x + listRect.left, origin.y + top, origin.x + listRect.left + contentWidth, origin.y + bottom};
    if (UIBaseManager* manager = GetManager()) manager->InvalidateRect(&r);
}

void UIBasePrint::CollectFieldNames(std::vector<std::wstring>& names) const {
    for (const auto& [id, element] : elements) {
        // std::as_const selects the const DataField overload.
        const std::wstring* name = std::as_const(*element).DataField();
        if (name && !name->empty()) names.push_back(*name);
    }
}

// ---- layout and scrolling

void UIBasePrint::ComputeLayout() {
    // With no label, the list has zero height, so Layout shows no thumb.
    if (!loaded) {
        listRect.right = listRect.left;
        listRect.bottom = listRect.top;
        return;
    }
    contentWidth = Width(content);
    // The picture keeps the sheet's aspect. Content 300 wide less a frame of 13 gives 287; a 10000
    // × 15000 sheet then gives 430.5, rounded to 431, and a pitch of 443. A zero sheet width gives
    // 0, so the pitch is just frameHeight.
    const int64_t pictureHeight = MulDiv64(contentWidth - frameWidth, SheetHeight(), SheetWidth());
    pagePitch = ClampToInt(std::max<int64_t>(pictureHeight, 0) + frameHeight);
    listRect.right = listRect.left + contentWidth;
    listRect.bottom = ClampToInt(int64_t(listRect.top) + int64_t(PageCount()) * pagePitch);
}

void UIBasePrint::Layout() {
    // The scrollbar's column is always taken from the width, even when no scrollbar is shown.
    content = {0, 0, width - scrollBarWidth, height};
    ComputeLayout();
    const int listHeight = ListHeight();
    const int viewHeight = ViewHeight();
    if (listHeight > viewHeight) {
        upArrow = {content.right, 0, width, scrollBarWidth};
        downArrow = {content.right, height - scrollBarWidth, width, height};
        track = {content.right, scrollBarWidth, width, height - scrollBarWidth};
        // After the list shrinks, it is moved down so no gap is left below it; then its top is
        // kept from coming below the view's top.
        if (listRect.bottom < content.bottom) {
            listRect.top += content.bottom - listRect.bottom;
            listRect.bottom = content.bottom;
        }
        if (listRect.top > content.top) {
            listRect.bottom -= listRect.top - content.top;
            listRect.top = content.top;
        }
        const int trackLength = std::max(Height(track), 0);
        // The thumb is proportional to the view. A view of 400, a track of 366 and a list of 1600
        // give 91, which is then raised to at least kMinimumThumb and capped at the track.
        int thumbLength = static_cast<int>(int64_t(viewHeight) * trackLength / listHeight);
        thumbLength = std::min(std::max(thumbLength, kMinimumThumb), trackLength);
        // The scrolled amount (-listRect.top) is scaled to the thumb's free room. Here 600 of 1200
        // over a room of 275 gives 137 below track.top. The divisor is positive, because the list
        // is taller than the view here.
        const int thumbTop = track.top + static_cast<int>(int64_t(trackLength - thumbLength) * -listRect.top /
                                                          (listHeight - viewHeight));
        thumb = {content.right, thumbTop, width, thumbTop + thumbLength};
    } else {
        // The whole list fits, so it returns to the top; the empty thumb tells the scrolling and
        // drawing code that no scrollbar is in use.
        listRect.top = 0;
        listRect.bottom = listHeight;
        thumb = {};
    }
    Invalidate();
}

void UIBasePrint::ScrollToThumb() {
    const int room = Height(track) - Height(thumb);
    // A track no longer than the least thumb has no room to scroll by.
    if (room <= 0) return;
    const int listHeight = ListHeight();
    // The inverse of the thumb placement in Layout: a thumb 137 into a room of 275 over an excess
    // of 1200 gives an offset of 597 (integer division).
    const int offset = static_cast<int>(int64_t(thumb.top - track.top) * (listHeight - ViewHeight()) / room);
    listRect.top = content.top - offset;
    listRect.bottom = listRect.top + listHeight;
    Invalidate();
}

void UIBasePrint::ScrollBy(int dy) {
    if (IsRectEmpty(thumb)) return;
    int move = 0;
    // The move is limited to the track left below or above the thumb, so the thumb never leaves
    // the track.
    if (dy > 0) move = std::min(dy, track.bottom - thumb.bottom);
    if (dy < 0) move = std::max(dy, track.top - thumb.top);
    if (move == 0) return;
    thumb = Offset(thumb, 0, move);
    ScrollToThumb();
}

POINT UIBasePrint::ToLocal(const POINT* pt) const {
    POINT origin;
    ClientToRoot(&origin, 0, 0);
    return {pt->x - origin.x, pt->y - origin.y};
}

void UIBasePrint::OnMouseDown(const POINT* pt) {
    const POINT p = ToLocal(pt);
    // The arrows act only while a scrollbar is shown, and they scroll once per press.
    if (PtInRect(upArrow, p) && !IsRectEmpty(thumb)) {
        pressedPart = kPartUp;
        ScrollBy(-kArrowStep);
    } else if (PtInRect(downArrow, p) && !IsRectEmpty(thumb)) {
        pressedPart = kPartDown;
        ScrollBy(kArrowStep);
    } else if (PtInRect(thumb, p)) {
        pressedPart = kPartThumb;
        // The press point and the thumb at press are kept, so each move places the thumb relative
        // to where the drag began rather than adding up steps.
        dragPoint = p;
        dragThumb = thumb;
    }
    Invalidate();
}

void UIBasePrint::OnMouseMove(const POINT* pt) {
    if (pressedPart != kPartThumb) return;
    const POINT p = ToLocal(pt);
    int dy = p.y - dragPoint.y;
    // The offset is limited against the thumb at press, so a drag past either end pins the thumb
    // at that end.
    if (dy < 0) dy = std::max(dy, track.top - dragThumb.top);
    if (dy > 0) dy = std::min(dy, track.bottom - dragThumb.bottom);
    thumb = Offset(dragThumb, 0, dy);
    ScrollToThumb();
}

void UIBasePrint::OnMouseUp(const POINT* pt) {
    if (pressedPart == kPartNone) return;
    pressedPart = kPartNone;
    // Redraws so the pressed art is replaced by the normal art.
    Invalidate();
}

bool UIBasePrint::OnMouseWheel(int keys, int delta, const POINT* pt) {
    // With nothing to scroll, the wheel is reported as not handled.
    if (IsRectEmpty(thumb)) return false;
    // Bit 15 of the wheel word: a turn towards the user.
    ScrollBy((delta & 0x8000) ? kArrowStep : -kArrowStep);
    return true;
}

int UIBasePrint::GetFirstVisiblePage() const {
    if (pagePitch <= 0 || PageCount() == 0) return -1;
    // listRect.top is zero or negative: at -350 with a pitch of 200, page 1 is the first visible.
    return -listRect.top / pagePitch;
}

int UIBasePrint::GetLastVisiblePage() const {
    const int first = GetFirstVisiblePage();
    if (first < 0) return -1;
    // Counts whole pitches from the first page's top down to the content's bottom. At -350, with a
    // pitch of 200 and a bottom of 400, the first page's top is at -150, so (400 + 150) / 200 = 2
    // and the last page is 3, capped at the final page.
    const int last = first + (content.bottom - first * pagePitch - listRect.top) / pagePitch;
    return static_cast<int>(std::min<int64_t>(last, PageCount() - 1));
}

// ---- drawing

void UIBasePrint::DrawContent(gfx::Graphics* g, const RECT* rect) {
    // The local rectangles are drawn offset by the control's position in the target.
    const int ox = rect->left;
    const int oy = rect->top;
    // The list's picture is opaque and covers the content area whole: the background goes
    // only where it does not come.
    const bool listShown = loaded && Width(content) > 0 && Height(content) > 0;
    if (listShown) {
        FillOutside(g, *rect, Offset(content, ox, oy), kListBack);
    } else {
        FillSolidRect(g, *rect, kListBack);
    }
    const bool fits = IsRectEmpty(thumb);
    // A list that fits counts as both at its top and at its end, so both arrows show their end
    // art.
    const bool atTop = fits || listRect.top >= content.top;
    const bool atEnd = fits || listRect.bottom <= content.bottom;
    if (!fits) {
        const RECT trackGrid{2, 2, 15, 32};
        RECT r = Offset(track, ox, oy);
        DrawSkinBitmapNineGrid(g, &r, &trackGrid, art::kTrack);
    }
    RECT up = Offset(upArrow, ox, oy);
    RECT down = Offset(downArrow, ox, oy);
    if (!IsRectEmpty(upArrow)) {
        // The up arrow shows its pressed art only when it can still scroll; the down arrow has no
        // pressed art.
        DrawSkinBitmapStretched(g, &up, atTop ? art::kUpAtTop : pressedPart == kPartUp ? art::kUpPressed : art::kUp);
        DrawSkinBitmapStretched(g, &down, atEnd ? art::kDownAtEnd : art::kDown);
    }
    if (!fits) {
        const RECT thumbGrid{0, 4, 17, 30};
        RECT r = Offset(thumb, ox, oy);
        DrawSkinBitmapNineGrid(g, &r, &thumbGrid, pressedPart == kPartThumb ? art::kThumbPressed : art::kThumb);
    }
    if (!listShown) return;
    // The visible pages are drawn into one picture of the content's size and copied in a single
    // DrawImage.
    gfx::Bitmap& list = Picture(listPicture_, Width(content), Height(content), gfx::PixelFormat32bppRGB);
    gfx::Graphics lg(&list);
    lg.Clear(Opaque(kListBack));
    const int first = GetFirstVisiblePage();
    const int last = GetLastVisiblePage();
    // The loop does not run when first is -1.
    for (int page = first; page >= 0 && page <= last; ++page) {
        const int top = page * pagePitch + listRect.top;
        DrawSheetPage(&lg, {listRect.left, top, listRect.left + contentWidth, top + pagePitch}, page);
    }
    g->DrawImage(&list, gfx::Rect(ox + content.left, oy + content.top, Width(content), Height(content)), 0, 0,
                 Width(content), Height(content), gfx::UnitPixel);
}

gfx::Bitmap& UIBasePrint::Picture(std::unique_ptr<gfx::Bitmap>& kept, int width, int height, gfx::PixelFormat format) {
    // A new picture is made only when the size or format changes.
    if (!kept || kept->GetWidth() != width || kept->GetHeight() != height || kept->GetPixelFormat() != format)
        kept = std::make_unique<gfx::Bitmap>(width, height, format);
    return *kept;
}

void UIBasePrint::BindCell(size_t sheet, unsigned cell) {
    // A cell past the sheet's records, as on a short last sheet, has no record and so no values.
    const std::optional<std::string_view> record = rows.CellRecord(sheet, cell);
    for (auto& [id, element] : elements) {
        // A picture's value is its bytes: thumbnails show texts and codes only.
        if (element->type == kTypeImage) continue;
        const std::wstring* field = std::as_const(*element).DataField();
        if (!field || field->empty()) continue;
        // Read only as far as the longest text a label takes: the print refuses a longer
        // value, and the thumbnail shows its start.
        const std::optional<std::string> value =
            record ? RecordValueText(*record, WideToUtf8(*field), kMaxFilledLength, nullptr) : std::optional<std::string>();
        // operator[] gives an empty text for an id that has none stored.
        const std::wstring& stored = storedTexts_[id];
        if (auto* text = dynamic_cast<DLabel*>(element.get())) {
            // A template is filled with an empty value when the record has none; useDefault plays
            // no part here.
            if (text->templateFlag) {
                // The filled template is shown as it is; the text is not laid out again.
                text->content = FillTemplate(text->templateText, value.value_or(std::string()));
            } else if (value) {
                text->SetContent(Utf8ToWide(*value).c_str());
            } else {
                // With no value, the cell shows the loaded text when useDefault is set, else a
                // blank.
                text->SetContent(useDefault ? stored.c_str() : L"");
            }
        } else if (auto* barcode = dynamic_cast<DBarcode*>(element.get())) {
            ShowBarcode(*barcode, value ? Utf8ToWide(*value) : useDefault ? stored : std::wstring());
        } else if (auto* code = dynamic_cast<DBarcode2D*>(element.get())) {
            if (code->templateFlag) {
                ShowBarcode2D(*code, FillTemplate(code->templateText, value.value_or(std::string())));
            } else {
                ShowBarcode2D(*code, value ? Utf8ToWide(*value) : useDefault ? stored : std::wstring());
            }
        }
    }
}

void UIBasePrint::DrawSheetPage(gfx::Graphics* g, const RECT& r, int page) {
    const RECT frameGrid{7, 5, 50, 47};
    RECT frame = r;
    DrawSkinBitmapNineGrid(g, &frame, &frameGrid, art::kPageFrame);
    const int aw = Width(r) - frameWidth;
    const int ah = Height(r) - frameHeight;
    if (aw <= 0 || ah <= 0) return;
    gfx::Bitmap& sheetBitmap = Picture(sheetPicture_, aw, ah, gfx::PixelFormat32bppRGB);
    gfx::Graphics sg(&sheetBitmap);
    sg.Clear(Opaque(kSheetGrey));

    const int64_t sheetW = SheetWidth();
    const int64_t sheetH = SheetHeight();
    const size_t sheet = page >= 0 ? static_cast<size_t>(page / std::max(copies, 1)) : rows.size();
    const bool hasSheet = sheet < rows.size();
    if (hasSheet && sheetW > 0 && sheetH > 0) {
        // A single scale fits the whole sheet into the area and keeps its aspect.
        const double s = std::min(double(aw) / double(sheetW), double(ah) / double(sheetH));
        const int lw = static_cast<int>(paper.width * s);
        const int lh = static_cast<int>(paper.height * s);
        if (lw > 0 && lh > 0) {
            gfx::Bitmap& labelBitmap = Picture(labelPicture_, lw, lh, gfx::PixelFormat32bppPARGB);
            gfx::Graphics lg(&labelBitmap);
            lg.SetSmoothingMode(gfx::SmoothingModeHighQuality);
            gfx::GraphicsPath clip;
            const int radius = static_cast<int>(RoundHalfAway(paper.cornerRadius * s));
            // Under a radius of 1, the clip is rectangular and what it leaves out stays
            // transparent. With rounded corners, the corners outside the clip are filled grey like
            // the sheet.
            if (paper.cornerRadius < 1) {
                // What the clip leaves out stays transparent, as in a new picture.
                lg.Clear(gfx::Color(0, 0, 0, 0));
                // clipInset trims the clip's right and bottom edges.
                clip.AddRectangle(gfx::Rect(0, 0, lw - clipInset, lh - clipInset));
            } else {
                lg.Clear(Opaque(kSheetGrey));
                AddRoundedRectangle(&clip, lw - clipInset, lh - clipInset, radius);
            }
            const int rowCount = std::max(paper.rows, 1);
            const int columnCount = std::max(paper.columns, 1);
            // Only textures 1 to 3 load a picture, once per page before the cell loop; any other
            // value uses the background colour.
            const std::unique_ptr<gfx::Bitmap> texture =
                paper.texture >= 1 && paper.texture <= 3
                    ? LoadPngResource(paper.texture == 1 ? kTextureBoxGrain
                                                          : paper.texture == 2 ? kTextureCloth : kTextureWall)
                    : nullptr;
            unsigned cell = 0;
            for (int cr = 0; cr < rowCount; ++cr) {
                for (int cc = 0; cc < columnCount; ++cc, ++cell) {
                    lg.SetClip(&clip);
                    // The texture is tiled from the label's top-left corner. A loaded texture of
                    // zero size draws neither the texture nor a fill.
                    if (texture && texture->GetWidth() > 0 && texture->GetHeight() > 0) {
                        for (int ty = 0; ty < lh; ty += texture->GetHeight())
                            for (int tx = 0; tx < lw; tx += texture->GetWidth())
                                lg.DrawImage(texture.get(), gfx::Rect(tx, ty, texture->GetWidth(), texture->GetHeight()),
                                             0, 0, texture->GetWidth(), texture->GetHeight(), gfx::UnitPixel);
                    } else if (!texture) {
                        const gfx::SolidBrush back(Opaque(static_cast<COLORREF>(paper.backgroundColour)));
                        lg.FillRectangle(&back, 0, 0, lw, lh);
                    }
                    // Binding changes the shared elements, so each cell is bound just before it is
                    // drawn; afterwards the elements hold the last cell's values.
                    BindCell(sheet, cell);
                    for (auto& [id, element] : elements) {
                        const int type = element->type;
                        // Kinds that take a printable flag draw only when it is set, and barcodes
                        // follow barcodePrintable; every other kind is always drawn.
                        const bool bindable = type == kTypeImage || type == kTypeSingleLineText ||
                                              type == kTypeMultiLineText || type == kTypeBarcode2D;
                        bool drawn = !bindable || element->printable;
                        if (type == kTypeBarcode) drawn = static_cast<DBarcode*>(element.get())->barcodePrintable;
                        if (drawn) element->Draw(&lg, false, static_cast<float>(s));
                    }
                    // The clip is set again for each cell; it is cleared before the next cell's
                    // background is drawn.
                    lg.ResetClip();
                    // The cell's position is (label + spacing) × index + margin, scaled and
                    // rounded. With width 5000, spacing 200, margin 300 and a scale of 0.02,
                    // column 1 sits at x = 110.
                    const int x = static_cast<int>(
                        RoundHalfAway((double(paper.width + paper.columnSpacing) * cc + paper.marginLeft) * s));
                    const int y = static_cast<int>(
                        RoundHalfAway((double(paper.height + paper.rowSpacing) * cr + paper.marginTop) * s));
                    // The one label picture is redrawn for each cell and copied onto the sheet in
                    // turn.
                    sg.DrawImage(&labelBitmap, gfx::Rect(x, y, lw, lh), 0, 0, lw, lh, gfx::UnitPixel);
                }
            }
        }
    }

    const UIFont font(pageFont);
    if (showPageNumbers) {
        wchar_t number[64];
        // A 1-based page number over the total, drawn 20 pixels in from the right edge and top.
        std::swprintf(number, 64, L"%lld / %lld", static_cast<long long>(page) + 1, static_cast<long long>(PageCount()));
        const SIZE extent = font.GetTextExtent(&sg, number);
        OutlinedText(&sg, font, aw - 20 - extent.cx, 20, number, 0);
    }
    if (hasSheet) {
        const std::optional<PrintStatus> status = rows.Status(sheet, page % std::max(copies, 1));
        // A failed copy shows the engine's message and a printed copy shows a fixed text; any
        // other code shows nothing.
        if (status && status->code == kPageFailed) OutlinedText(&sg, font, 20, 20, status->text, kFailedOutline);
        if (status && status->code == kPagePrinted) OutlinedText(&sg, font, 20, 20, L"打印成功！", kPrintedOutline);
    }
    // The sheet picture sits inside the page frame's border and is outlined by a one-pixel
    // rectangle.
    g->DrawImage(&sheetBitmap, gfx::Rect(r.left + 7, r.top + 3, aw, ah), 0, 0, aw, ah, gfx::UnitPixel);
    FrameRectangle(g, {r.left + 7, r.top + 3, r.right - frameWidth + 7, r.bottom - frameHeight + 3}, 1, 0);
}

} // namespace korvex
