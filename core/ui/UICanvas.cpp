// The canvas' window side. The clipboard exchange and the element dialogs are not wired
// here yet: each of them reports that nothing happened.

#include "core/ui/UICanvas.h"

#include "core/ui/UIManager.h"

namespace korvex {

UICanvas::~UICanvas() = default;

bool UICanvas::Copy() { return false; }
bool UICanvas::Paste() { return false; }
bool UICanvas::CanPaste() { return false; }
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
