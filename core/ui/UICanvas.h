#pragma once
// The design canvas: the control on which one label is designed. It is the root of its own
// widget tree and the view of one `Design` (page set-up, elements, selection, undo history,
// pictures and outlines), which the document owns and lends it, or which the canvas owns
// when it is given none. It shows the page at a zoom inside a view area framed by rulers,
// two scrollbars and a zoom slider; its editing operations change the design through the
// design's own operations.
//
// UIBaseCanvas holds everything that needs no dialog, clipboard or cursor; the operations
// that do are pure virtual and UICanvas implements them on its manager's window.
//
// Coordinate spaces:
//   canvas   pixels from the canvas' top-left corner (the root: window coordinates);
//   view     pixels from the top-left corner of the view area (between rulers and bars);
//   document 0.01 mm from the page's top-left corner.
// The screen scale is dpi / 2540 x zoom pixels per 0.01 mm. Conversions to integers round
// half away from zero in single precision (RoundToInt).

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/WinTypes.h"
#include "core/model/design/Design.h"
#include "core/model/elements/Element.h"
#include "core/model/elements/ElementMap.h"
#include "core/model/elements/ElementProperties.h"
#include "core/model/elements/Paper.h"
#include "core/model/elements/SharedGraphics.h"
#include "core/model/undo/Action.h"
#include "core/ui/CanvasClipboard.h"
#include "core/ui/CanvasTools.h"
#include "core/ui/DataItemNames.h"
#include "core/ui/ElementDialogs.h"
#include "core/ui/UIControl.h"
#include "core/ui/UIListeners.h"
#include "core/ui/VisibleElementPainter.h"
#include "platform/host/HostWindow.h"

namespace gfx {
class Bitmap;
class Graphics;
class GraphicsPath;
} // namespace gfx

namespace korvex {

class DBarcode;
class DBarcode2D;
class DBox;
class DDiamond;
class DEllipse;
class DImage;
class DLabelMultiline;
class DLabelSingleline;
class DLine;
class DPath;
class DTable;
class UIManager;

// Listeners only the canvas tells.
class OnZoomChangedListener {
public:
    virtual ~OnZoomChangedListener() = default;
    virtual void OnZoomChanged(UIControl* sender, float zoom) {}
};

class OnCanvasResetListener {
public:
    virtual ~OnCanvasResetListener() = default;
    virtual void OnCanvasReset(UIControl* sender) {}
};

class OnFormatPainterEndedListener {
public:
    virtual ~OnFormatPainterEndedListener() = default;
    virtual void OnFormatPainterEnded(UIControl* sender) {}
};

// Counts of the selection for the document's command update rules.
struct SelectionInfo {
    int lines = 0;          // type 1
    int boxes = 0;          // 6
    int ellipses = 0;       // 5
    int diamonds = 0;       // 10
    int tables = 0;         // 7
    int images = 0;         // 2
    int texts = 0;          // 3 and 4
    int multilineTexts = 0; // 4
    int barcodes = 0;       // 9
    int barcodes2D = 0;     // 8
    int paths = 0;          // 11
    int shapes = 0;         // lines, boxes, ellipses, tables, diamonds and icons
    int selected = 0;       // every selected element
    int total = 0;          // every element of the design
    friend bool operator==(const SelectionInfo&, const SelectionInfo&) = default;
};

// One bound element of the design, for the data-item pane.
struct DataFieldItem {
    enum Kind : int { kText = 1, kImage = 2, kBarcode = 3, kBarcode2D = 4 };
    int32_t elementId = 0;
    int kind = 0;
    std::wstring dataSource;
    friend bool operator==(const DataFieldItem&, const DataFieldItem&) = default;
};

// Pressed parts of the canvas furniture.
enum CanvasPart : int {
    kPartNone = 0,
    kPartLeftArrow = 1,
    kPartUpArrow = 2,
    kPartRightArrow = 3,
    kPartDownArrow = 4,
    kPartHorizontalThumb = 5,
    kPartVerticalThumb = 6,
    kPartZoomKnob = 7,
};

// Undo snapshot kinds.
enum UndoKind : int {
    kUndoNew = 0,
    kUndoLoaded = 1,
    kUndoAdded = 2,
    kUndoFormat = 3,
    kUndoMoved = 4,
    kUndoResized = 5,
    kUndoDeleted = 6,
};

// Fixed sizes of the furniture, in pixels.
inline constexpr int kScrollBarSize = 15;
inline constexpr int kScrollArrowLength = 16;
inline constexpr int kZoomSliderWidth = 200;
inline constexpr int kZoomStepCount = 21;
// While the canvas is idle, the drawings of the zooms one step in and out are recorded a
// few elements per tick of this timer.
inline constexpr int kZoomAheadTimerId = 0x5A4F4F4D;
inline constexpr int kZoomAheadIntervalMs = 5;
inline constexpr size_t kZoomAheadElementsPerSlice = 16;

class UIBaseCanvas : public UIControl, private DesignListener {
public:
    // Shows design (borrowed; it outlives the canvas), or a design of its own when none.
    explicit UIBaseCanvas(UIBaseManager* manager, Design* design = nullptr);
    ~UIBaseCanvas() override;

