#pragma once
// The designer's toolbar look: buttons drawn from two-frame TIF pictures (frame 0 normal,
// frame 1 disabled) with a translucent blue highlight, colour buttons with a drop arrow
// and an outlined colour bar, and the text-tool drop-down with its arrow at the right on a
// horizontal bar and at the bottom on a vertical one. An application look gives its
// background, marks and highlight colours and may give lightened pictures.

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/bitmap.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace app {

struct ToolPicture {
    wxBitmap normal;
    wxBitmap disabled;
};

using ToolPictures = std::map<int, ToolPicture>;

// Resource type of the toolbar pictures drawn at twice the size.
inline constexpr const char* kLargePictureType = "TIF2X";

// The pictures of the given TIF resources, by command id; a missing resource is left out.
// In a window of scale 1.5 or more (a high-resolution screen) each picture comes from its
// twice-as-large form where there is one, marked with scale 2 so it takes the same room.
std::shared_ptr<const ToolPictures> LoadToolPictures(const std::map<int, uint32_t>& imageOf,
                                                     double windowScale = 1.0);

// What a disabled control draws in place of black (arrows, outlines): the toolkit's grey of
// disabled text; and a colour (a colour bar's) as a disabled control shows it: a light grey
// of its lightness.
wxColour DisabledInk();
wxColour Greyed(const wxColour& colour);

// Space beside and under a drop-down picture for the arrow and the colour bar.
inline constexpr int kDropSpace = 12;

// A toolbar's colours in an application look. The defaults: the system's face, black marks
// and the translucent dark blue highlight.
struct ToolbarColours {
    wxColour background;                 // invalid: the toolkit's own
    wxColour marks = *wxBLACK;           // drop arrows, the colour bars' outline
    wxColour highlightFill{0x0A, 0x24, 0x6A, 0x50};
    wxColour highlightBorder{0x0A, 0x24, 0x6A, 0xFF};
    bool lightPictures = false; // the pictures with their greys turned light
};

// The pictures with their greys turned light (for dark toolbars), made once per set.
std::shared_ptr<const ToolPictures> LightPictures(const std::shared_ptr<const ToolPictures>& pictures);

class CToolBarArt : public wxAuiGenericToolBarArt {
public:
    // The stored colour a colour button shows (-1: none); nothing for other tools.
    using ColourOf = std::function<std::optional<int32_t>(int id)>;

    CToolBarArt(std::shared_ptr<const ToolPictures> pictures, ColourOf colourOf);

    wxAuiToolBarArt* Clone() override;
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawDropDownButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
    wxSize GetToolSize(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item) override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawPlainBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawSeparator(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawGripper(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    // The overflow button: two chevrons in the marks' colour, highlighted as buttons are.
    void DrawOverflowButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, int state) override;

    // The colours of an application look.
    void SetColours(const ToolbarColours& colours);

    // Whether a toolbar lays out its tools from top to bottom (another window: whether it
    // is taller than wide).
    static bool IsVertical(const wxWindow* bar);

    // The pictures it draws; a copy of the art may draw others (large ones) in the same way.
    const std::shared_ptr<const ToolPictures>& Pictures() const { return pictures_; }
    void SetPictures(std::shared_ptr<const ToolPictures> pictures) { pictures_ = std::move(pictures); }

private:
    const ToolPicture* PictureOf(const wxAuiToolBarItem& item) const;

    void DrawHighlight(wxDC& dc, const wxRect& rect) const;

    std::shared_ptr<const ToolPictures> pictures_;
    std::shared_ptr<const ToolPictures> light_; // while the colours ask for light pictures
    ColourOf colourOf_;
    ToolbarColours colours_;
};

} // namespace app
