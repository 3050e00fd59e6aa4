#pragma once
// CZVKLocalView: one view of a label, a notebook page of the designer. It hosts the view's
// widget tree in a host window, runs the one-second timer (the label's auto-save check in
// its first view, and the tree's tick) and shows the edit menu on a right click, whose
// commands go to the frame. The document and the view outlive it.

#include "designer/app/DesignViewInput.h"
#include "platform/wxhost/WxHostWindow.h"

namespace app {

class CZVKLocalDoc;
class LabelView;

class CZVKLocalView : public wxhost::WxHostWindow {
public:
    CZVKLocalView(wxWindow* parent, CZVKLocalDoc& doc, LabelView& view);
    ~CZVKLocalView() override;

    CZVKLocalDoc& Document() const { return doc_; }
    LabelView& View() const { return view_; }

private:
    void ShowEditMenu(const wxPoint& clientPoint);

    CZVKLocalDoc& doc_;
    LabelView& view_;
    DesignViewInput input_;
};

} // namespace app