    Design& GetDesign() { return *design_; }
    const Design& GetDesign() const { return *design_; }

    // Furniture and fit zoom (painting).
    void Layout() override;
    void DrawContent(gfx::Graphics* g, const RECT* rect) override;
    void Paint(gfx::Graphics* g, const RECT* rect, const RECT* clip) override;

    // Pointer and keyboard editing.
    bool OnKeyDown(int vk, int shiftState) override;
    void OnMouseDown(const POINT* pt) override;
    void OnMouseUp(const POINT* pt) override;
    void OnMouseMove(const POINT* pt) override;
    void OnDoubleClick(const POINT* pt) override;
    bool OnMouseWheel(int keys, int delta, const POINT* pt) override;

    // What needs the host application: the clipboard, the element dialogs, cursors.
    virtual bool Cut();
    virtual bool Copy() = 0;
    virtual bool Paste() = 0;
    virtual bool CanPaste() = 0;
    virtual bool InsertTable(const POINT* at) = 0;
    virtual bool InsertLabel(bool multiline, const POINT* at) = 0;
    virtual bool InsertImage(const POINT* at) = 0;
    virtual bool InsertBarcode(const POINT* at) = 0;
    virtual bool InsertBarcode2D(const POINT* at) = 0;
    // The insert of a kind placed through its dialog (Placement::kDialog); false for the
    // other kinds.
    bool InsertThroughDialog(ElementType type, const POINT* at);
    virtual bool EditPaper() = 0;
    virtual bool EditLine(DLine* line) = 0;
    virtual bool EditBox(DBox* box) = 0;
    virtual bool EditEllipse(DEllipse* ellipse) = 0;
    virtual bool EditDiamond(DDiamond* diamond) = 0;
    virtual bool EditTable(DTable* table) = 0;
    virtual bool EditMultiline(DLabelMultiline* text) = 0;
    virtual bool EditLabel(DLabelSingleline* text) = 0;
    virtual bool EditImage(DImage* image) = 0;
    virtual bool EditBarcode(DBarcode* barcode) = 0;
    virtual bool EditBarcode2D(DBarcode2D* code) = 0;
    virtual bool EditPath(DPath* path) = 0;
    virtual void SetResizeCursor(int handleKind) = 0;

    // Unit conversion. in: view coordinates; out: document coordinates.
    void ScreenToDocument(POINT* out, const POINT* in) const;
    void ScreenToDocument(POINT* p) const;
    // A size in screen pixels to 0.01 mm, in place.
    void SizeToDocument(POINT* size) const;

