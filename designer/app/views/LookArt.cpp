/*
 * Draws the program's looks: the dock art colours the docked panes, captions, sashes and toolbar
 * borders; the tab art draws flat tabs that join their page through a band in the active tab's
 * colour, with its own drawn button marks. CFrameLook::Apply takes a look's palette and installs
 * new art on the docking manager, the documents' notebook, every floating pane's own manager and
 * every toolbar whose art is CToolBarArt, and it recolours the status line. Then it lays the panes
 * out again and repaints the whole frame. Palette colours are packed as 0xRRGGBB, and the
 * translucent ones as 0xAARRGGBB.
 */
#include "designer/app/views/LookArt.h"

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/aui/framemanager.h>
#include <wx/dc.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <cmath>
#include <functional>

namespace app {

// The top byte is ignored: 0x3366CC gives red 0x33, green 0x66 and blue 0xCC.
wxColour LookColour(uint32_t rgb) {
    return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

namespace {

// The alpha comes from the top byte, so 0x80FFFFFF is white at alpha 128.
wxColour Translucent(uint32_t argb) {
    return wxColour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

// An average of each channel that drops alpha: (255, 0, 0) and (0, 0, 255) give (127, 0, 127).
wxColour Between(const wxColour& a, const wxColour& b) {
    return wxColour((a.Red() + b.Red()) / 2, (a.Green() + b.Green()) / 2, (a.Blue() + b.Blue()) / 2);
}

// A 16 x 16 mark in one colour on a transparent ground; inside(x, y) tells which pixels it
// covers, sampled four times a pixel for soft edges.
wxBitmapBundle Mark(const wxColour& colour, const std::function<bool(double x, double y)>& inside) {
    // Every pixel gets the full colour and only its alpha varies. With 0 to 4 of the four
    // quarter-pixel samples inside, the alpha is hits * 255 / 4, giving 0, 63, 127, 191 or 255.
    constexpr int kSize = 16;
    wxImage image(kSize, kSize);
    image.InitAlpha();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (double dy : {0.25, 0.75})
                for (double dx : {0.25, 0.75}) hits += inside(x + dx, y + dy) ? 1 : 0;
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
            image.SetAlpha(x, y, static_cast<unsigned char>(hits * 255 / 4));
        }
    }
    return wxBitmapBundle(wxBitmap(image));
}

// The marks of the tab strip's buttons.
bool Cross(double x, double y) {
    // The two diagonals through the centre (8, 8), each stroke 1.1 wide on either side and cut to
    // a square 7.2 pixels across.
    const double u = x - 8, v = y - 8;
    return std::abs(u) <= 3.6 && std::abs(v) <= 3.6 && (std::abs(u - v) <= 1.1 || std::abs(u + v) <= 1.1);
}
// These are triangles 4 pixels deep. The left arrow has its tip at x = 6 and widens to ±4 at x =
// 10. The right arrow is the mirror of it, and the down arrow is 8 wide at y = 6 and has its tip
// at y = 10.
bool LeftArrow(double x, double y) { return x >= 6 && x <= 10 && std::abs(y - 8) <= (x - 6); }
bool RightArrow(double x, double y) { return x >= 6 && x <= 10 && std::abs(y - 8) <= (10 - x); }
bool DownArrow(double x, double y) { return y >= 6 && y <= 10 && std::abs(x - 8) <= (10 - y); }

// The text cut to the width with "..." when it does not fit.
wxString Fitted(wxDC& dc, const wxString& text, int width) {
    // The text drops one character at a time from its end, and each try is measured again. With
    // keep = 1 the try is "..." alone, and if even that is too wide the result is empty.
    if (dc.GetTextExtent(text).x <= width) return text;
    for (size_t keep = text.length(); keep > 0; --keep) {
        const wxString shorter = text.Left(keep - 1) + "...";
        if (dc.GetTextExtent(shorter).x <= width) return shorter;
    }
    return wxString();
}

} // namespace

// These ids are the toolkit's dock-art colour slots, and each is filled from the palette.
CLookDockArt::CLookDockArt(const LookPalette& palette) : palette_(palette) {
    const struct {
        int id;
        uint32_t rgb;
    } colours[] = {
        {wxAUI_DOCKART_BACKGROUND_COLOUR, palette.frame},
        {wxAUI_DOCKART_SASH_COLOUR, palette.sash},
        // The toolkit runs an active caption's gradient from the bottom up.
        {wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, palette.activeCaptionGradient},
        {wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, palette.activeCaption},
        {wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, palette.activeCaptionText},
        {wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, palette.caption},
        {wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, palette.captionGradient},
        {wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, palette.captionText},
        {wxAUI_DOCKART_BORDER_COLOUR, palette.border},
        {wxAUI_DOCKART_GRIPPER_COLOUR, palette.toolbar},
    };
    // Each colour also draws the captions' buttons again in the caption's text colour.
    for (const auto& c : colours) SetColour(c.id, LookColour(c.rgb));
    // A vertical gradient runs between a caption's colour and its gradient colour.
    SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_VERTICAL);
}

