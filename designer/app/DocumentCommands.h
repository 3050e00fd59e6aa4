#pragma once
// The handlers of the commands on the active label: each runs one operation of the
// document or its canvas, with the values the formatting toolbar shows. The command
// table's rows are made of them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/ui/UICanvas.h"
#include "designer/app/CommandCall.h"

namespace app {

class CZVKLocalDoc;

// An operation on the canvas; it returns whether the design or its look changed.
using CanvasCommand = std::function<bool(korvex::UICanvas&, const ToolbarInputs&)>;

namespace label {
// Runs a canvas operation on the active label; a change refreshes the panes and the view.
CommandRun OnCanvas(CanvasCommand command);
// Runs a document operation on the active label.
CommandRun OnDocument(std::function<void(CZVKLocalDoc&)> operation);

// An operation of the canvas without arguments, which always changes the design.
CanvasCommand Always(void (korvex::UIBaseCanvas::*op)());
// One that says itself whether it changed anything.
CanvasCommand Changes(bool (korvex::UIBaseCanvas::*op)());
CanvasCommand Align(int mode);
CanvasCommand Rotate(int degrees);
CanvasCommand Tool(int type);
CanvasCommand Zoom(int step);
CanvasCommand ZoomTo(int index);
CanvasCommand HAlign(int align);
CanvasCommand VAlign(int align);
// A colour from the toolbar's button, or the fallback when the frame has none.
CanvasCommand Colour(bool (korvex::UIBaseCanvas::*op)(korvex::COLORREF), std::optional<int32_t> ToolbarInputs::*button,
                     int32_t fallback);

bool Cut(korvex::UICanvas& c, const ToolbarInputs&);
bool Copy(korvex::UICanvas& c, const ToolbarInputs&);
bool Paste(korvex::UICanvas& c, const ToolbarInputs&);
bool Delete(korvex::UICanvas& c, const ToolbarInputs&);
bool SelectAll(korvex::UICanvas& c, const ToolbarInputs&);
bool FormatPainter(korvex::UICanvas& c, const ToolbarInputs&);
bool Rulers(korvex::UICanvas& c, const ToolbarInputs&);
bool Grid(korvex::UICanvas& c, const ToolbarInputs&);
bool FontName(korvex::UICanvas& c, const ToolbarInputs& t);
bool FontSize(korvex::UICanvas& c, const ToolbarInputs& t);
bool PenWidth(korvex::UICanvas& c, const ToolbarInputs& t);
bool PenStyle(korvex::UICanvas& c, const ToolbarInputs& t);

// A new element of the type at a quarter of the page from its top left corner, without
// the pointer: a text, barcode, 2D code, table or picture as its insert command makes it,
// or a line, box, ellipse or diamond a quarter of the page wide and high.
CanvasCommand InsertAtQuarter(int type);
} // namespace label

// Whether id is a command of the active document.
bool IsDocumentCommand(int id);

// Runs id on doc; false when id is no document command.
bool RunDocumentCommand(int id, CZVKLocalDoc& doc, const ToolbarInputs& toolbar);

// Save As writes a copy: the document keeps its own path, title and saved state.
inline constexpr const wchar_t* kCopyEncodeFailed = L"标签QZF编码失败！";
inline constexpr const wchar_t* kCopyWriteFailed = L"保存出错";
// The label's file bytes; nothing when they cannot be encoded.
std::optional<std::vector<uint8_t>> EncodeLabelCopy(CZVKLocalDoc& doc);
// Writes the bytes through a temporary file beside path, renamed over it; false on failure
// (then path is as it was).
bool WriteLabelCopy(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace app
