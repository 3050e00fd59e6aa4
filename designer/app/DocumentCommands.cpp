#include "designer/app/DocumentCommands.h"

#include <functional>
#include <map>

#include "base/FileUtil.h"
#include "core/model/labelfile/LabelDocument.h"
#include "designer/app/CommandIds.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/ZVKLocalDoc.h"

namespace app {
namespace {

using korvex::UICanvas;

// A command on the canvas; it returns whether the design or its look changed.
using CanvasCommand = std::function<bool(UICanvas&, const ToolbarInputs&)>;

CanvasCommand Geometry(void (korvex::UIBaseCanvas::*op)()) {
    return [op](UICanvas& c, const ToolbarInputs&) {
        (c.*op)();
        return true;
    };
}

CanvasCommand Align(int mode) {
    return [mode](UICanvas& c, const ToolbarInputs&) {
        c.AlignSelection(mode);
        return true;
    };
}

CanvasCommand Rotate(int degrees) {
    return [degrees](UICanvas& c, const ToolbarInputs&) {
        c.Rotate(degrees);
        return true;
    };
}

CanvasCommand Tool(int code) {
    return [code](UICanvas& c, const ToolbarInputs&) {
        c.tool = code;
        c.dragMode = korvex::kDragNone;
        return true;
    };
}

CanvasCommand Zoom(int delta, bool absolute) {
    return [delta, absolute](UICanvas& c, const ToolbarInputs&) {
        c.SetZoomIndex(absolute ? delta : c.zoomIndex + delta);
        return true;
    };
}

CanvasCommand Toggle(bool (korvex::UIBaseCanvas::*op)()) {
    return [op](UICanvas& c, const ToolbarInputs&) { return (c.*op)(); };
}

const std::map<int, CanvasCommand>& CanvasCommands() {
    using B = korvex::UIBaseCanvas;
    static const std::map<int, CanvasCommand> commands = {
        {cmd::kUndo, Geometry(&B::Undo)},
        {cmd::kRedo, Geometry(&B::Redo)},
        {cmd::kCut, [](UICanvas& c, const ToolbarInputs&) { return c.Cut(); }},
        {cmd::kCopy,
         [](UICanvas& c, const ToolbarInputs&) {
             c.Copy();
             return false;
         }},
        {cmd::kPaste, [](UICanvas& c, const ToolbarInputs&) { return c.Paste(); }},
        {cmd::kDelete, [](UICanvas& c, const ToolbarInputs&) { return c.DeleteSelected() > 0; }},
        {cmd::kSelectAll,
         [](UICanvas& c, const ToolbarInputs&) {
             c.SelectAll();
             c.NotifySelectionChanged();
             return true;
         }},
        {cmd::kFormatPainter, [](UICanvas& c, const ToolbarInputs&) { return c.SetFormatPainter(!c.painterOn); }},
        {cmd::kRulers,
         [](UICanvas& c, const ToolbarInputs&) {
             c.rulersVisible = !c.rulersVisible;
             c.Layout();
             return true;
         }},
        {cmd::kGrid,
         [](UICanvas& c, const ToolbarInputs&) {
             c.gridVisible = !c.gridVisible;
             return true;
         }},
        {cmd::kZoomIn, Zoom(1, false)},
        {cmd::kZoomOut, Zoom(-1, false)},
        {cmd::kActualSize, Zoom(10, true)},
        {cmd::kAlignTop, Align(0)},
        {cmd::kAlignMiddle, Align(1)},
        {cmd::kAlignBottom, Align(2)},
        {cmd::kAlignLeft, Align(3)},
        {cmd::kAlignCenter, Align(4)},
        {cmd::kAlignRight, Align(5)},
        {cmd::kSameWidth, Geometry(&B::MakeSameWidth)},
        {cmd::kSameHeight, Geometry(&B::MakeSameHeight)},
        {cmd::kSpaceHorizontal, Geometry(&B::SpaceEvenlyHorizontal)},
        {cmd::kSpaceVertical, Geometry(&B::SpaceEvenlyVertical)},
        {cmd::kCenterHorizontal, Geometry(&B::CenterHorizontally)},
        {cmd::kCenterVertical, Geometry(&B::CenterVertically)},
        {cmd::kRotateLeft1, Rotate(-1)},
        {cmd::kRotateRight1, Rotate(1)},
        {cmd::kRotateLeft90, Rotate(-90)},
        {cmd::kRotateRight90, Rotate(90)},
        {cmd::kSendToBack, Geometry(&B::SendToBack)},
        {cmd::kBringToFront, Geometry(&B::BringToFront)},
        {cmd::kToolSelect, Tool(korvex::kTypeSelect)},
        {cmd::kToolLine, Tool(korvex::kTypeLine)},
        {cmd::kToolImage, Tool(korvex::kTypeImage)},
        {cmd::kToolSingleLine, Tool(korvex::kTypeSingleLineText)},
        {cmd::kToolMultiLine, Tool(korvex::kTypeMultiLineText)},
        {cmd::kToolEllipse, Tool(korvex::kTypeEllipse)},
        {cmd::kToolBox, Tool(korvex::kTypeBox)},
        {cmd::kToolTable, Tool(korvex::kTypeTable)},
        {cmd::kToolBarcode2D, Tool(korvex::kTypeBarcode2D)},
        {cmd::kToolBarcode, Tool(korvex::kTypeBarcode)},
        {cmd::kToolDiamond, Tool(korvex::kTypeDiamond)},
        // The drop-down itself only opens its menu.
        {cmd::kToolText, [](UICanvas&, const ToolbarInputs&) { return false; }},
        {cmd::kFontName,
         [](UICanvas& c, const ToolbarInputs& t) { return t.fontFace && c.SetFontName(t.fontFace->c_str()); }},
        {cmd::kFontSize,
         [](UICanvas& c, const ToolbarInputs& t) {
             const std::optional<int> size = ParseFontSizeBox(t.sizeText);
             return size && c.SetFontSize(*size);
         }},
        {cmd::kBold, Toggle(&B::ToggleBold)},
        {cmd::kItalic, Toggle(&B::ToggleItalic)},
        {cmd::kUnderline, Toggle(&B::ToggleUnderline)},
        {cmd::kInverse, Toggle(&B::ToggleInverse)},
        {cmd::kFontColour,
         [](UICanvas& c, const ToolbarInputs& t) {
             return c.SetFontColor(static_cast<korvex::COLORREF>(t.fontColour.value_or(0)));
         }},
        {cmd::kBackColour,
         [](UICanvas& c, const ToolbarInputs& t) {
             return c.SetTextBackColor(static_cast<korvex::COLORREF>(t.backColour.value_or(0xFFFFFF)));
         }},
        {cmd::kHAlignLeft, [](UICanvas& c, const ToolbarInputs&) { return c.SetHAlign(0); }},
        {cmd::kHAlignCenter, [](UICanvas& c, const ToolbarInputs&) { return c.SetHAlign(1); }},
        {cmd::kHAlignRight, [](UICanvas& c, const ToolbarInputs&) { return c.SetHAlign(2); }},
        {cmd::kVAlignTop, [](UICanvas& c, const ToolbarInputs&) { return c.SetVAlign(0); }},
        {cmd::kVAlignMiddle, [](UICanvas& c, const ToolbarInputs&) { return c.SetVAlign(1); }},
        {cmd::kVAlignBottom, [](UICanvas& c, const ToolbarInputs&) { return c.SetVAlign(2); }},
        {cmd::kLineColour,
         [](UICanvas& c, const ToolbarInputs& t) {
             return c.SetLineColor(static_cast<korvex::COLORREF>(t.lineColour.value_or(0)));
         }},
        {cmd::kFillColour,
         [](UICanvas& c, const ToolbarInputs& t) {
             return c.SetFillColor(static_cast<korvex::COLORREF>(t.fillColour.value_or(0xFFFFFF)));
         }},
        {cmd::kPenWidth,
         [](UICanvas& c, const ToolbarInputs& t) {
             const std::optional<int> thickness = PenIndexToThickness(t.penWidthIndex);
             return thickness && c.SetLineThickness(*thickness);
         }},
        {cmd::kPenStyle,
         [](UICanvas& c, const ToolbarInputs& t) {
             return t.penStyleIndex >= 0 && t.penStyleIndex <= 4 && c.SetLineStyle(t.penStyleIndex);
         }},
    };
    return commands;
}

} // namespace

bool IsDocumentCommand(int id) {
    return id == cmd::kSave || id == cmd::kSaveFile || id == cmd::kPrint || CanvasCommands().count(id) != 0;
}

bool RunDocumentCommand(int id, CZVKLocalDoc& doc, const ToolbarInputs& toolbar) {
    if (id == cmd::kSave || id == cmd::kSaveFile) {
        doc.Save();
        return true;
    }
    if (id == cmd::kPrint) {
        doc.Print();
        return true;
    }
    const auto& commands = CanvasCommands();
    const auto it = commands.find(id);
    if (it == commands.end()) return false;
    UICanvas& canvas = doc.Canvas();
    if (it->second(canvas, toolbar)) {
        doc.OnPropetiesChanged(&canvas);
        canvas.Invalidate();
    }
    return true;
}

std::optional<std::vector<uint8_t>> EncodeLabelCopy(CZVKLocalDoc& doc) {
    std::vector<uint8_t> bytes;
    if (!korvex::SaveLabelDocument(doc.Canvas().paper, doc.Canvas().elements, bytes)) return std::nullopt;
    return bytes;
}

bool WriteLabelCopy(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    return korvex::WriteFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace app
