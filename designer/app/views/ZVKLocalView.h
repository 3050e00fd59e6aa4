#pragma once
// CZVKLocalView: one label's design view, a notebook page of the designer. It hosts the
// document's widget tree in a host window, runs the one-second timer (auto-save check and
// the tree's tick) and shows the edit menu on a right click, whose commands go to the
// frame. The document outlives it.

#include "designer/app/DesignViewInput.h"
#include "platform/wxhost/WxHostWindow.h"

namespace app {

class CZVKLocalDoc;

class CZVKLocalView : public wxhost::WxHostWindow {
public:
    CZVKLocalView(wxWindow* parent, CZVKLocalDoc& doc);
    ~CZVKLocalView() override;

    CZVKLocalDoc& Document() const { return doc_; }

private:
    void ShowEditMenu(const wxPoint& clientPoint);

    CZVKLocalDoc& doc_;
    DesignViewInput input_;
};

} // namespace app
