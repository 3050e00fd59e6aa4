#pragma once
// The frame drawn in an application look: the docking manager's art (background, borders,
// sashes, pane captions and their buttons), the labels' tab art (strip, tabs, their close
// and scroll buttons), the toolbars' colours and pictures and the status bar. CFrameLook
// applies one look of the table to all of them and redraws the frame at once. The pages
// of the labels' notebook draw themselves and keep their colours.

#include <wx/aui/framemanager.h>
#include <wx/aui/dockart.h>
#include <wx/aui/tabart.h>

#include "designer/app/AppLooks.h"
#include "designer/app/views/ToolBarArt.h"

class wxAuiManager;
class wxAuiNotebook;
class wxFrame;

namespace app {

wxColour LookColour(uint32_t rgb);

class CLookDockArt : public wxAuiDefaultDockArt {
public:
    explicit CLookDockArt(const LookPalette& palette);
    wxAuiDockArt* Clone() override;
    void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;
    void DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect) override;

private:
    LookPalette palette_;
};

class CLookTabArt : public wxAuiGenericTabArt {
public:
    explicit CLookTabArt(const LookPalette& palette);
    wxAuiTabArt* Clone() override;
    void DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& rect, int closeButtonState,
                 wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    void UpdateColoursFromSystem() override;

private:
    void MakeButtons();

    LookPalette palette_;
};

// The toolbar colours of a palette.
ToolbarColours ToolbarColoursOf(const LookPalette& palette);

class CFrameLook {
public:
    CFrameLook(wxFrame& frame, wxAuiManager& docking, wxAuiNotebook& documents);

    // With a wait cursor: every part of the frame in the look of the id, then the whole
    // frame redrawn.
    void Apply(int id);
    int Current() const { return current_; }

private:
    void ApplyToToolbars(const LookPalette& palette);

    wxFrame& frame_;
    wxAuiManager& docking_;
    wxAuiNotebook& documents_;
    int current_ = kDefaultLook;
};

} // namespace app
