// The canvas' window side: the clipboard exchange, the element dialogs and the cursors.

#include "core/ui/UICanvas.h"

#include "base/Rounding.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/ui/UIManager.h"

namespace korvex {

UICanvas::~UICanvas() = default;

CanvasClipboard& UICanvas::Clipboard() {
    if (clipboard != nullptr) return *clipboard;
    windowClipboard.window = manager != nullptr ? manager->window : nullptr;
    return windowClipboard;
}

bool UICanvas::Copy() {
    if (selection.empty()) return false;
    std::vector<uint8_t> bytes;
    if (SaveLabelDocument(paper, selection, bytes) != 1) return false;
    const bool put = Clipboard().PutBytes(kCanvasClipboardFormat, bytes);
    RefreshPasteState();
    return put;
}

bool UICanvas::Paste() {
    CanvasClipboard& board = Clipboard();
    if (!board.HasFormat(kCanvasClipboardFormat)) return false;
    const auto bytes = board.GetBytes(kCanvasClipboardFormat);
    if (!bytes) return false;
    // The reader checks the whole image before it makes an element and tells the user,
    // through the installed message handler, when the bytes are not a label.
    ElementMap pasted;
    if (LoadLabelDocument(*bytes, paper, pasted, false) != 1 || pasted.empty()) return false;

    selection.clear();
    for (auto& [id, e] : elements) e->selectOrder = 0;
    const int offset = RoundToInt(static_cast<float>(paper.dpi) / 25.4f * 20.0f);
    for (auto& [id, e] : pasted) {
        e->Offset(offset, offset);
        e->selectOrder = ++selectionCounter;
        selection[e->selectOrder] = e.get();
        elements[id] = std::move(e);
    }
    PushUndo(kUndoAdded);
    NotifySelectionChanged();
    Invalidate();
    return true;
}

bool UICanvas::CanPaste() {
    if (!pasteAvailable) RefreshPasteState();
    return *pasteAvailable;
}

void UICanvas::RefreshPasteState() { pasteAvailable = Clipboard().HasFormat(kCanvasClipboardFormat); }

bool UICanvas::InsertTable(const POINT*) { return false; }
bool UICanvas::InsertLabel(bool, const POINT*) { return false; }
bool UICanvas::InsertImage(const POINT*) { return false; }
bool UICanvas::InsertBarcode(const POINT*) { return false; }
bool UICanvas::InsertBarcode2D(const POINT*) { return false; }
bool UICanvas::EditPaper() { return false; }
bool UICanvas::EditLine(DLine*) { return false; }
bool UICanvas::EditBox(DBox*) { return false; }
bool UICanvas::EditEllipse(DEllipse*) { return false; }
bool UICanvas::EditDiamond(DDiamond*) { return false; }
bool UICanvas::EditTable(DTable*) { return false; }
bool UICanvas::EditMultiline(DLabelMultiline*) { return false; }
bool UICanvas::EditLabel(DLabelSingleline*) { return false; }
bool UICanvas::EditImage(DImage*) { return false; }
bool UICanvas::EditBarcode(DBarcode*) { return false; }
bool UICanvas::EditBarcode2D(DBarcode2D*) { return false; }
bool UICanvas::EditPath(DPath*) { return false; }

void UICanvas::SetResizeCursor(int handleKind) {
    if (manager == nullptr || manager->window == nullptr) return;
    host::Cursor cursor = host::Cursor::Arrow;
    switch (handleKind) {
    case kHandleTopLeft:
    case kHandleBottomRight: cursor = host::Cursor::SizeNWSE; break;
    case kHandleTop:
    case kHandleBottom:
    case kHandleRowBorder: cursor = host::Cursor::SizeNS; break;
    case kHandleTopRight:
    case kHandleBottomLeft: cursor = host::Cursor::SizeNESW; break;
    case kHandleRight:
    case kHandleLeft:
    case kHandleColumnBorder: cursor = host::Cursor::SizeWE; break;
    case kHandleLineEnd: cursor = host::Cursor::SizeAll; break;
    default: break;
    }
    manager->window->SetCursor(cursor);
}

} // namespace korvex
