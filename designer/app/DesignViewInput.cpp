/*
 * Adapts host window events to one label view. Each entry point first checks that a document is
 * still attached, then hands the event unchanged to that view's widget manager and returns the
 * manager's answer for keys. The document pointer is the single switch: once Detach clears it, no
 * method reads the view pointer.
 */
#include "designer/app/DesignViewInput.h"

#include "designer/app/ZVKLocalDoc.h"

namespace app {

DesignViewInput::DesignViewInput(CZVKLocalDoc* doc, LabelView* view)
    : doc_(doc), view_(view != nullptr || doc == nullptr ? view : doc->Views().front().get()) {}

void DesignViewInput::SetSize(int width, int height) {
    if (doc_ != nullptr) view_->Manager().SetSize(width, height);
}

void DesignViewInput::Paint(gfx::Graphics& graphics, const korvex::RECT& client,
                            const std::vector<korvex::RECT>& dirty) {
    if (doc_ != nullptr) view_->Manager().Paint(graphics, client, dirty);
}

bool DesignViewInput::OnKeyDown(int vkCode, int shiftState) {
    return doc_ != nullptr && view_->Manager().OnKeyDown(vkCode, shiftState);
}

bool DesignViewInput::OnKeyUp(int vkCode, int shiftState) {
    return doc_ != nullptr && view_->Manager().OnKeyUp(vkCode, shiftState);
}

bool DesignViewInput::OnChar(int ch) { return doc_ != nullptr && view_->Manager().OnChar(ch); }

void DesignViewInput::OnMouseDown(korvex::POINT pt) {
    if (doc_ != nullptr) view_->Manager().OnMouseDown(pt);
}

void DesignViewInput::OnMouseUp(korvex::POINT pt) {
    if (doc_ != nullptr) view_->Manager().OnMouseUp(pt);
}

void DesignViewInput::OnMouseMove(korvex::POINT pt) {
    if (doc_ != nullptr) view_->Manager().OnMouseMove(pt);
}

void DesignViewInput::OnDoubleClick(korvex::POINT pt) {
    if (doc_ != nullptr) view_->Manager().OnDoubleClick(pt);
}

void DesignViewInput::OnMouseWheel(int keys, int delta, korvex::POINT pt) {
    if (doc_ != nullptr) view_->Manager().OnMouseWheel(keys, delta, pt);
}

void DesignViewInput::OnTimer(int timerId, uint32_t tickCount) {
    if (doc_ == nullptr) return;
    // Only the view timer id, and only a view the document accepts as its auto-save runner, leads
    // to the due check. AutoSave is called only once IsAutoSaveDue says the period has run out.
    if (timerId == kViewTimerId && doc_->RunsAutoSave(*view_) && doc_->IsAutoSaveDue()) doc_->AutoSave();
    // Reached for every timer id, after any auto-save, so the widget tree's own tick is never
    // skipped.
    view_->Manager().OnTimer(timerId, tickCount);
}

void DesignViewInput::OnCaptureLost(korvex::POINT pt) {
    if (doc_ != nullptr) view_->Manager().OnCaptureLost(pt);
}

korvex::POINT CentredDropOrigin(korvex::POINT screenPoint, int width, int height, korvex::POINT clientOrigin) {
    // Halves round toward zero: a 101 x 61 item dropped at (500, 400) with the client at (200,
    // 100) gives 500 - 50 - 200 = 250 and 400 - 30 - 100 = 270.
    return {screenPoint.x - width / 2 - clientOrigin.x, screenPoint.y - height / 2 - clientOrigin.y};
}

} // namespace app
