/*
 * Builds the command table's run functions. Small factories turn canvas member pointers, fixed
 * arguments or toolbar values into CanvasCommand callables, and OnCanvas wraps one to run on the
 * active document's canvas. The returned bool is the contract throughout: true asks for the panes
 * and the view to be refreshed, false means nothing changed or the canvas already told its
 * listeners. RunDocumentCommand looks a command id up and runs it with the current toolbar values,
 * and the last two helpers encode and write a Save As copy.
 */
#include "designer/app/DocumentCommands.h"

#include "base/FileUtil.h"
#include "core/model/elements/ElementCopy.h"
#include "core/model/labelfile/LabelDocument.h"
#include "designer/app/CommandTable.h"
#include "designer/app/ToolbarValues.h"
#include "designer/app/ZVKLocalDoc.h"

namespace app {
namespace label {

using korvex::UIBaseCanvas;
using korvex::UICanvas;

CommandRun OnCanvas(CanvasCommand command) {
    // The command is moved into the closure, so the table row owns it. The call's document pointer
    // must be non-null.
    return [command = std::move(command)](CommandCall& call) {
        CZVKLocalDoc& doc = *call.document;
        UICanvas& canvas = doc.Canvas();
        if (command(canvas, call.toolbar)) {
            // Both steps run only after a reported change, so a no-op command neither refreshes
            // the panes nor repaints.
            doc.OnPropetiesChanged(&canvas);
            canvas.Invalidate();
        }
    };
}

CommandRun OnDocument(std::function<void(CZVKLocalDoc&)> operation) {
    return [operation = std::move(operation)](CommandCall& call) { operation(*call.document); };
}

CanvasCommand Always(void (UIBaseCanvas::*op)()) {
    return [op](UICanvas& c, const ToolbarInputs&) {
        (c.*op)();
        return true;
    };
}

CanvasCommand Changes(bool (UIBaseCanvas::*op)()) {
    return [op](UICanvas& c, const ToolbarInputs&) { return (c.*op)(); };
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

CanvasCommand Tool(int type) {
    return [type](UICanvas& c, const ToolbarInputs&) {
        c.SetTool(type);
        return true;
    };
}

CanvasCommand Zoom(int step) {
    return [step](UICanvas& c, const ToolbarInputs&) {
        // Relative to the current index: from index 10, a step of 1 asks for 11.
        c.SetZoomIndex(c.ZoomIndex() + step);
        return true;
    };
}

CanvasCommand ZoomTo(int index) {
    return [index](UICanvas& c, const ToolbarInputs&) {
        c.SetZoomIndex(index);
        return true;
    };
}

CanvasCommand HAlign(int align) {
    return [align](UICanvas& c, const ToolbarInputs&) { return c.SetHAlign(align); };
}

CanvasCommand VAlign(int align) {
    return [align](UICanvas& c, const ToolbarInputs&) { return c.SetVAlign(align); };
}

CanvasCommand Colour(bool (UIBaseCanvas::*op)(korvex::COLORREF), std::optional<int32_t> ToolbarInputs::*button,
                     int32_t fallback) {
    return [op, button, fallback](UICanvas& c, const ToolbarInputs& t) {
        // button points at one optional field of ToolbarInputs. When the frame supplied no value,
        // fallback is used, cast to a COLORREF like a supplied one.
        return (c.*op)(static_cast<korvex::COLORREF>((t.*button).value_or(fallback)));
    };
}

// The paste state is asked again after the clipboard changed.
bool Cut(UICanvas& c, const ToolbarInputs&) {
    const bool changed = c.Cut();
    c.RefreshPasteState();
    return changed;
}

bool Copy(UICanvas& c, const ToolbarInputs&) {
    c.Copy();
    // Copy leaves the design as it was, so it reports no change and OnCanvas neither refreshes nor
    // repaints.
    c.RefreshPasteState();
    return false;
}

bool Paste(UICanvas& c, const ToolbarInputs&) { return c.Paste(); }
// A change only when at least one element was removed.
bool Delete(UICanvas& c, const ToolbarInputs&) { return c.DeleteSelected() > 0; }

bool SelectAll(UICanvas& c, const ToolbarInputs&) {
    c.SelectAll();
    // SelectAll alone does not notify; listeners learn of the new selection here.
    c.NotifySelectionChanged();
    return true;
}

// Toggles the painter; the canvas reports whether its state changed.
bool FormatPainter(UICanvas& c, const ToolbarInputs&) { return c.SetFormatPainter(!c.FormatPainterOn()); }

bool Rulers(UICanvas& c, const ToolbarInputs&) {
    c.SetRulersVisible(!c.RulersVisible());
    // Rulers take room in the canvas, so it is laid out again. The grid below needs no layout.
    c.Layout();
    return true;
}

bool Grid(UICanvas& c, const ToolbarInputs&) {
    c.SetGridVisible(!c.GridVisible());
    return true;
}

// With no face in the toolbar there is no change, and the canvas is not called.
bool FontName(UICanvas& c, const ToolbarInputs& t) { return t.fontFace && c.SetFontName(t.fontFace->c_str()); }

bool FontSize(UICanvas& c, const ToolbarInputs& t) {
    // An unparsable size box yields nullopt, and nothing is set.
    const std::optional<int> size = ParseFontSizeBox(t.sizeText);
    return size && c.SetFontSize(*size);
}

bool PenWidth(UICanvas& c, const ToolbarInputs& t) {
    const std::optional<int> thickness = PenIndexToThickness(t.penWidthIndex);
    return thickness && c.SetLineThickness(*thickness);
}

bool PenStyle(UICanvas& c, const ToolbarInputs& t) {
    // Only style indexes 0 to 4 reach the canvas; any other index is no change.
    return t.penStyleIndex >= 0 && t.penStyleIndex <= 4 && c.SetLineStyle(t.penStyleIndex);
}

namespace {

std::unique_ptr<korvex::DElement> QuarterShape(int type, korvex::DPaper* paper) {
    // The shape spans from a quarter to a half of the page in each direction: on a 4000 x 2000
    // page, a = (1000, 500) and b = (2000, 1000).
    const korvex::POINT a{paper->width / 4, paper->height / 4};
    const korvex::POINT b{a.x + paper->width / 4, a.y + paper->height / 4};
    return korvex::NewDraggedElement(korvex::ElementType(type), paper, &a, &b);
}

} // namespace

// The inserted element is selected and the canvas tells its listeners itself.
CanvasCommand InsertAtQuarter(int type) {
    return [type](UICanvas& c, const ToolbarInputs&) {
        // The same quarter point is the position handed to the kinds placed through a dialog.
        const korvex::POINT at{c.GetDesign().Paper().width / 4, c.GetDesign().Paper().height / 4};
        if (korvex::KindOfCode(type).placement == korvex::Placement::kDialog) {
            c.InsertThroughDialog(korvex::ElementType(type), &at);
            // The dialog path does the insertion itself, so OnCanvas has nothing to refresh.
            return false;
        }
        std::unique_ptr<korvex::DElement> shape = QuarterShape(type, c.GetDesign().ElementPage());
        // No element was made for this type, so nothing is added.
        if (!shape) return false;
        c.AddElement(std::move(shape));
        c.NotifySelectionChanged();
        c.Invalidate();
        return false;
    };
}

} // namespace label

bool IsDocumentCommand(int id) {
    const CommandInfo* c = FindCommand(id);
    // Needs a table row, the document handler and a non-empty run function, so RunDocumentCommand
    // never calls an empty std::function.
    return c != nullptr && c->handler == CommandHandler::kDocument && c->run;
}

bool RunDocumentCommand(int id, CZVKLocalDoc& doc, const ToolbarInputs& toolbar) {
    if (!IsDocumentCommand(id)) return false;
    // The second member stays null; the handlers in this file read only the document and the
    // toolbar.
    CommandCall call{&doc, nullptr, toolbar};
    FindCommand(id)->run(call);
    return true;
}

std::optional<std::vector<uint8_t>> EncodeLabelCopy(CZVKLocalDoc& doc) {
    std::vector<uint8_t> bytes;
    if (!korvex::SaveLabelDocument(doc.Canvas().GetDesign().Paper(), doc.Canvas().GetDesign().Elements(), bytes))
        return std::nullopt;
    return bytes;
}

bool WriteLabelCopy(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    return korvex::WriteFileAtomically(path, bytes.data(), bytes.size());
}

} // namespace app
