#include "designer/app/views/ToolBarArt.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <vector>

#include "core/model/resources/ImageResources.h"
#include "designer/app/AppLooks.h"
#include "designer/dialogs/views/PictureEditors.h"
#include "platform/graphics/Graphics.h"

namespace app {
namespace {

// A page of the picture; a picture drawn at twice the size is marked so, and then takes
// the room of one half its size.
wxBitmap FrameBitmap(korvex::CTIFBitmap& tif, int frame, double scale) {
    if (!tif.SelectFrame(frame)) return {};
    const int w = static_cast<int>(tif.bitmap().GetWidth());
    const int h = static_cast<int>(tif.bitmap().GetHeight());
    gfx::Bitmap canvas(w, h);
    {
        gfx::Graphics g(&canvas);
        g.Clear(gfx::Color(0, 0, 0, 0));
        tif.Draw(&g, gfx::Rect(0, 0, w, h), w, h);
    }
    return wxBitmap(dialogs::ToWxImage(canvas), -1, scale);
}

bool Highlighted(const wxAuiToolBarItem& item) {
    return (item.GetState() & (wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_PRESSED | wxAUI_BUTTON_STATE_CHECKED)) !=
           0;
}

bool Disabled(const wxAuiToolBarItem& item) { return (item.GetState() & wxAUI_BUTTON_STATE_DISABLED) != 0; }

void DrawTriangle(wxDC& dc, const wxPen& pen, const wxBrush& brush, wxPoint a, wxPoint b, wxPoint c) {
    const wxPoint corners[] = {a, b, c};
    dc.SetPen(pen);
    dc.SetBrush(brush);
    dc.DrawPolygon(3, corners);
}

wxColour FromStored(int32_t stored) { return wxColour(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF); }

} // namespace

wxColour DisabledInk() {
    // The theme is asked once: every toolbar repaint draws with it.
    static const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    return ink;
}

wxColour Greyed(const wxColour& colour) {
    // The colour's lightness kept within a light band of greys, so it reads as switched
    // off beside the disabled pictures and still tells light colours from dark ones.
    const int luminance = (colour.Red() * 299 + colour.Green() * 587 + colour.Blue() * 114) / 1000;
    const auto grey = static_cast<unsigned char>(0xA0 + luminance * 0x40 / 255);
    return wxColour(grey, grey, grey);
}

std::shared_ptr<const ToolPictures> LoadToolPictures(const std::map<int, uint32_t>& imageOf, double windowScale) {
    auto pictures = std::make_shared<ToolPictures>();
    const bool large = windowScale >= 1.5;
    for (const auto& [id, image] : imageOf) {
        std::unique_ptr<korvex::CTIFBitmap> tif;
        double scale = 1.0;
        if (large && (tif = korvex::CTIFBitmap::FromResource(kLargePictureType, image))) scale = 2.0;
        if (!tif) tif = korvex::CTIFBitmap::FromResource(image);
        if (!tif) continue;
        ToolPicture p{FrameBitmap(*tif, 0, scale), FrameBitmap(*tif, 1, scale)};
        if (!p.disabled.IsOk()) p.disabled = p.normal;
        if (p.normal.IsOk()) pictures->emplace(id, std::move(p));
    }
    return pictures;
}

namespace {

wxBitmap Lightened(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) return bitmap;
    wxImage image = bitmap.ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    std::vector<uint8_t> rgba(static_cast<size_t>(pixels) * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < pixels; ++i) {
        for (int c = 0; c < 3; ++c) rgba[4 * i + c] = rgb[3 * i + c];
        rgba[4 * i + 3] = alpha[i];
    }
    LightenGreys(rgba.data(), rgba.size() / 4);
    unsigned char* out = image.GetData();
    for (int i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) out[3 * i + c] = rgba[4 * i + c];
    return wxBitmap(image, -1, bitmap.GetScaleFactor());
}

} // namespace

std::shared_ptr<const ToolPictures> LightPictures(const std::shared_ptr<const ToolPictures>& pictures) {
    // The toolbars share one set of pictures; its light copy is made once and lives as long
    // as the set.
    static std::map<const ToolPictures*, std::pair<std::weak_ptr<const ToolPictures>, std::shared_ptr<const ToolPictures>>>
        made;
    for (auto it = made.begin(); it != made.end();) it = it->second.first.expired() ? made.erase(it) : std::next(it);
    auto& entry = made[pictures.get()];
    if (!entry.second) {
        auto light = std::make_shared<ToolPictures>();
        for (const auto& [id, picture] : *pictures)
            light->emplace(id, ToolPicture{Lightened(picture.normal), Lightened(picture.disabled)});
        entry = {pictures, std::move(light)};
    }
    return entry.second;
}

CToolBarArt::CToolBarArt(std::shared_ptr<const ToolPictures> pictures, ColourOf colourOf)
    : pictures_(std::move(pictures)), colourOf_(std::move(colourOf)) {
    SetElementSize(wxAUI_TBART_DROPDOWN_SIZE, kDropSpace);
}