    // Zoom and scrolling.
    void SetZoom(float zoom);
    void SetZoomIndex(int index);
    // One slice of the idle work after a paint: the drawings of at most
    // kZoomAheadElementsPerSlice elements at the zoom one step in, then one step out. False
    // when nothing is left, or the view moved since the paint (the next paint plans anew).
    bool DrawZoomAhead();
    void OnTick(int timerId, uint32_t tickCount) override;
    void ScrollHorizontal(int delta);
    void ScrollVertical(int delta);
    void ScrollFromHorizontalThumb();
    void ScrollFromVerticalThumb();

    // Document life cycle. A new design takes the page set-up of page (all but its id
    // counter); UpdatePaper keeps the resolution, UpdatePaperAndDpi takes it too; neither
    // changes the design's identity.
    void SetPaper(const DPaper& page);
    void NewDocument(const DPaper& page);
    // A design was read into the design: its first snapshot, saved.
    bool ResetHistory();
    void Clear();
    void ResetView();
    void UpdatePaper(const DPaper& page);
    void UpdatePaperAndDpi(const DPaper& page);

    // Queries of the document, the property pane and printing.
    void GetSelectionInfo(SelectionInfo* out) const;
    // Replaces out by the bound elements in id order.
    void CollectDataFields(std::vector<DataFieldItem>& out) const;
    // Print data for a sample print: one record per label of a sheet.
    void BuildSampleDataJson(std::string& out) const;
    // The page at printer resolution as PNG, on a sheet when the page has margins or
    // several labels; false with out unchanged when it cannot be made.
    bool RenderPagePng(std::vector<char>& out) const;

    // Selection and the element map.
    void SelectOnly(DElement* element);
    void Deselect(DElement* element);
    void SelectAll();
    void SelectById(int id);
    void RebuildSelection();
    // The canvas takes the element.
    void AddElement(std::unique_ptr<DElement> element);
    int DeleteSelected();
    void DuplicateSelection(int dx, int dy);

    // Format painter and text formatting.
    bool SetFormatPainter(bool on);
    bool SetFontName(const wchar_t* face);
    bool SetFontSize(int size);
    bool SetBold(bool bold);
    bool SetItalic(bool italic);
    bool SetUnderline(bool underline);
    bool SetInverse(bool inverse);
    bool SetHAlign(int align);
    bool SetVAlign(int align);
    bool SetFontColor(COLORREF colour);
    bool SetTextBackColor(COLORREF colour);
    bool ToggleBold();
    bool ToggleItalic();
    bool ToggleUnderline();
    bool ToggleInverse();
    bool IsBold() const;
    bool IsItalic() const;
    bool IsUnderline() const;
    bool IsInverse() const;
    int GetHAlign() const;
    int GetVAlign() const;

    // Line and fill formatting.
    bool SetLineColor(COLORREF colour);
    bool SetFillColor(COLORREF colour);
    bool SetLineThickness(int thickness);
    bool SetLineStyle(int style);

    // Geometry of the selection.
    void Rotate(int degrees);
    void MakeSameWidth();
    void MakeSameHeight();
    void SpaceEvenlyHorizontal();
    void SpaceEvenlyVertical();
    void CenterHorizontally();
    void CenterVertically();
    void AlignSelection(int mode);
    void BringToFront();
    void SendToBack();

    // Property pane writes; id 0 is the page.
    bool SetElementProperty(int id, const wchar_t* name, const PropertyValue* value);
    bool SetElementFont(int id, const wchar_t* name, const LOGFONTW* font);

    // Drops from the icon panes: (x, y) in canvas coordinates, (w, h) in screen pixels.
    // The canvas takes what it is given.
    bool InsertImageAt(std::unique_ptr<gfx::Bitmap> picture, int x, int y, int w, int h);
    bool InsertIconAt(std::unique_ptr<gfx::GraphicsPath> outline, int x, int y, int w, int h);

    // Pointer helpers.
    bool HitTestHandles(const POINT* doc, DHitInfo* out, bool beginResize);
    DElement* HitTestElement(const POINT* doc) const;
    void ResetTool();
    void NotifySelectionChanged();
    void NotifyPropertiesChanged();
    // A step of a move or resize with the pointer (the listener's OnPropertiesDragged).
    void NotifyPropertiesDragged();
    // Ends a press-and-drag: no element is held for resizing and later moves and the
    // release change nothing. Everything that replaces or deletes elements calls it first.
    void EndDrag();

