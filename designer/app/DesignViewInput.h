#pragma once
// What the design view does with its window's input, without the window: everything goes
// to the view's widget manager, and the one-second timer of the label's first view first
// runs the document's auto-save check. Pictures and icons dropped from the icon panes are placed
// centred on the drop point.

#include <cstdint>
#include <vector>

#include "base/WinTypes.h"
#include "platform/host/HostWindow.h"

namespace app {

class CZVKLocalDoc;
class LabelView;

// The view's timer: auto-save check and the widget tree's tick.
inline constexpr int kViewTimerId = 666666;
inline constexpr int kViewTimerPeriodMs = 1000;

class DesignViewInput : public host::WindowInput {
public:
    // doc and view: borrowed; a null document makes every entry point do nothing. No view:
    // the document's first.
    explicit DesignViewInput(CZVKLocalDoc* doc, LabelView* view = nullptr);
    void Detach() {
        doc_ = nullptr;
        view_ = nullptr;
    }

    void SetSize(int width, int height) override;
    void Paint(gfx::Graphics& graphics, const korvex::RECT& client, const std::vector<korvex::RECT>& dirty) override;
    bool OnKeyDown(int vkCode, int shiftState) override;
    bool OnKeyUp(int vkCode, int shiftState) override;
    bool OnChar(int ch) override;
    void OnMouseDown(korvex::POINT pt) override;
    void OnMouseUp(korvex::POINT pt) override;
    void OnMouseMove(korvex::POINT pt) override;
    void OnDoubleClick(korvex::POINT pt) override;
    void OnMouseWheel(int keys, int delta, korvex::POINT pt) override;
    void OnTimer(int timerId, uint32_t tickCount) override;
    void OnCaptureLost(korvex::POINT pt) override;

private:
    CZVKLocalDoc* doc_;
    LabelView* view_;
};

// The top-left client point of a w x h item dropped at screenPoint: the drop point moved
// left and up by half the size (halves rounded toward zero), then made a client point by
// subtracting the client area's screen origin.
korvex::POINT CentredDropOrigin(korvex::POINT screenPoint, int width, int height, korvex::POINT clientOrigin);

} // namespace app