wxAuiToolBarArt* CToolBarArt::Clone() { return new CToolBarArt(*this); }

void CToolBarArt::SetColours(const ToolbarColours& colours) {
    colours_ = colours;
    light_ = colours_.lightPictures && pictures_ ? LightPictures(pictures_) : nullptr;
    if (colours_.background.IsOk()) {
        m_baseColour = colours_.background;
    } else {
        UpdateColoursFromSystem();
    }
}

void CToolBarArt::DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) {
    if (!colours_.background.IsOk()) {
        wxAuiGenericToolBarArt::DrawBackground(dc, wnd, rect);
        return;
    }
    DrawPlainBackground(dc, wnd, rect);
}

void CToolBarArt::DrawPlainBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) {
    if (!colours_.background.IsOk()) {
        wxAuiGenericToolBarArt::DrawPlainBackground(dc, wnd, rect);
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours_.background));
    dc.DrawRectangle(rect);
}

void CToolBarArt::DrawSeparator(wxDC& dc, wxWindow* wnd, const wxRect& rect) {
    if (!colours_.background.IsOk()) {
        wxAuiGenericToolBarArt::DrawSeparator(dc, wnd, rect);
        return;
    }
    // A line across the middle of the separator's room, in a tone between the marks and the bar.
    const wxColour line((colours_.marks.Red() + 2 * colours_.background.Red()) / 3,
                        (colours_.marks.Green() + 2 * colours_.background.Green()) / 3,
                        (colours_.marks.Blue() + 2 * colours_.background.Blue()) / 3);
    dc.SetPen(wxPen(line));
    if (rect.width >= rect.height) {
        const int y = rect.y + rect.height / 2;
        dc.DrawLine(rect.x + 2, y, rect.x + rect.width - 2, y);
    } else {
        const int x = rect.x + rect.width / 2;
        dc.DrawLine(x, rect.y + 2, x, rect.y + rect.height - 2);
    }
}

void CToolBarArt::DrawGripper(wxDC& dc, wxWindow* wnd, const wxRect& rect) {
    if (!colours_.background.IsOk()) {
        wxAuiGenericToolBarArt::DrawGripper(dc, wnd, rect);
        return;
    }
    // Dots down (or across) the gripper in the marks' colour.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colours_.marks));
    const bool across = rect.width > rect.height;
    const int length = across ? rect.width : rect.height;
    for (int i = 4; i + 2 <= length - 4; i += 4) {
        if (across)
            dc.DrawRectangle(rect.x + i, rect.y + rect.height / 2 - 1, 2, 2);
        else
            dc.DrawRectangle(rect.x + rect.width / 2 - 1, rect.y + i, 2, 2);
    }
}

// The translucent fill over the whole button and its one-pixel border.
void CToolBarArt::DrawHighlight(wxDC& dc, const wxRect& rect) const {
    {
        // The context draws when it goes, so it goes before the border.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
        if (gc) {
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(wxBrush(colours_.highlightFill));
            gc->DrawRectangle(rect.x, rect.y, rect.width, rect.height);
        }
    }
    dc.SetPen(wxPen(colours_.highlightBorder));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect.x, rect.y, rect.width, rect.height);
}

bool CToolBarArt::IsVertical(const wxWindow* bar) {
    if (bar == nullptr) return false;
    // A toolbar tells its art its orientation, which turns before the bar is laid out anew.
    if (const auto* toolbar = dynamic_cast<const wxAuiToolBar*>(bar); toolbar != nullptr && toolbar->GetArtProvider())
        return (toolbar->GetArtProvider()->GetFlags() & wxAUI_TB_VERTICAL) != 0;
    const wxSize size = bar->GetClientSize();
    return size.y > size.x;
}

void CToolBarArt::DrawOverflowButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, int state) {
    if ((state & (wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_PRESSED)) != 0) DrawHighlight(dc, rect);
    // Two chevrons pointing along the bar, to what lies past its end.
    dc.SetPen(wxPen(colours_.marks, wnd->FromDIP(1)));
    const wxPoint c(rect.x + rect.width / 2, rect.y + rect.height / 2);
    const int arm = wnd->FromDIP(3);
    // Each arm drawn towards the tip, which a line leaves out: the tip is a point of its own.
    for (const int at : {-arm - 1, 0}) {
        const bool down = IsVertical(wnd);
        const wxPoint tip = down ? wxPoint(c.x, c.y + at + arm) : wxPoint(c.x + at + arm, c.y);
        const wxPoint back = down ? wxPoint(arm, 0) : wxPoint(0, arm);
        const wxPoint base = down ? wxPoint(0, -arm) : wxPoint(-arm, 0);
        dc.DrawLine(tip + base - back, tip);
        dc.DrawLine(tip + base + back, tip);
        dc.DrawPoint(tip);
    }
}