    // Undo history. The design is changed when the current snapshot is not the saved one.
    void PushUndo(int kind);
    void Undo();
    void Redo();
    bool IsChanged() const;

    // Painting helpers, in the order DrawContent calls them; g draws in canvas pixels.
    void DrawRulerCorner(gfx::Graphics* g);
    // The horizontal or the vertical ruler; gives the tick step in pixels.
    float DrawRuler(gfx::Graphics* g, bool vertical);
    void DrawPage(gfx::Graphics* g, float tx, float ty);
    void DrawAlignmentGuides(gfx::Graphics* g, float scale);
    // Calls line(x1, y1, x2, y2) for each alignment guide of the selection now, in page
    // pixels at scale.
    void ForEachGuide(float scale, const std::function<void(float, float, float, float)>& line) const;
    // The box (canvas pixels) the alignment guides of the selection now cover; empty for none.
    RECT GuidesBox(float scale) const;
    // Asks for the paint of a move step: the selection's pixels before and after it, the
    // guides then and now and the rulers, or the whole canvas when that is not known.
    void InvalidateMoveStep();
    // True when a part of the canvas this paint draws (canvas pixels) meets r.
    bool PaintMeets(const RECT& r) const;
    void DrawZoomSlider(gfx::Graphics* g);
    void DrawHorizontalScrollBar(gfx::Graphics* g);
    void DrawVerticalScrollBar(gfx::Graphics* g);

    // Screen pixels per 0.01 mm at the current zoom.
    float Scale() const;

    // ---- view state, read
    float Zoom() const { return zoom; }
    float FitZoom() const { return fitZoom; }
    int ZoomIndex() const { return zoomIndex; }
    // The element type the next press in the view creates (kTypeSelect: none).
    int Tool() const { return elementTool.Type(); }
    int DragMode() const { return drag.Mode(); }
    bool RulersVisible() const { return rulersVisible; }
    bool GridVisible() const { return gridVisible; }
    bool FormatPainterOn() const { return formatPainter.IsOn(); }
    const FormatPainterTool& FormatPainter() const { return formatPainter; }
    // The view area in canvas pixels and the page in view pixels, as last placed.
    const RECT& ViewRect() const { return viewRect; }
    const RECT& PageRect() const { return pageRect; }
    const RECT& HorizontalThumb() const { return hThumbRect; }
    const RECT& VerticalThumb() const { return vThumbRect; }
    // The page's unrounded extent in view pixels.
    float PageX0() const { return pageX0; }
    float PageX1() const { return pageX1; }
    float PageY0() const { return pageY0; }
    float PageY1() const { return pageY1; }

    // ---- view state, set
    // The next press in the view creates that element type; any drag ends.
    void SetTool(int type);
    void SetRulersVisible(bool shown) { rulersVisible = shown; }
    void SetGridVisible(bool shown) { gridVisible = shown; }
    // True: the properties listener hears of each step of a move or resize (as dragged) and
    // of its end (as changed); false: only of its end.
    void SetLiveDragNotify(bool live) { liveDragNotify = live; }
    // True: a paint with no drawing kept for its view (a first paint, a scroll, a zoom not
    // drawn ahead) draws the elements as usual and keeps their drawings in the idle time
    // after it (VisibleElementPainter::recordFreshViewsAhead).
    void SetRecordFreshViewsAhead(bool on) { elementPainter.recordFreshViewsAhead = on; }

