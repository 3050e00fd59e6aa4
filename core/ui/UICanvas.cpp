// The canvas' window side: the clipboard exchange, the element dialogs and the cursors.

#include "core/ui/UICanvas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "base/FileUtil.h"
#include "base/Rounding.h"
#include "core/model/elements/Barcode.h"
#include "core/model/elements/Barcode2D.h"
#include "core/model/elements/Box.h"
#include "core/model/elements/Diamond.h"
#include "core/model/elements/Ellipse.h"
#include "core/model/elements/Image.h"
#include "core/model/elements/LabelMultiline.h"
#include "core/model/elements/LabelSingleline.h"
#include "core/model/elements/Line.h"
#include "core/model/elements/Path.h"
#include "core/model/elements/Table.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/ui/UIManager.h"
#include "platform/graphics/Bitmap.h"

namespace korvex {

UICanvas::~UICanvas() = default;

// An injected clipboard takes precedence; otherwise the window clipboard is bound again to the
// manager's current window on every call, so a replaced window is picked up, and it gets a null
// window when there is no manager.
CanvasClipboard& UICanvas::Clipboard() {
    if (clipboard != nullptr) return *clipboard;
    windowClipboard.window = manager != nullptr ? manager->window : nullptr;
    return windowClipboard;
}

// An empty selection returns false before anything is written, so the clipboard keeps its old
// contents. Only a save result of exactly 1 counts as success.
bool UICanvas::Copy() {
    if (GetDesign().Selection().empty()) return false;
    std::vector<uint8_t> bytes;
    if (SaveLabelDocument(GetDesign().Paper(), GetDesign().Selection(), bytes) != 1) return false;
    return Clipboard().PutBytes(kCanvasClipboardFormat, bytes);
}

// Any drag in progress is ended first, because the selection is about to be replaced.
bool UICanvas::Paste() {
    EndDrag();
    CanvasClipboard& board = Clipboard();
    if (!board.HasFormat(kCanvasClipboardFormat)) return false;
    const auto bytes = board.GetBytes(kCanvasClipboardFormat);
    if (!bytes) return false;
    // The reader checks the whole image before it makes an element and tells the user,
    // through the installed message handler, when the bytes are not a label.
    ElementMap pasted;
    // A failed read or a document with no elements returns false before anything is deselected, so
    // the design and its selection stay as they were.
    if (LoadLabelDocument(*bytes, *GetDesign().ElementPage(), pasted, false) != 1 || pasted.empty()) return false;

    // All elements from one paste end up as the only selection.
    GetDesign().DeselectAll();
    // The shift is 20 times dpi/25.4, rounded, so pasted copies do not sit exactly on their
    // originals. For example, 300 dpi gives 236.22, which rounds to 236, and 203 dpi gives 159.84,
    // which rounds to 160.
    const int offset = RoundToInt(static_cast<float>(GetDesign().Paper().dpi) / 25.4f * 20.0f);
    for (auto& [id, e] : pasted) {
        // Each element is moved before Insert, so it never appears at its copied position. Each
        // inserted element is then added to the selection.
        e->Offset(offset, offset);
        GetDesign().Select(GetDesign().Insert(std::move(e)));
    }
    // One undo record covers the whole pasted set, however many elements it held.
    PushUndo(kUndoAdded);
    NotifySelectionChanged();
    Invalidate();
    return true;
}

// Offers gives an optional. value_or(false) treats an unknown answer the same as an absent format.
bool UICanvas::CanPaste() { return Clipboard().Offers(kCanvasClipboardFormat).value_or(false); }

// The answer is discarded, so only what Offers does as a side effect matters here.
void UICanvas::RefreshPasteState() { Clipboard().Offers(kCanvasClipboardFormat); }

// ---- inserts: each new element is added, selected and recorded

bool UICanvas::InsertNew(std::unique_ptr<DElement> element) {
    // The element is handed over and the canvas's own pointer is empty afterwards. The result is
    // always true, so failures are reported by the callers before they get here.
    AddElement(std::move(element));
    NotifySelectionChanged();
    return true;
}

// The click point is not used, and no undo entry is made when the dialog is cancelled.
bool UICanvas::InsertTable(const POINT*) {
    if (dialogs == nullptr) return false;
    // The paper size is passed so the dialog can offer table sizes relative to the page.
    const auto r = dialogs->NewTable(GetDesign().Paper().width, GetDesign().Paper().height);
    if (!r) return false;
    // A new table starts at 1 mm, 1 mm wherever the click was.
    const POINT origin{100, 100};
    auto table = std::make_unique<DTable>(GetDesign().ElementPage(), &origin, r->rows, r->columns, r->columnWidth,
                                          r->rowHeight, r->thickness, r->lineColour, r->fillColour, r->lineStyle);
    // Angle is not a constructor argument, so it is set once the table exists.
    table->angle = r->angle;
    return InsertNew(std::move(table));
}

namespace {

// Shared by InsertLabel and EditText. It turns each dialog bool into the 0/1 byte the element
// stores and copies the data source, colours and angle without comparing them.
void WriteText(DLabel& text, const TextDialogResult& r) {
    text.printable = r.printable ? 1 : 0;
    text.templateFlag = r.formatString ? 1 : 0;
    text.invert = r.invert ? 1 : 0;
    text.areaInvert = r.areaInvert ? 1 : 0;
    text.dataField = r.dataSource;
    text.fontColour = r.fontColour;
    text.backColour = r.backColour;
    text.angle = r.angle;
}

// Moves the bitmap out of the caller's pointer into a SharedPicture, so the caller's pointer must
// not be used afterwards.
SharedPicture Share(std::unique_ptr<gfx::Bitmap>& picture) { return SharedPicture(std::move(picture)); }

} // namespace

bool UICanvas::InsertLabel(bool multiline, const POINT* at) {
    if (dialogs == nullptr || at == nullptr) return false;
    // Both a cancelled dialog and a missing click point return false without creating an element.
    const auto r = dialogs->NewText(multiline, dataItemNames);
    if (!r) return false;
    std::unique_ptr<DLabel> text;
    if (multiline) {
        text = std::make_unique<DLabelMultiline>(GetDesign().ElementPage());
    } else {
        text = std::make_unique<DLabelSingleline>(GetDesign().ElementPage());
    }
    WriteText(*text, *r);
    text->autoSize = r->autoSize ? 1 : 0;
    text->font = r->font;
    text->hAlign = r->hAlign;
    text->vAlign = r->vAlign;
    // Content and template text start out equal for a new label.
    text->content = r->content;
    text->templateText = r->content;
    text->x = at->x;
    text->y = at->y;
    // Layout runs only after the font, alignment, content and position are all set, because it
    // depends on them.
    text->Layout(true);
    return InsertNew(std::move(text));
}

bool UICanvas::InsertImage(const POINT* at) {
    if (dialogs == nullptr || at == nullptr) return false;
    // A cancelled file choice returns quietly. The message is shown only when the chosen file
    // cannot be read or decoded.
    const auto path = dialogs->ChoosePictureFile();
    if (!path) return false;
    std::unique_ptr<gfx::Bitmap> picture = LoadPicture(*path);
    if (!picture) {
        ShowMessage(kPictureLoadFailedMessage);
        return false;
    }
    // The pixel dimensions of the picture are converted by SizeToDocument before they become the
    // element's width and height.
    POINT size{picture->GetWidth(), picture->GetHeight()};
    SizeToDocument(&size);
    auto image = std::make_unique<DImage>(GetDesign().ElementPage(), at);
    image->width = size.x;
    image->height = size.y;
    image->bitmap = Share(picture);
    // The design is given its own reference to the shared bitmap, alongside the element's.
    GetDesign().KeepPicture(image->bitmap);
    return InsertNew(std::move(image));
}

bool UICanvas::InsertBarcode(const POINT* at) {
    if (dialogs == nullptr || at == nullptr) return false;
    const auto r = dialogs->NewBarcode(dataItemNames, GetDesign().Paper().dpi);
    // A barcode with empty content is refused, so no element is created.
    if (!r || r->content.empty()) return false;
    auto barcode = std::make_unique<DBarcode>(GetDesign().ElementPage());
    // Each slot of options maps to one flag here, and EditBarcode reads the same slots. Index 0 is
    // printable, 2 shows text, 3 puts text above, 4 is the automatic check digit, 5 includes it, 6
    // selects the custom font and 7 prints as a graphic.
    barcode->barcodePrintable = r->options[0];
    barcode->reserved = r->options[1];
    barcode->showText = r->options[2];
    barcode->textAbove = r->options[3];
    barcode->autoCheckDigit = r->options[4];
    barcode->includeCheckDigit = r->options[5];
    barcode->customFont = r->options[6];
    barcode->printAsGraphic = r->options[7];
    barcode->x = at->x;
    barcode->y = at->y;
    barcode->narrowWidth = r->narrowWidth;
    barcode->barHeight = r->symbolHeight;
    barcode->angle = r->angle;
    barcode->textAlign = r->textAlign;
    barcode->ratio = r->ratio;
    barcode->symbology = r->symbology;
    barcode->dataField = r->dataSource;
    barcode->content = r->content;
    barcode->templateText = r->content;
    barcode->font = r->font;
    // Encode runs only after every field is set, because the encoded symbol depends on symbology,
    // content and sizes.
    barcode->Encode();
    return InsertNew(std::move(barcode));
}

bool UICanvas::InsertBarcode2D(const POINT* at) {
    if (dialogs == nullptr || at == nullptr) return false;
    auto r = dialogs->NewBarcode2D(dataItemNames);
    if (!r || r->content.empty()) return false;
    auto code = std::make_unique<DBarcode2D>(GetDesign().ElementPage());
    code->printable = r->printable ? 1 : 0;
    code->templateFlag = r->formatString ? 1 : 0;
    code->printAsGraphic = r->printAsImage ? 1 : 0;
    code->x = at->x;
    code->y = at->y;
    code->angle = r->angle;
    code->dataField = r->dataSource;
    // The logo is optional. Without one, the element's logo is left as constructed.
    if (r->logo) {
        code->logo = Share(r->logo);
        GetDesign().KeepPicture(code->logo);
    }
    // SetParameters is called last, after position, flags and logo are in place.
    code->SetParameters(r->content.c_str(), r->symbology.c_str(), r->xFactor, r->yFactor, r->version, r->mask,
                        r->level, r->autoExtent);
    return InsertNew(std::move(code));
}

bool UICanvas::EditPaper() {
    if (dialogs == nullptr) return false;
    const auto r = dialogs->EditPaper(offlineCatalogue, GetDesign().Paper());
    if (!r) return false;
    const DPaper& p = r->page;
    // An unchanged resolution is applied without asking.
    if (p.dpi == GetDesign().Paper().dpi) {
        UpdatePaper(p);
        return true;
    }
    // When the resolution changes, the user must confirm. Declining returns false and leaves the
    // paper untouched.
    if (!AskYesNo(kDpiChangeQuestion)) return false;
    UpdatePaperAndDpi(p);
    return true;
}

// ---- edits: the values go into the element; the caller records the change

bool UICanvas::EditLine(DLine* line) {
    if (dialogs == nullptr || line == nullptr) return false;
    // The dialog receives the element itself for its starting values. Nothing is written when it
    // is cancelled.
    const auto r = dialogs->EditLine(*line);
    if (!r) return false;
    line->thickness = r->thickness;
    line->colour = r->colour;
    line->lineStyle = r->lineStyle;
    return true;
}

bool UICanvas::EditBox(DBox* box) {
    if (dialogs == nullptr || box == nullptr) return false;
    const auto r = dialogs->EditBox(*box);
    if (!r) return false;
    box->angle = r->angle;
    box->thickness = r->thickness;
    box->borderColour = r->borderColour;
    box->fillColour = r->fillColour;
    box->lineStyle = r->lineStyle;
    // The largest allowed radius is half the shorter side. The max with 0 keeps the upper bound
    // from going below the lower one, which std::clamp requires. For example, a 40 by 30 box
    // allows at most 15, so a request of 20 becomes 15 and a request of -3 becomes 0.
    const int32_t largest = std::max(0, std::min(box->width, box->height) / 2);
    const int32_t radius = std::clamp(r->cornerRadius, 0, largest);
    if (radius != box->cornerRadius) box->cornerRadius = radius;
    return true;
}

namespace {

// Shared by EditEllipse and EditDiamond, whose dialogs return the same result type. Any shape with
// these five members fits.
template <class Shape>
void WriteOutline(Shape& shape, const ShapeDialogResult& r) {
    shape.angle = r.angle;
    shape.thickness = r.thickness;
    shape.borderColour = r.borderColour;
    shape.fillColour = r.fillColour;
    shape.lineStyle = r.lineStyle;
}

} // namespace

bool UICanvas::EditEllipse(DEllipse* ellipse) {
    if (dialogs == nullptr || ellipse == nullptr) return false;
    const auto r = dialogs->EditEllipse(*ellipse);
    if (!r) return false;
    WriteOutline(*ellipse, *r);
    return true;
}

bool UICanvas::EditDiamond(DDiamond* diamond) {
    if (dialogs == nullptr || diamond == nullptr) return false;
    const auto r = dialogs->EditDiamond(*diamond);
    if (!r) return false;
    WriteOutline(*diamond, *r);
    return true;
}

bool UICanvas::EditTable(DTable* table) {
    if (dialogs == nullptr || table == nullptr) return false;
    const auto r = dialogs->EditTable(*table);
    if (!r) return false;
    table->angle = r->angle;
    table->thickness = r->thickness;
    table->colour = r->colour;
    table->fillColour = r->fillColour;
    table->lineStyle = r->lineStyle;
    // With sameCellSize set, every column and every row gets the one size. A value of zero or less
    // leaves that direction's sizes unchanged.
    if (r->sameCellSize) {
        if (r->cellWidth > 0) std::fill(table->columnWidths.begin(), table->columnWidths.end(), r->cellWidth);
        if (r->cellHeight > 0) std::fill(table->rowHeights.begin(), table->rowHeights.end(), r->cellHeight);
    }
    return true;
}

bool UICanvas::EditText(DLabel* text, bool multiline) {
    if (dialogs == nullptr || text == nullptr) return false;
    const auto r = dialogs->EditText(multiline, dataItemNames, *text);
    if (!r) return false;
    // Neither a name nor a content: the text would vanish, so it is left as it was.
    if (text->dataField.empty() && r->content.empty()) return false;
    // The common fields are always written, while the fields below are compared one by one so that
    // layout runs only when something that affects it has changed.
    WriteText(*text, *r);
    bool changed = false;
    const uint8_t autoSize = r->autoSize ? 1 : 0;
    if (text->autoSize != autoSize) {
        text->autoSize = autoSize;
        changed = true;
    }
    if (text->hAlign != r->hAlign) {
        text->hAlign = r->hAlign;
        // Horizontal alignment calls for a new layout only when the size is fixed.
        changed |= autoSize == 0;
    }
    if (text->vAlign != r->vAlign) {
        text->vAlign = r->vAlign;
        // Vertical alignment calls for a new layout only for a multiline text with a fixed size.
        changed |= multiline && autoSize == 0;
    }
    if (!(text->font == r->font)) {
        text->font = r->font;
        changed = true;
    }
    if (text->content != r->content) {
        text->content = r->content;
        changed = true;
    }
    // A single-line text is always laid out with the argument true. A multiline text passes the
    // dialog's auto-size choice.
    if (changed) text->Layout(multiline ? r->autoSize : true);
    return true;
}

bool UICanvas::EditMultiline(DLabelMultiline* text) { return EditText(text, true); }

bool UICanvas::EditLabel(DLabelSingleline* text) { return EditText(text, false); }

bool UICanvas::EditImage(DImage* image) {
    if (dialogs == nullptr || image == nullptr) return false;
    auto r = dialogs->EditImage(dataItemNames, *image);
    if (!r) return false;
    image->dataField = r->dataSource;
    image->angle = r->angle;
    // Only a newly chosen picture replaces the bitmap and resets the size to that picture's
    // dimensions. Otherwise the image keeps its current bitmap and size.
    if (r->picture) {
        POINT size{r->picture->GetWidth(), r->picture->GetHeight()};
        SizeToDocument(&size);
        image->width = size.x;
        image->height = size.y;
        image->bitmap = Share(r->picture);
        GetDesign().KeepPicture(image->bitmap);
    }
    return true;
}

bool UICanvas::EditBarcode(DBarcode* barcode) {
    if (dialogs == nullptr || barcode == nullptr) return false;
    const auto r = dialogs->EditBarcode(dataItemNames, *barcode);
    // Empty content is refused before any field changes. The option slots have the same meaning as
    // in InsertBarcode, with most of them passed to SetParameters as bools.
    if (!r || r->content.empty()) return false;
    barcode->barcodePrintable = r->options[0];
    barcode->reserved = r->options[1];
    barcode->printAsGraphic = r->options[7];
    barcode->angle = r->angle;
    barcode->dataField = r->dataSource;
    barcode->templateText = r->content;
    barcode->SetParameters(r->content.c_str(), r->symbology.c_str(), r->narrowWidth, r->symbolHeight, r->textAlign,
                           r->ratio, r->options[4] != 0, r->options[2] != 0, r->options[3] != 0, r->options[5] != 0,
                           r->options[6] != 0, &r->font);
    return true;
}

bool UICanvas::EditBarcode2D(DBarcode2D* code) {
    if (dialogs == nullptr || code == nullptr) return false;
    auto r = dialogs->EditBarcode2D(dataItemNames, *code);
    if (!r) return false;
    code->printable = r->printable ? 1 : 0;
    code->templateFlag = r->formatString ? 1 : 0;
    code->printAsGraphic = r->printAsImage ? 1 : 0;
    code->angle = r->angle;
    code->dataField = r->dataSource;
    // A logo is set only when the dialog returns one, so an existing logo stays when none is
    // chosen.
    if (r->logo) {
        code->logo = Share(r->logo);
        GetDesign().KeepPicture(code->logo);
    }
    code->SetParameters(r->content.c_str(), r->symbology.c_str(), r->xFactor, r->yFactor, r->version, r->mask,
                        r->level, r->autoExtent);
    return true;
}

bool UICanvas::EditPath(DPath* path) {
    if (dialogs == nullptr || path == nullptr) return false;
    const auto r = dialogs->EditPath(*path);
    if (!r) return false;
    path->angle = r->angle;
    path->fillColour = r->fillColour;
    path->backColour = r->backColour;
    return true;
}

// ---- messages and pictures

void UICanvas::ShowMessage(const std::wstring& text) {
    // Without a prompt handler the message is silently dropped.
    if (prompts != nullptr) prompts->ShowMessage(text);
}

// Without a prompt handler the answer is no, so a question such as the resolution change is
// declined.
bool UICanvas::AskYesNo(const std::wstring& text) { return prompts != nullptr && prompts->AskYesNo(text); }

std::unique_ptr<gfx::Bitmap> UICanvas::LoadPicture(const std::wstring& path) {
    // The path is opened in binary mode and the whole file is read into memory before decoding.
    std::ifstream in(WideToPath(path), std::ios::binary);
    if (!in) return nullptr;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bad() catches a read error. The end of the file is reached normally while reading, so eof is
    // not an error here.
    if (in.bad()) return nullptr;
    // kMaxPixels is passed as a pixel limit to the decoder. A missing result and any status other
    // than Ok are both returned as null.
    auto picture = gfx::Bitmap::FromMemory(bytes.data(), bytes.size(), gfx::Bitmap::kMaxPixels);
    if (!picture || picture->GetLastStatus() != gfx::Ok) return nullptr;
    return picture;
}

// Opposite corners share a diagonal cursor, while top, bottom and row borders share a vertical
// one. Left, right and column borders share a horizontal one, a line end gets the four-way cursor,
// and any other kind gets the arrow.
host::Cursor ResizeCursor(int handleKind) {
    switch (handleKind) {
    case kHandleTopLeft:
    case kHandleBottomRight: return host::Cursor::SizeNWSE;
    case kHandleTop:
    case kHandleBottom:
    case kHandleRowBorder: return host::Cursor::SizeNS;
    case kHandleTopRight:
    case kHandleBottomLeft: return host::Cursor::SizeNESW;
    case kHandleRight:
    case kHandleLeft:
    case kHandleColumnBorder: return host::Cursor::SizeWE;
    case kHandleLineEnd: return host::Cursor::SizeAll;
    default: return host::Cursor::Arrow;
    }
}

void UICanvas::SetResizeCursor(int handleKind) {
    // Without a manager or a window there is nothing to set the cursor on, so the call does
    // nothing.
    if (manager == nullptr || manager->window == nullptr) return;
    manager->window->SetCursor(ResizeCursor(handleKind));
}

} // namespace korvex