wxAuiDockArt* CLookDockArt::Clone() { return new CLookDockArt(*this); }

// A toolbar pane gets a single-pixel frame in the look's border colour and no fill. Other panes
// keep the toolkit's border.
void CLookDockArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) {
    if (!pane.IsToolbar()) {
        wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
        return;
    }
    dc.SetPen(wxPen(LookColour(palette_.border)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void CLookDockArt::DrawSash(wxDC& dc, wxWindow*, int, const wxRect& rect) {
    // A flat bar: the toolkit's own handle would bring the system theme's colours.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(LookColour(palette_.sash)));
    dc.DrawRectangle(rect);
}

// The palette's colours and marks must be set here, because nothing in this art takes the system's
// colours.
CLookTabArt::CLookTabArt(const LookPalette& palette) : palette_(palette) { UpdateColoursFromSystem(); }

wxAuiTabArt* CLookTabArt::Clone() { return new CLookTabArt(*this); }

void CLookTabArt::UpdateColoursFromSystem() {
    // The look's colours stand whatever the system's are.
    m_baseColour = LookColour(palette_.tabStrip);
    m_activeColour = LookColour(palette_.activeTab);
    m_borderPen = wxPen(LookColour(palette_.border));
    m_baseColourPen = wxPen(m_baseColour);
    m_baseColourBrush = wxBrush(m_baseColour);
    MakeButtons();
}

void CLookTabArt::MakeButtons() {
    const wxColour on = LookColour(palette_.tabText);
    // Disabled marks use the colour halfway between the tab text and the strip, so they read as
    // faded.
    const wxColour off = Between(on, LookColour(palette_.tabStrip));
    // The active tab draws its close mark in the active tab's text colour. Inactive tabs use the
    // faded one, as DrawTab picks.
    m_activeCloseBmp = Mark(LookColour(palette_.activeTabText), Cross);
    m_disabledCloseBmp = Mark(off, Cross);
    m_activeLeftBmp = Mark(on, LeftArrow);
    m_disabledLeftBmp = Mark(off, LeftArrow);
    m_activeRightBmp = Mark(on, RightArrow);
    m_disabledRightBmp = Mark(off, RightArrow);
    m_activeWindowListBmp = Mark(on, DownArrow);
    m_disabledWindowListBmp = Mark(off, DownArrow);
}

// Draws GetBorderWidth nested rectangles, each one pixel inside the last.
void CLookTabArt::DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect) {
    dc.SetPen(m_borderPen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxRect frame(rect);
    for (int i = 0; i < GetBorderWidth(wnd); ++i) {
        dc.DrawRectangle(frame);
        frame.Deflate(1);
    }
}

void CLookTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(m_baseColourBrush);
    // The background is 2 pixels wider than the strip. For a strip 30 high at y = 0, the band
    // fills y 26 to 29 and the border line lies at y 25.
    dc.DrawRectangle(rect.x, rect.y, rect.width + 2, rect.height);
    // The band under the tabs, in the active tab's colour, joins it to its page.
    dc.SetBrush(wxBrush(m_activeColour));
    dc.DrawRectangle(rect.x - 1, rect.y + rect.height - 4, rect.width + 3, 4);
    dc.SetPen(m_borderPen);
    dc.DrawLine(rect.x - 1, rect.y + rect.height - 5, rect.x + rect.width + 2, rect.y + rect.height - 5);
}

void CLookTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                          int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) {
    const wxSize size =
        GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    // Each tab sits on the bottom of its rectangle and is 3 pixels shorter than the control.
    const int tabHeight = m_tabCtrlHeight - 3;
    const wxRect tab(inRect.x, inRect.y + inRect.height - tabHeight, size.x, tabHeight);
    // A tab cut off by the strip's right end is clipped there and not drawn past it.
    const int clipWidth = std::min(tab.width, inRect.x + inRect.width - tab.x);
    dc.SetClippingRegion(tab.x, tab.y, clipWidth + 1, tab.height);

    // The tab's face reaches down to the band, the active one into it.
    const wxRect face(tab.x, tab.y + 2, tab.width, tab.height - (page.active ? 2 : 6));
    dc.SetPen(m_borderPen);
    dc.SetBrush(wxBrush(page.active ? m_activeColour : LookColour(palette_.tab)));
    dc.DrawRectangle(face);
    if (page.active) {
        // The face's bottom edge is open to the band.
        dc.SetPen(wxPen(m_activeColour));
        dc.DrawLine(face.x + 1, face.GetBottom(), face.GetRight(), face.GetBottom());
    }

    int textX = tab.x + wnd->FromDIP(8);
    if (page.bitmap.IsOk()) {
        const wxBitmap bitmap = page.bitmap.GetBitmapFor(wnd);
        // Centring leaves out the face's bottom 4 pixels.
        dc.DrawBitmap(bitmap, textX, face.y + (face.height - 4 - bitmap.GetLogicalHeight()) / 2, true);
        textX += bitmap.GetLogicalWidth() + wnd->FromDIP(3);
    }

    wxRect button;
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN) {
        const wxBitmap cross = m_activeCloseBmp.GetBitmapFor(wnd);
        const wxSize mark = cross.GetLogicalSize();
        button = wxRect(tab.x + tab.width - mark.x - 1, face.y + (face.height - 4 - mark.y) / 2, mark.x, mark.y);
        if (closeButtonState == wxAUI_BUTTON_STATE_HOVER || closeButtonState == wxAUI_BUTTON_STATE_PRESSED) {
            const wxColour text = LookColour(page.active ? palette_.activeTabText : palette_.tabText);
            dc.SetPen(*wxTRANSPARENT_PEN);
            // One quarter of the text colour and three quarters of the active colour.
            dc.SetBrush(wxBrush(Between(Between(text, m_activeColour), m_activeColour)));
            dc.DrawRectangle(button);
        }
        dc.DrawBitmap(page.active ? cross : m_disabledCloseBmp.GetBitmapFor(wnd), button.GetPosition(), true);
    }

    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    dc.SetTextForeground(LookColour(page.active ? palette_.activeTabText : palette_.tabText));
    // The text ends 2 DIPs before the close button, or 6 DIPs before the tab's edge when the tab
    // has no button.
    const int right = button.IsEmpty() ? tab.x + tab.width - wnd->FromDIP(6) : button.x - wnd->FromDIP(2);
    const wxString text = Fitted(dc, page.caption, right - textX);
    // An empty fitted text is measured as "Xj" so the line height stays the same; nothing is drawn
    // for it.
    const int textHeight = dc.GetTextExtent(text.empty() ? wxString("Xj") : text).y;
    dc.DrawText(text, textX, face.y + (face.height - 4 - textHeight) / 2 + 1);

    dc.DestroyClippingRegion();
    *outTabRect = wxRect(tab.x, tab.y, tab.width, tab.height);
    *outButtonRect = button;
}

