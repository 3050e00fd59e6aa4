#pragma once
// CZVKAbout: the borderless About box: an HTML page with the program's version, closed by
// its 确定 link or its close mark and dragged by its top 43 pixels. The box is as large as
// its page takes in the toolkit's font, so nothing of it is cut off.

#include <wx/dialog.h>

class wxHtmlWindow;

namespace app {

class CZVKAbout : public wxDialog {
public:
    static constexpr int kDragBand = 43;
    // The page's width at the usual font.
    static constexpr int kPageWidth = 340;
    // Room left beside the widest line and below the last.
    static constexpr int kMargin = 12;

    CZVKAbout(int edition, wxWindow* parent);

    wxHtmlWindow* Page() const { return page_; }
    // Whether a press in the top band has started a drag that the release has not ended.
    bool Dragging() const { return dragging_; }

private:
    void FitToPage();
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // Moves the box by the pointer's way from the press.
    void FollowPointer(const wxMouseEvent& event);

    wxHtmlWindow* page_ = nullptr;
    bool dragging_ = false;
    wxPoint pressScreen_;
    wxPoint windowAtPress_;
};

} // namespace app