const ToolPicture* CToolBarArt::PictureOf(const wxAuiToolBarItem& item) const {
    const std::shared_ptr<const ToolPictures>& shown = light_ ? light_ : pictures_;
    if (!shown) return nullptr;
    const auto it = shown->find(item.GetId());
    return it != shown->end() ? &it->second : nullptr;
}

wxSize CToolBarArt::GetToolSize(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item) {
    const ToolPicture* picture = PictureOf(item);
    if (picture == nullptr) return wxAuiGenericToolBarArt::GetToolSize(dc, wnd, item);
    const wxSize image = picture->normal.GetLogicalSize();
    if (!item.HasDropDown()) return wxSize(image.x + 8, image.y + 8);
    // Room for the arrow and the colour bar; the text tool's arrow sits on one side only.
    if (colourOf_ && colourOf_(item.GetId())) return wxSize(image.x + 8 + kDropSpace, image.y + 4 + kDropSpace);
    return IsVertical(wnd) ? wxSize(image.x + 8, image.y + 8 + kDropSpace)
                           : wxSize(image.x + 8 + kDropSpace, image.y + 8);
}

void CToolBarArt::DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) {
    const ToolPicture* picture = PictureOf(item);
    if (picture == nullptr) {
        if (!light_ || Disabled(item)) {
            wxAuiGenericToolBarArt::DrawButton(dc, wnd, item, rect);
            return;
        }
        // A glyph of its own (the customise button's) turned light as the set is.
        wxAuiToolBarItem lit(item);
        lit.SetBitmap(Lightened(item.GetBitmapFor(wnd)));
        wxAuiGenericToolBarArt::DrawButton(dc, wnd, lit, rect);
        return;
    }
    const wxSize image = picture->normal.GetLogicalSize();
    const wxPoint at(rect.x + (rect.width - image.x) / 2, rect.y + (rect.height - image.y) / 2);
    if (Disabled(item)) {
        dc.DrawBitmap(picture->disabled, at, true);
        return;
    }
    if (Highlighted(item)) DrawHighlight(dc, rect);
    dc.DrawBitmap(picture->normal, at, true);
}

void CToolBarArt::DrawDropDownButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) {
    const ToolPicture* picture = PictureOf(item);
    if (picture == nullptr) {
        wxAuiGenericToolBarArt::DrawDropDownButton(dc, wnd, item, rect);
        return;
    }
    const std::optional<int32_t> colour = colourOf_ ? colourOf_(item.GetId()) : std::nullopt;
    const bool vertical = !colour && IsVertical(wnd);
    const wxSize image = picture->normal.GetLogicalSize();
    const int left = rect.x, top = rect.y, right = rect.x + rect.width, bottom = rect.y + rect.height;

    wxPoint at;
    if (colour)
        at = {left + (rect.width - image.x - kDropSpace) / 2, top + (rect.height - image.y - kDropSpace) / 2};
    else if (vertical)
        at = {left + (rect.width - image.x) / 2, top + (rect.height - image.y - kDropSpace) / 2};
    else
        at = {left + (rect.width - image.x - kDropSpace) / 2, top + (rect.height - image.y) / 2};

    if (Disabled(item)) {
        dc.DrawBitmap(picture->disabled, at, true);
    } else {
        if (Highlighted(item)) {
            DrawHighlight(dc, rect);
            dc.SetPen(wxPen(colours_.highlightBorder));
            if (vertical)
                dc.DrawLine(left, bottom - kDropSpace, right, bottom - kDropSpace);
            else
                dc.DrawLine(right - kDropSpace, top, right - kDropSpace, bottom);
        }
        dc.DrawBitmap(picture->normal, at, true);
    }

    // A disabled button greys its arrow and its colour bar with its picture.
    const wxColour ink = Disabled(item) ? DisabledInk() : colours_.marks;
    const wxPen pen(ink);
    const wxBrush brush(ink);
    if (vertical) {
        const int c = left + (rect.width - 3) / 2;
        DrawTriangle(dc, pen, brush, {c, bottom - 9}, {c + 3, bottom - 6}, {c, bottom - 3});
    } else {
        const int m = top + (rect.height - 3) / 2;
        DrawTriangle(dc, pen, brush, {right - 9, m}, {right - 4, m}, {right - 7, m + 3});
    }

    if (!colour) return;
    // The bar is outlined in the marks' colour, so a colour as dark or as light as the
    // toolbar still shows; no colour (-1) is the outline alone.
    const wxRect bar(left + 3, bottom - kDropSpace, rect.width - 18, 6);
    dc.SetPen(pen);
    if (*colour == -1) {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
    } else {
        const wxColour shown = FromStored(*colour);
        dc.SetBrush(wxBrush(Disabled(item) ? Greyed(shown) : shown));
    }
    dc.DrawRectangle(bar);
}

} // namespace app