ToolbarColours ToolbarColoursOf(const LookPalette& palette) {
    ToolbarColours c;
    c.background = LookColour(palette.toolbar);
    c.marks = LookColour(palette.toolbarMarks);
    // Only the highlight fill keeps the palette's alpha byte.
    c.highlightFill = Translucent(palette.highlightFill);
    c.highlightBorder = LookColour(palette.highlightBorder);
    c.lightPictures = palette.lightPictures;
    return c;
}

CFrameLook::CFrameLook(wxFrame& frame, wxAuiManager& docking, wxAuiNotebook& documents)
    : frame_(frame), docking_(docking), documents_(documents) {}

void CFrameLook::Apply(int id) {
    wxBusyCursor wait;
    const LookPalette& palette = LookFor(id).palette;
    // The new art is built from this palette on each call, even when the id is already current.
    current_ = id;
    docking_.SetArtProvider(new CLookDockArt(palette));
    documents_.SetArtProvider(new CLookTabArt(palette));
    ApplyToToolbars(palette);
    if (wxStatusBar* status = frame_.GetStatusBar()) {
        status->SetBackgroundColour(LookColour(palette.status));
        status->SetForegroundColour(LookColour(palette.statusText));
    }
    // The docking manager lays the panes out again with the new art before the frame repaints.
    docking_.Update();
    // The whole frame at once, its children and their backgrounds included.
    frame_.Refresh(true);
    frame_.Update();
}

void CFrameLook::ApplyToToolbars(const LookPalette& palette) {
    const ToolbarColours colours = ToolbarColoursOf(palette);
    wxAuiPaneInfoArray& panes = docking_.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        // A floating pane's window has a docking manager of its own.
        wxAuiManager* floating = panes[i].IsFloating() ? wxAuiManager::GetManager(panes[i].window) : nullptr;
        if (floating != nullptr && floating != &docking_) {
            floating->SetArtProvider(new CLookDockArt(palette));
            floating->Update();
        }
        auto* bar = dynamic_cast<wxAuiToolBar*>(panes[i].window);
        auto* art = bar != nullptr ? dynamic_cast<CToolBarArt*>(bar->GetArtProvider()) : nullptr;
        // Panes that are not toolbars, and toolbars drawn by other art, keep their colours.
        if (art == nullptr) continue;
        art->SetColours(colours);
        bar->Refresh();
    }
}

} // namespace app