    // ---- listeners (borrowed; null: not told)
    void SetCheckIndexListener(OnCheckIndexChangedListener* l) { checkIndexListener = l; }
    void SetSelectListener(OnSelectItemsChangedListener* l) { selectListener = l; }
    void SetZoomListener(OnZoomChangedListener* l) { zoomListener = l; }
    void SetResetListener(OnCanvasResetListener* l) { resetListener = l; }
    void SetPropertiesListener(OnPropetiesChangedListener* l) { propertiesListener = l; }
    void SetDataSourceListener(OnDataSourceChangedListener* l) { dataSourceListener = l; }
    void SetPainterEndedListener(OnFormatPainterEndedListener* l) { painterEndedListener = l; }

protected:
    // The view's own state. Tests reach it through testing/CanvasProbe.h.
    FormatPainterTool formatPainter;
    ElementTool elementTool;
    int pressedPart = kPartNone;
    RECT upArrowRect{};
    RECT downArrowRect{};
    RECT vTrackRect{};
    RECT leftArrowRect{};
    RECT rightArrowRect{};
    RECT hTrackRect{};
    RECT hThumbRect{};
    RECT vThumbRect{};
    RECT thumbAtPress{};
    POINT pressPoint{};
    int zoomIndexMin = 0;
    int zoomIndexMax = kZoomStepCount - 1;
    int zoomIndex = 10;
    int zoomIndexAtPress = 10;
    float zoomSteps[kZoomStepCount] = {1.0f / 32, 1.0f / 16, 1.0f / 12, 1.0f / 8, 1.0f / 7, 1.0f / 6, 1.0f / 5,
                                       1.0f / 4,  1.0f / 3,  1.0f / 2,  1,         2,         3,         4,
                                       5,         6,         7,         8,         12,        16,        32};
    RECT zoomSliderRect{};
    RECT zoomKnobRect{0, 0, 7, 12};
    int rulerSize = 18;
    bool offlineCatalogue = true;
    float fitZoom = 1.0f;
    float zoom = 1.0f;
    bool rulersVisible = true;
    bool gridVisible = false;
    bool liveDragNotify = true;
    SelectDragTool drag;
    POINT pointerInView{};
    // The parts of the canvas the paint under way draws, in canvas pixels.
    std::vector<RECT> paintParts_;
    // The guides' box in the last paint of the page.
    RECT paintedGuides_{};
    // A ruler's ticks and numbers, drawn again only when what they show changes.
    struct RulerKey {
        int width = 0, height = 0, dpi = 0;
        float zoom = 0;
        int origin = 0;
        bool operator==(const RulerKey&) const = default;
    };
    struct KeptRuler {
        RulerKey key;
        std::shared_ptr<gfx::Bitmap> base; // shared: the header only names the class
    };
    KeptRuler hRuler_, vRuler_;
    RECT viewRect{};
    RECT pageRect{};
    RECT vRulerRect{};
    RECT hRulerRect{};
    int nudgeX = 1;
    int nudgeY = 1;
    float pageX0 = 0;
    float pageX1 = 0;
    float pageY0 = 0;
    float pageY1 = 0;
    // Paints the elements and handles from drawings kept between paints.
    VisibleElementPainter elementPainter;
    OnCheckIndexChangedListener* checkIndexListener = nullptr;
    OnSelectItemsChangedListener* selectListener = nullptr;
    OnZoomChangedListener* zoomListener = nullptr;
    OnCanvasResetListener* resetListener = nullptr;
    OnPropetiesChangedListener* propertiesListener = nullptr;
    OnDataSourceChangedListener* dataSourceListener = nullptr;
    OnFormatPainterEndedListener* painterEndedListener = nullptr;
    bool defaultInvert = false;
    LOGFONTW defaultFont = DefaultFontDefault();
    int defaultHAlign = 0;
    int defaultVAlign = 0;
    DataItemNames dataItemNames;

private:
    // The design's history moves are the data-source listener's news.
    void OnDesignChanged(const Design& design, DesignChange change) override;

    std::unique_ptr<Design> ownDesign_;
    Design* design_ = nullptr;

    static LOGFONTW DefaultFontDefault();

