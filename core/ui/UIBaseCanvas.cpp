// The canvas' state: units, zoom and scrolling, the document life cycle and the queries the
// document and printing make.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Rounding.h"
#include "base/Saturating.h"
#include "base/TextConvert.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Label.h"
#include "core/model/labelfile/StyledJson.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"

namespace korvex {

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A finite double truncated toward zero into [lo, hi]; NaN gives lo.
int TruncateInto(double v, int lo, int hi) {
    // !(v >= lo) is true for NaN as well as for values below lo, and values at or past hi never
    // reach the cast, which would be undefined outside int's range: 3.9 gives 3, -0.5 with lo 0
    // gives 0, 1e12 gives hi.
    if (!(v >= lo)) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

// The text a bound element prints as sample data; null for pictures and other types.
const std::wstring* SampleText(const DElement& e) {
    switch (ElementType(e.type)) {
    case kTypeSingleLineText:
    case kTypeMultiLineText:
        // The type code picks the cast, and dynamic_cast guards an element whose code and class
        // disagree: it then yields null and the element has no sample text.
        if (auto* text = dynamic_cast<const DLabel*>(&e)) return &text->content;
        break;
    case kTypeBarcode:
        if (auto* barcode = dynamic_cast<const DBarcode*>(&e)) return &barcode->content;
        break;
    case kTypeBarcode2D:
        if (auto* code = dynamic_cast<const DBarcode2D*>(&e)) return &code->text;
        break;
    case kTypeSelect:
    case kTypeLine:
    case kTypeImage:
    case kTypeEllipse:
    case kTypeBox:
    case kTypeTable:
    case kTypeDiamond:
    case kTypePath: break;
    }
    return nullptr;
}

// The data-field list's kind for an element of the type; 0 for a type that binds no field.
int DataFieldKind(ElementType type) {
    switch (type) {
    case kTypeSingleLineText:
    case kTypeMultiLineText: return DataFieldItem::kText;
    case kTypeImage: return DataFieldItem::kImage;
    case kTypeBarcode: return DataFieldItem::kBarcode;
    case kTypeBarcode2D: return DataFieldItem::kBarcode2D;
    case kTypeSelect:
    case kTypeLine:
    case kTypeEllipse:
    case kTypeBox:
    case kTypeTable:
    case kTypeDiamond:
    case kTypePath: return 0;
    }
    return 0;
}

// The page set-up fields the paper dialog edits, with the resolution dpi; the identity and
// the id counter stay.
void StorePage(DPaper& paper, const DPaper& from, int dpi) {
    paper.marginLeft = from.marginLeft;
    paper.marginTop = from.marginTop;
    paper.marginRight = from.marginRight;
    paper.marginBottom = from.marginBottom;
    paper.width = from.width;
    paper.height = from.height;
    paper.rows = from.rows;
    paper.columns = from.columns;
    paper.rowSpacing = from.rowSpacing;
    paper.columnSpacing = from.columnSpacing;
    // The resolution is the caller's: NewDocument and UpdatePaperAndDpi pass from.dpi, UpdatePaper
    // keeps the current one.
    paper.dpi = dpi;
    paper.backgroundColour = from.backgroundColour;
    paper.texture = from.texture;
    paper.cornerRadius = from.cornerRadius;
    paper.horizontalOffset = from.horizontalOffset;
    paper.verticalOffset = from.verticalOffset;
    paper.language = from.language;
}

} // namespace

UIBaseCanvas::UIBaseCanvas(UIBaseManager* manager, Design* design) : UIControl(manager) {
    // A canvas starts hidden and disabled until ResetView shows it. Without a design it makes and
    // owns one; either way it listens to the design until the destructor removes it.
    visible = false;
    enabled = false;
    if (design == nullptr) {
        ownDesign_ = std::make_unique<Design>();
        design = ownDesign_.get();
    }
    design_ = design;
    design_->AddListener(this);
}

UIBaseCanvas::~UIBaseCanvas() {
    // Zoom-ahead drawing and its timer stop before the canvas leaves the design's listeners.
    elementPainter.StopAhead();
    if (UIBaseManager* manager = GetManager()) manager->StopTimer(kZoomAheadTimerId);
    design_->RemoveListener(this);
}

void UIBaseCanvas::OnDesignChanged(const Design&, DesignChange change) {
    if (change == DesignChange::kHistory && dataSourceListener != nullptr)
        dataSourceListener->OnDataSourceChanged(this);
}

LOGFONTW UIBaseCanvas::DefaultFontDefault() {
    LOGFONTW font;
    // A negative lfHeight asks for a character height of 12 logical units rather than a cell
    // height; 400 is normal weight.
    font.lfHeight = -12;
    font.lfWeight = 400;
    SetFaceName(font, L"宋体");
    return font;
}

// dpi / 2540 is pixels per 0.01 mm, as an inch is 2540 hundredths of a millimetre: 300 dpi at zoom
// 1 gives about 0.118.
float UIBaseCanvas::Scale() const { return static_cast<float>(design_->Paper().dpi) / 2540.0f * zoom; }

// ---- units

void UIBaseCanvas::ScreenToDocument(POINT* out, const POINT* in) const {
    if (out == nullptr || in == nullptr) return;
    // Without a resolution there is no document point under the pointer: the page origin.
    if (design_->Paper().dpi <= 0) {
        *out = {};
        return;
    }
    const float dpi = static_cast<float>(design_->Paper().dpi);
    // The inverse of Scale, measured from the page's rounded top-left: at 254 dpi and zoom 2, 40
    // pixels right of pageRect.left is 40 / 2 x 2540 / 254 = 200, that is 2 mm.
    out->x = RoundToInt(static_cast<float>(in->x - pageRect.left) / zoom * 2540.0f / dpi);
    out->y = RoundToInt(static_cast<float>(in->y - pageRect.top) / zoom * 2540.0f / dpi);
}

void UIBaseCanvas::ScreenToDocument(POINT* p) const {
    if (p == nullptr) return;
    // The point is copied first because the two-pointer overload writes out while still reading
    // in, and here both are one point.
    const POINT in = *p;
    ScreenToDocument(p, &in);
}

void UIBaseCanvas::SizeToDocument(POINT* size) const {
    if (size == nullptr) return;
    if (design_->Paper().dpi <= 0) {
        *size = {};
        return;
    }
    const float dpi = static_cast<float>(design_->Paper().dpi);
    // As ScreenToDocument but for lengths, so without the page origin.
    size->x = RoundToInt(static_cast<float>(size->x) / zoom * 2540.0f / dpi);
    size->y = RoundToInt(static_cast<float>(size->y) / zoom * 2540.0f / dpi);
}

// ---- zoom and scrolling

float UIBaseCanvas::PageExtent(int32_t length, float z) const {
    // length x dpi exactly, as the 32-bit product may not hold it.
    const double dots = static_cast<double>(int64_t(length) * design_->Paper().dpi) / 2540.0;
    // Screen pixels at zoom z: a width of 10000 (100 mm) at 300 dpi and zoom 1 is 10000 x 300 /
    // 2540, about 1181.1. A result too large for float, or otherwise not finite, becomes 0.
    const float extent = static_cast<float>(dots * z);
    return std::isfinite(extent) ? extent : 0.0f;
}

void UIBaseCanvas::PlaceAxis(float& p0, float& p1, int viewLength, const RECT& track, RECT& thumb, bool horizontal) {
    // p0 and p1 are the page's edges along one axis in view pixels, moved in place. A page shorter
    // than the view is centred and gets an empty thumb: view 800 and page 600 at p0 = 0 shift by
    // 100 to 100..700.
    const float pw = p1 - p0;
    const float view = static_cast<float>(viewLength);
    if (view > pw) {
        const float shift = (view - pw) * 0.5f - p0;
        p0 += shift;
        p1 += shift;
        thumb = {};
        return;
    }
    // The page covers the view: no gap at its right, then none at its left.
    if (p1 < view) {
        p0 += view - p1;
        p1 = view;
    }
    if (p0 > 0) {
        p1 -= p0;
        p0 = 0;
    }
    const int trackLength = std::max(horizontal ? Width(track) : Height(track), 0);
    const double ratio = pw > 0 ? static_cast<double>(viewLength) / pw : 1.0;
    // The thumb is the share of the track that the view is of the page, at least 16 pixels and
    // never longer than the track: a 200-pixel track, view 500, page 1000 gives 100; a track under
    // 16 is filled by its thumb.
    const int length = std::min(std::max(TruncateInto(trackLength * ratio, INT32_MIN, INT32_MAX), 16), trackLength);
    // The thumb is at an end of its track exactly when the page's edge meets the view's, so
    // an arrow can always scroll the rest of the way. A page exactly as long as the view
    // has nowhere to scroll: the thumb sits at the start.
    const double span = static_cast<double>(pw) - viewLength;
    const int free = trackLength - length;
    int position = 0;
    if (p0 >= 0 || !(span > 0)) {
        position = 0;
    } else if (p1 <= view) {
        position = free;
    } else {
        // Between the ends the place is proportional: free 100, span 500 and p0 = -250 give 50.
        // Interior places are then held to 1..free-1.
        position = TruncateInto(free * (-static_cast<double>(p0)) / span, 0, free);
        if (free >= 2) position = std::clamp(position, 1, free - 1);
    }
    if (horizontal) {
        thumb = {track.left + position, track.top, track.left + position + length, track.bottom};
    } else {
        thumb = {track.left, track.top + position, track.right, track.top + position + length};
    }
}

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

UIBaseCanvas::ZoomPlace UIBaseCanvas::PlaceAt(float z) {
    // Works out where page and thumbs would be at zoom z without changing the canvas: SetZoom
    // commits the result, PlanZoomAhead only reads it.
    const int wv = Width(viewRect);
    const int hv = Height(viewRect);
    ZoomPlace at;
    // The page point at the centre of the view stays where it is.
    const float cx = static_cast<float>(wv) * 0.5f;
    const float cy = static_cast<float>(hv) * 0.5f;
    // The centre's distance from the page edge scales by z / zoom: view 800 (cx 400), pageX0 100,
    // zoom 1 to z 2 gives 400 - 300 x 2 = -200, before PlaceAxis removes any gap.
    at.x0 = cx - (cx - pageX0) / zoom * z;
    at.y0 = cy - (cy - pageY0) / zoom * z;
    if (!std::isfinite(at.x0)) at.x0 = 0;
    if (!std::isfinite(at.y0)) at.y0 = 0;
    at.x1 = at.x0 + PageExtent(design_->Paper().width, z);
    at.y1 = at.y0 + PageExtent(design_->Paper().height, z);
    at.hThumb = hThumbRect;
    at.vThumb = vThumbRect;
    PlaceAxis(at.x0, at.x1, wv, hTrackRect, at.hThumb, true);
    PlaceAxis(at.y0, at.y1, hv, vTrackRect, at.vThumb, false);
    at.page.left = RoundToInt(at.x0);
    // The right edge is the rounded left plus the rounded width, so the page's pixel width does
    // not change with where it sits; SaturatingAdd keeps the sum within int.
    at.page.right = SaturatingAdd(RoundToInt(at.x1 - at.x0), at.page.left);
    at.page.top = RoundToInt(at.y0);
    at.page.bottom = SaturatingAdd(RoundToInt(at.y1 - at.y0), at.page.top);
    return at;
}

void UIBaseCanvas::SetZoom(float z) {
    // The zoom divides every conversion back to the document.
    if (!(z > 0) || !std::isfinite(z)) return;
    // PlaceAt divides by the current zoom, so zoom is replaced only after it ran.
    const ZoomPlace at = PlaceAt(z);
    zoom = z;
    pageX0 = at.x0;
    pageX1 = at.x1;
    pageY0 = at.y0;
    pageY1 = at.y1;
    hThumbRect = at.hThumb;
    vThumbRect = at.vThumb;
    pageRect = at.page;
    Invalidate();
}

void UIBaseCanvas::PlanZoomAhead() {
    const int wv = Width(viewRect);
    const int hv = Height(viewRect);
    std::vector<VisibleElementPainter::AheadView> views;
    // One step in first: the costlier drawing, and the likelier step.
    for (const int step : {+1, -1}) {
        const int i = zoomIndex + step;
        // A step is skipped when there is no view, when it lies outside the allowed steps or the
        // table, or when its zoom is not positive and finite or equals the current one.
        if (wv <= 0 || hv <= 0 || i < zoomIndexMin || i > zoomIndexMax || i < 0 || i >= kZoomStepCount) continue;
        const float z = zoomSteps[i] * fitZoom;
        if (!(z > 0) || !std::isfinite(z) || z == zoom) continue;
        const ZoomPlace at = PlaceAt(z);
        VisibleElementPainter::AheadView view;
        view.scale = static_cast<float>(design_->Paper().dpi) / 2540.0f * z;
        // At zoom z the page's top-left sits at at.page, so the view seen from the page starts at
        // its negation; shift is how far the page's origin moves from where this paint has it.
        view.visible = gfx::Rect(-at.page.left, -at.page.top, wv, hv);
        view.shift = gfx::Point(at.page.left - pageRect.left, at.page.top - pageRect.top);
        views.push_back(view);
    }
    elementPainter.PlanAhead(std::move(views));
    // What the plan was made for, compared by DrawZoomAhead before each slice.
    aheadZoom_ = zoom;
    aheadPage_ = pageRect;
    aheadView_ = viewRect;
    if (elementPainter.AheadPending()) {
        if (UIBaseManager* manager = GetManager()) manager->StartTimer(kZoomAheadTimerId, kZoomAheadIntervalMs);
    }
}

bool UIBaseCanvas::DrawZoomAhead() {
    // Planned for another view: the paint of this one plans again.
    if (zoom != aheadZoom_ || !SameRect(pageRect, aheadPage_) || !SameRect(viewRect, aheadView_))
        elementPainter.StopAhead();
    // Each tick passes kZoomAheadElementsPerSlice to DrawAhead; a false result makes OnTick stop
    // the timer.
    return elementPainter.DrawAhead(design_->Paper(), design_->Elements(), kZoomAheadElementsPerSlice);
}

void UIBaseCanvas::OnTick(int timerId, uint32_t tickCount) {
    UIControl::OnTick(timerId, tickCount);
    if (timerId != kZoomAheadTimerId) return;
    if (!DrawZoomAhead()) {
        if (UIBaseManager* manager = GetManager()) manager->StopTimer(kZoomAheadTimerId);
    }
}

void UIBaseCanvas::SetZoomIndex(int index) {
    // The index is clamped to zoomIndexMin..zoomIndexMax, then checked against the step table, so
    // an index past the table, or the current one, changes nothing.
    const int i = index < zoomIndexMin ? zoomIndexMin : std::min(index, zoomIndexMax);
    if (i == zoomIndex || i < 0 || i >= kZoomStepCount) return;
    zoomIndex = i;
    SetZoom(zoomSteps[i] * fitZoom);
}

void UIBaseCanvas::ScrollFromHorizontalThumb() {
    const int free = Width(hTrackRect) - Width(hThumbRect);
    // An empty thumb, or one that fills its track, scrolls nothing.
    if (IsRectEmpty(hThumbRect) || free <= 0) return;
    // The page's own width, not pageX1 - pageX0, so each thumb position has one page place.
    const float pw = PageExtent(design_->Paper().width, zoom);
    const float wv = static_cast<float>(Width(viewRect));
    const int position = hThumbRect.left - hTrackRect.left;
    if (position >= free) {
        // At the end the page's right edge meets the view's exactly.
        pageX1 = wv;
        pageX0 = wv - pw;
    } else {
        // The thumb's place maps linearly onto the scroll range: page 1000, view 500, free 100 and
        // thumb at 50 put the page's left edge at -250.
        pageX0 = -(pw - wv) * static_cast<float>(position) / static_cast<float>(free);
        pageX1 = pageX0 + pw;
    }
    // Each edge is rounded on its own here, unlike PlaceAt, which adds a rounded width.
    pageRect = {RoundToInt(pageX0), RoundToInt(pageY0), RoundToInt(pageX1), RoundToInt(pageY1)};
    Invalidate();
}

void UIBaseCanvas::ScrollFromVerticalThumb() {
    const int free = Height(vTrackRect) - Height(vThumbRect);
    if (IsRectEmpty(vThumbRect) || free <= 0) return;
    const float ph = PageExtent(design_->Paper().height, zoom);
    const float hv = static_cast<float>(Height(viewRect));
    const int position = vThumbRect.top - vTrackRect.top;
    if (position >= free) {
        pageY1 = hv;
        pageY0 = hv - ph;
    } else {
        pageY0 = -(ph - hv) * static_cast<float>(position) / static_cast<float>(free);
        pageY1 = pageY0 + ph;
    }
    pageRect = {RoundToInt(pageX0), RoundToInt(pageY0), RoundToInt(pageX1), RoundToInt(pageY1)};
    Invalidate();
}

void UIBaseCanvas::ScrollHorizontal(int delta) {
    if (delta == 0 || IsRectEmpty(hThumbRect)) return;
    const int room = delta < 0 ? hThumbRect.left - hTrackRect.left : hTrackRect.right - hThumbRect.right;
    if (room <= 0) return;
    // delta is in thumb pixels and is cut to the room left: -30 with 10 pixels of room moves by
    // -10. The negation is done in 64 bits so INT_MIN does not overflow.
    const int step = delta < 0 ? -std::min(-int64_t(delta), int64_t(room)) : std::min(delta, room);
    hThumbRect.left += step;
    hThumbRect.right += step;
    ScrollFromHorizontalThumb();
}

void UIBaseCanvas::ScrollVertical(int delta) {
    if (delta == 0 || IsRectEmpty(vThumbRect)) return;
    const int room = delta < 0 ? vThumbRect.top - vTrackRect.top : vTrackRect.bottom - vThumbRect.bottom;
    if (room <= 0) return;
    const int step = delta < 0 ? -std::min(-int64_t(delta), int64_t(room)) : std::min(delta, room);
    vThumbRect.top += step;
    vThumbRect.bottom += step;
    ScrollFromVerticalThumb();
}

// ---- document life cycle

void UIBaseCanvas::SetPaper(const DPaper& page) { NewDocument(page); }

void UIBaseCanvas::NewDocument(const DPaper& from) {
    // Order matters: Clear ends any drag and empties the design, the page set-up then takes the
    // dialog's fields and identity, ResetView shows the canvas at the fit zoom with a fresh
    // history, and only then is kUndoNew pushed as the first entry and the design marked saved, so
    // a new document reports no change.
    Clear();
    DPaper page = design_->Paper();
    StorePage(page, from, from.dpi);
    page.labelGuid = from.labelGuid;
    design_->SetPageSetup(page);
    ResetView();
    PushUndo(kUndoNew);
    design_->MarkSaved();
    if (resetListener != nullptr) resetListener->OnCanvasReset(this);
    NotifySelectionChanged();
}

bool UIBaseCanvas::ResetHistory() {
    // The state as it stands becomes the first undo entry and counts as saved; the result is
    // always true.
    PushUndo(kUndoLoaded);
    design_->MarkSaved();
    if (resetListener != nullptr) resetListener->OnCanvasReset(this);
    NotifySelectionChanged();
    return true;
}

void UIBaseCanvas::Clear() {
    EndDrag();
    visible = false;
    enabled = false;
    design_->Clear();
}

void UIBaseCanvas::ResetView() {
    visible = true;
    enabled = true;
    zoomIndex = 10;
    zoom = fitZoom;
    design_->RestartHistory();
    drag.Stop();
    rulersVisible = true;
    ResetTool();
    NotifySelectionChanged();
    // Last, as it lays out and repaints with the zoom and tool just reset.
    ResetPageExtent();
}

void UIBaseCanvas::ResetPageExtent() {
    pageX0 = 0;
    pageY0 = 0;
    pageX1 = PageExtent(design_->Paper().width, zoom);
    pageY1 = PageExtent(design_->Paper().height, zoom);
    LayOutAndRepaint();
}

void UIBaseCanvas::LayOutAndRepaint() {
    UIBaseManager* manager = GetManager();
    if (manager == nullptr || manager->root == nullptr) return;
    // Painting is off while the root lays out and on again before everything is invalidated, so
    // the repaint sees the finished layout; without a manager or root nothing happens.
    manager->paintingEnabled = false;
    manager->root->Layout();
    manager->paintingEnabled = true;
    manager->InvalidateAll();
}

void UIBaseCanvas::UpdatePaper(const DPaper& from) {
    DPaper page = design_->Paper();
    // The resolution stays and the page goes back to the view's origin; UpdatePaperAndDpi takes
    // the new resolution but keeps the page's place, only laying out again.
    StorePage(page, from, page.dpi);
    design_->SetPageSetup(page);
    ResetPageExtent();
}

void UIBaseCanvas::UpdatePaperAndDpi(const DPaper& from) {
    DPaper page = design_->Paper();
    StorePage(page, from, from.dpi);
    design_->SetPageSetup(page);
    LayOutAndRepaint();
}

void UIBaseCanvas::SetTool(int type) {
    elementTool.Arm(type);
    drag.Stop();
}

// ---- queries

void UIBaseCanvas::GetSelectionInfo(SelectionInfo* out) const {
    if (out == nullptr) return;
    *out = {};
    for (const auto& [order, e] : design_->Selection()) {
        switch (ElementType(e->type)) {
        case kTypeSelect: break;
        // Lines, boxes, ellipses, diamonds, tables and paths also count as shapes, multi-line
        // texts also as texts; select elements count only in selected.
        case kTypeLine: ++out->lines, ++out->shapes; break;
        case kTypeBox: ++out->boxes, ++out->shapes; break;
        case kTypeEllipse: ++out->ellipses, ++out->shapes; break;
        case kTypeDiamond: ++out->diamonds, ++out->shapes; break;
        case kTypeTable: ++out->tables, ++out->shapes; break;
        case kTypePath: ++out->paths, ++out->shapes; break;
        case kTypeImage: ++out->images; break;
        case kTypeSingleLineText: ++out->texts; break;
        case kTypeMultiLineText: ++out->texts, ++out->multilineTexts; break;
        case kTypeBarcode: ++out->barcodes; break;
        case kTypeBarcode2D: ++out->barcodes2D; break;
        }
    }
    out->selected = static_cast<int>(design_->Selection().size());
    out->total = static_cast<int>(design_->Elements().size());
}

void UIBaseCanvas::CollectDataFields(std::vector<DataFieldItem>& out) const {
    out.clear();
    for (const auto& [id, e] : design_->Elements()) {
        const std::wstring* name = e->DataField();
        if (name == nullptr || name->empty()) continue;
        const int kind = DataFieldKind(ElementType(e->type));
        if (kind != 0) out.push_back({id, kind, *name});
    }
}

void UIBaseCanvas::BuildSampleDataJson(std::string& out) const {
    labelfile::StyledValue record = labelfile::StyledValue::Object();
    for (const auto& [id, e] : design_->Elements()) {
        const std::wstring* name = e->DataField();
        const std::wstring* text = SampleText(*e);
        if (name == nullptr || text == nullptr || name->empty()) continue;
        record.Set(WideToUtf8(*name), labelfile::StyledValue::String(WideToUtf8(*text)));
    }
    // One record of every bound text or barcode element's content, repeated once per label of the
    // sheet: 3 rows by 2 columns give 6 copies, and a count of 0 or less counts as 1. The product
    // is taken in 64 bits so it cannot overflow.
    const int64_t labels = int64_t(std::max(design_->Paper().rows, 1)) * std::max(design_->Paper().columns, 1);
    labelfile::StyledValue sheet = labelfile::StyledValue::Array();
    for (int64_t i = 0; i < labels; ++i) sheet.Append(record);
    out = labelfile::StyledJsonText(sheet);
}

// ---- selection, history and notifications used here

void UIBaseCanvas::NotifySelectionChanged() {
    if (selectListener != nullptr)
        selectListener->OnSelectItemsChanged(this, static_cast<int>(design_->Selection().size()));
}

void UIBaseCanvas::ResetTool() {
    // Only with a listener and a tool other than select armed: the tool is reset and the listener
    // told index 0.
    if (checkIndexListener == nullptr || elementTool.Type() == kTypeSelect) return;
    elementTool.Reset();
    checkIndexListener->OnCheckIndexChanged(this, 0);
}

void UIBaseCanvas::SelectOnly(DElement* element) {
    design_->SelectOnly(element);
    Invalidate();
}

void UIBaseCanvas::Deselect(DElement* element) {
    if (element == nullptr || element->selectOrder <= 0) return;
    design_->Deselect(element);
    Invalidate();
}

void UIBaseCanvas::SelectAll() {
    design_->SelectAll();
    Invalidate();
}

void UIBaseCanvas::SelectById(int id) {
    if (DElement* e = design_->Find(id)) SelectOnly(e);
}

void UIBaseCanvas::RebuildSelection() { design_->RebuildSelection(); }

void UIBaseCanvas::AddElement(std::unique_ptr<DElement> element) {
    if (!element) return;
    DElement* raw = design_->Insert(std::move(element));
    // A null element is ignored; the new one becomes the only selection before its undo entry is
    // pushed.
    SelectOnly(raw);
    PushUndo(kUndoAdded);
}

void UIBaseCanvas::PushUndo(int kind) { design_->PushUndo(kind); }

bool UIBaseCanvas::IsChanged() const { return design_->IsChanged(); }

void UIBaseCanvas::RestoreSnapshot(int number) {
    // Undo and Redo step the index by one; a number with no snapshot leaves everything as it is.
    if (!design_->HasSnapshot(number)) return;
    // The snapshot's copies replace every element a drag may still hold.
    EndDrag();
    design_->Restore(number);
    Invalidate();
}

void UIBaseCanvas::Undo() { RestoreSnapshot(design_->UndoIndex() - 1); }

void UIBaseCanvas::Redo() { RestoreSnapshot(design_->UndoIndex() + 1); }

int UIBaseCanvas::DeleteSelected() {
    EndDrag();
    const int count = design_->EraseSelected();
    // Nothing deleted means no undo entry and no notification.
    if (count > 0) {
        PushUndo(kUndoDeleted);
        Invalidate();
        NotifySelectionChanged();
    }
    return count;
}

// The && stops at a failed Copy, so nothing is deleted then; true only when the copy succeeded and
// something was removed.
bool UIBaseCanvas::Cut() { return Copy() && DeleteSelected() > 0; }

} // namespace korvex
