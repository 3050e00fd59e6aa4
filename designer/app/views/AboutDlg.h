#pragma once
// CZVKAbout: the borderless About box: an HTML page with the program's version, closed by
// its 确定 link or its close mark and dragged by its top 43 pixels.

#include <wx/dialog.h>

class wxHtmlWindow;

namespace app {

class CZVKAbout : public wxDialog {
public:
    static constexpr int kDragBand = 43;

    CZVKAbout(int edition, wxWindow* parent);

    wxHtmlWindow* Page() const { return page_; }

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);

    wxHtmlWindow* page_ = nullptr;
    bool dragging_ = false;
    wxPoint pressScreen_;
    wxPoint windowAtPress_;
};

} // namespace app