    // The page's extent at zoom z in view pixels; never 0, NaN or infinite.
    float PageExtent(int32_t length, float z) const;
    // Where the page lies in the view at zoom z, the point at the view's centre kept.
    struct ZoomPlace {
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        RECT hThumb{}, vThumb{}, page{};
    };
    ZoomPlace PlaceAt(float z);
    // Plans the idle work after a paint, for the view that paint showed.
    void PlanZoomAhead();
    float aheadZoom_ = 0;
    RECT aheadPage_{}, aheadView_{};
    // The page extent from the origin at the current zoom, then a layout and repaint.
    void ResetPageExtent();
    void LayOutAndRepaint();
    // Restores the snapshot with that number when the history holds it.
    void RestoreSnapshot(int number);
    // Places the page on one axis for a view of viewLength and sets that axis' thumb.
    void PlaceAxis(float& p0, float& p1, int viewLength, const RECT& track, RECT& thumb, bool horizontal);
    bool SetPageProperty(const std::wstring& name, const PropertyValue& value);
    // Pointer handling in the view area; p in canvas coordinates.
    void PressInView(const POINT& p);
    void MoveInView(const POINT& p);
    void ReleaseDrag();
    void ApplyFormatPainter();
    void FinishBand();
};

// The cursor over a handle of the kind (DHitInfo kinds; -1 none).
host::Cursor ResizeCursor(int handleKind);

class UICanvas : public UIBaseCanvas {
public:
    explicit UICanvas(UIBaseManager* manager, Design* design = nullptr) : UIBaseCanvas(manager, design) {}
    ~UICanvas() override;

    // Copy puts the selection, as a label document image, on the clipboard; Paste adds what
    // the clipboard holds in that format as new elements, offset from the copied ones by
    // 2 mm in printer dots and selected. CanPaste never waits for the clipboard's owner: it
    // answers what the clipboard has learnt (no while that is unknown), and
    // RefreshPasteState only starts the asking, so the answer is there when the commands'
    // state is next read. The host calls it when its window is activated.
    bool Copy() override;
    bool Paste() override;
    bool CanPaste() override;
    void RefreshPasteState();
    bool InsertTable(const POINT* at) override;
    bool InsertLabel(bool multiline, const POINT* at) override;
    bool InsertImage(const POINT* at) override;
    bool InsertBarcode(const POINT* at) override;
    bool InsertBarcode2D(const POINT* at) override;
    bool EditPaper() override;
    bool EditLine(DLine* line) override;
    bool EditBox(DBox* box) override;
    bool EditEllipse(DEllipse* ellipse) override;
    bool EditDiamond(DDiamond* diamond) override;
    bool EditTable(DTable* table) override;
    bool EditMultiline(DLabelMultiline* text) override;
    bool EditLabel(DLabelSingleline* text) override;
    bool EditImage(DImage* image) override;
    bool EditBarcode(DBarcode* barcode) override;
    bool EditBarcode2D(DBarcode2D* code) override;
    bool EditPath(DPath* path) override;
    void SetResizeCursor(int handleKind) override;

    // Borrowed: its window owns the dialogs and the clipboard.
    void SetWindowManager(UIManager* windowManager) { manager = windowManager; }
    // Borrowed; none: the manager window's clipboard.
    void SetClipboard(CanvasClipboard* board) { clipboard = board; }
    // Borrowed; none: no dialog opens and inserts and edits do nothing.
    void SetDialogs(ElementDialogFactory* factory) { dialogs = factory; }
    // Borrowed; none: messages are not shown and questions are answered No.
    void SetPrompts(CanvasPrompts* answers) { prompts = answers; }

private:
    UIManager* manager = nullptr;
    CanvasClipboard* clipboard = nullptr;
    ElementDialogFactory* dialogs = nullptr;
    CanvasPrompts* prompts = nullptr;

    CanvasClipboard& Clipboard();
    bool InsertNew(std::unique_ptr<DElement> element);
    bool EditText(DLabel* text, bool multiline);
    void ShowMessage(const std::wstring& text);
    bool AskYesNo(const std::wstring& text);
    // Null when the file cannot be read or is not a picture the bitmap layer decodes.
    static std::unique_ptr<gfx::Bitmap> LoadPicture(const std::wstring& path);

    HostClipboard windowClipboard{nullptr};
};

} // namespace korvex
