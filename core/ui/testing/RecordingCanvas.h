#pragma once
// A canvas for the editing tests: the operations that need the host application log their
// calls (inserts and edits answer `answer`), and a rig that puts it on a page at a scale of
// exactly 10 document units per pixel with its listeners counting what they are told.

#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/Element.h"
#include "core/ui/UICanvas.h"
#include "core/ui/UIManager.h"
#include "core/ui/testing/CanvasProbe.h"
#include "core/ui/testing/UITestSupport.h"

namespace korvex::uitest {

class RecordingCanvas : public CanvasProbe<UIBaseCanvas> {
public:
    using CanvasProbe<UIBaseCanvas>::CanvasProbe;

    bool Copy() override { return Log("Copy", copyAnswer); }
    bool Paste() override { return Log("Paste", false); }
    bool CanPaste() override { return false; }
    bool InsertTable(const POINT* at) override { return LogAt("InsertTable", at); }
    bool InsertLabel(bool multiline, const POINT* at) override {
        return LogAt(multiline ? "InsertMultiline" : "InsertLabel", at);
    }
    bool InsertImage(const POINT* at) override { return LogAt("InsertImage", at); }
    bool InsertBarcode(const POINT* at) override { return LogAt("InsertBarcode", at); }
    bool InsertBarcode2D(const POINT* at) override { return LogAt("InsertBarcode2D", at); }
    bool EditPaper() override { return Log("EditPaper", answer); }
    bool EditLine(DLine*) override { return Log("EditLine", answer); }
    bool EditBox(DBox*) override { return Log("EditBox", answer); }
    bool EditEllipse(DEllipse*) override { return Log("EditEllipse", answer); }
    bool EditDiamond(DDiamond*) override { return Log("EditDiamond", answer); }
    bool EditTable(DTable*) override { return Log("EditTable", answer); }
    bool EditMultiline(DLabelMultiline*) override { return Log("EditMultiline", answer); }
    bool EditLabel(DLabelSingleline*) override { return Log("EditLabel", answer); }
    bool EditImage(DImage*) override { return Log("EditImage", answer); }
    bool EditBarcode(DBarcode*) override { return Log("EditBarcode", answer); }
    bool EditBarcode2D(DBarcode2D*) override { return Log("EditBarcode2D", answer); }
    bool EditPath(DPath*) override { return Log("EditPath", answer); }
    void SetResizeCursor(int kind) override { cursor = kind; }

    std::vector<std::string> log;
    bool answer = false;
    bool copyAnswer = true;
    int cursor = -2;

private:
    bool Log(const char* what, bool result) {
        log.emplace_back(what);
        return result;
    }
    bool LogAt(const char* what, const POINT* at) {
        log.push_back(std::string(what) + " " + std::to_string(at->x) + "," + std::to_string(at->y));
        return answer;
    }
};

// Counts of what the canvas told its listeners.
struct ListenerCounts : OnSelectItemsChangedListener,
                        OnPropetiesChangedListener,
                        OnCheckIndexChangedListener,
                        OnFormatPainterEndedListener {
    void OnSelectItemsChanged(UIControl*, int count) override {
        ++selectionTold;
        lastSelected = count;
    }
    void OnPropetiesChanged(UIControl*) override { ++propertiesTold; }
    void OnPropertiesDragged(UIControl*) override { ++propertiesDragged; }
    void OnCheckIndexChanged(UIControl*, int index) override { toolResets.push_back(index); }
    void OnFormatPainterEnded(UIControl*) override { ++painterEnded; }
    int selectionTold = 0;
    int lastSelected = -1;
    int propertiesTold = 0;
    int propertiesDragged = 0;
    std::vector<int> toolResets;
    int painterEnded = 0;
};

// A canvas on a 100 x 60 mm page at 254 dpi shown at zoom 1 with the page at the view
// area's corner: one pixel is 10 document units. Canvas is UIBaseCanvas or a subclass.
template <class Canvas = RecordingCanvas>
struct CanvasRig {
    CanvasRig() {
        manager.root = &canvas;
        DPaper page;
        page.width = 10000;
        page.height = 6000;
        page.dpi = 254;
        canvas.SetPaper(page);
        manager.SetSize(1400, 900);
        PlaceAtZoomOne();
        canvas.SetSelectListener(&heard);
        canvas.SetPropertiesListener(&heard);
        canvas.SetCheckIndexListener(&heard);
        canvas.SetPainterEndedListener(&heard);
        ResetCounts();
    }
    // Zoom 1 with the page's corner at the view area's corner.
    void PlaceAtZoomOne() {
        canvas.zoom = 1.0f;
        canvas.pageX0 = canvas.pageY0 = 0;
        canvas.pageX1 = 1000;
        canvas.pageY1 = 600;
        canvas.pageRect = {0, 0, 1000, 600};
    }
    // The window point over a document point.
    POINT At(int docX, int docY) const { return {canvas.viewRect.left + docX / 10, canvas.viewRect.top + docY / 10}; }
    template <class T>
    T* Add(std::unique_ptr<T> e) {
        T* raw = e.get();
        canvas.GetDesign().Insert(std::move(e));
        return raw;
    }
    void Select(DElement* e) { canvas.GetDesign().Select(e); }
    void ResetCounts() {
        heard = {};
        host.invalidated.clear();
        host.invalidateAllCount = 0;
        if constexpr (requires { canvas.log; }) canvas.log.clear();
        undoAtStart = canvas.GetDesign().UndoIndex();
    }
    int Repaints() const { return static_cast<int>(host.invalidated.size()) + host.invalidateAllCount; }
    // Snapshots recorded since the last ResetCounts.
    int UndoSteps() const { return canvas.GetDesign().UndoIndex() - undoAtStart; }
    int LastUndoKind() const {
        return canvas.GetDesign().History().empty() ? -1 : canvas.GetDesign().History().back()->kind;
    }

    FakeHostWindow host;
    UIManager manager{&host};
    Canvas canvas{&manager};
    ListenerCounts heard;
    int undoAtStart = 0;
};

} // namespace korvex::uitest
