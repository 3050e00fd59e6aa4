#pragma once
// What keeps the main frame's repaints cheap. The toolkit hands every repaint of a window
// to each window it lies in, and each of them makes a drawing context from its font and
// colours; so a drawn frame of the design view (one drag step) also passes through the
// notebook and the frame, and the status line's pointer field is drawn with it.

#include <wx/event.h>
#include <wx/region.h>
#include <wx/statusbr.h>

class wxMenuBar;
class wxPaintEvent;
class wxWindow;

namespace app {

// Keeps a window's own painting (the docking manager's, on the main frame) out of paints
// whose region its child windows cover, where nothing of it shows. The window must paint
// all of itself in its paint handler: it is not erased first.
class CCoveredPaintFilter : public wxEvtHandler {
public:
    // Pushed onto the window's handlers, in front of those already there; taken off again
    // when the filter is destroyed.
    explicit CCoveredPaintFilter(wxWindow* window);
    ~CCoveredPaintFilter() override;
    CCoveredPaintFilter(const CCoveredPaintFilter&) = delete;
    CCoveredPaintFilter& operator=(const CCoveredPaintFilter&) = delete;

private:
    wxRegion Painted() const;
    void OnPaint(wxPaintEvent& event);

    wxWindow* window_;
};

// The main frame's status line. A changed field is drawn with the window's next frame: the
// pointer's field changes with every motion over the design, and drawing the whole window
// at once on each change (as the toolkit's status bar does) drew every drag step twice.
// Whoever needs a message on the screen before a long operation calls Update() itself.
class CStatusLine : public wxStatusBar {
public:
    CStatusLine(wxWindow* parent, int fields, long style, wxWindowID id, const wxString& name);

protected:
    void DoUpdateStatusText(int number) override;
    // Only the fields the paint's region reaches are drawn (and their texts measured).
    void DrawField(wxDC& dc, int i, int textHeight) override;
};

// Moves the menus of fresh into bar in place of bar's own, which are deleted; fresh is left
// empty. The bar stays on its frame: taking a bar off and putting another on resizes the
// frame's client area twice, and each time the whole window is laid out and drawn.
void ReplaceMenus(wxMenuBar& bar, wxMenuBar& fresh);

// Gives the window its default font and colours as its own: a drawing context made for it
// then need not ask the theme for them, which costs more than many a paint.
void KeepDefaultLook(wxWindow* window);

} // namespace app
