#include "platform/wxhost/WxHostWindow.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/region.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics/CairoBackend.h"
#include "platform/graphics/CommittedSurface.h"
#include "platform/graphics/Graphics.h"
#include "platform/wxhost/ClipboardWatch.h"
#include "platform/wxhost/ModalTooltips.h"
#include "platform/wxhost/VirtualKeys.h"

// Last: Xlib's macros (Status among them) would rename words in the headers above.
#include <X11/Xlib.h>
#include <cairo-xlib.h>

namespace wxhost {

namespace {

wxStockCursor StockCursor(host::Cursor cursor) {
    switch (cursor) {
    case host::Cursor::Arrow:
        return wxCURSOR_ARROW;
    case host::Cursor::Cross:
        return wxCURSOR_CROSS;
    case host::Cursor::Hand:
        return wxCURSOR_HAND;
    case host::Cursor::IBeam:
        return wxCURSOR_IBEAM;
    case host::Cursor::SizeAll:
        return wxCURSOR_SIZING;
    case host::Cursor::SizeNS:
        return wxCURSOR_SIZENS;
    case host::Cursor::SizeWE:
        return wxCURSOR_SIZEWE;
    case host::Cursor::SizeNWSE:
        return wxCURSOR_SIZENWSE;
    case host::Cursor::SizeNESW:
        return wxCURSOR_SIZENESW;
    case host::Cursor::Wait:
        return wxCURSOR_WAIT;
    case host::Cursor::No:
        return wxCURSOR_NO_ENTRY;
    }
    return wxCURSOR_ARROW;
}

int MouseKeys(const wxMouseEvent& event) {
    int keys = 0;
    if (event.LeftIsDown()) keys |= host::kMouseKeyLeft;
    if (event.RightIsDown()) keys |= host::kMouseKeyRight;
    if (event.MiddleIsDown()) keys |= host::kMouseKeyMiddle;
    if (event.ShiftDown()) keys |= host::kMouseKeyShift;
    if (event.ControlDown()) keys |= host::kMouseKeyControl;
    return keys;
}

// Copies the buffer to the screen through wx's own drawing when the paint context is not
// a cairo one.
void CopyThroughImage(wxDC& dc, cairo_surface_t* buffer, const wxRect& box) {
    const int width = cairo_image_surface_get_width(buffer);
    const int height = cairo_image_surface_get_height(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    const unsigned char* pixels = cairo_image_surface_get_data(buffer);
    wxImage image(width, height, false);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x, rgb += 3) {
            rgb[0] = static_cast<unsigned char>(row[x] >> 16);
            rgb[1] = static_cast<unsigned char>(row[x] >> 8);
            rgb[2] = static_cast<unsigned char>(row[x]);
        }
    }
    dc.SetClippingRegion(box);
    dc.DrawBitmap(wxBitmap(image), 0, 0);
    dc.DestroyClippingRegion();
}

// The update region as a few boxes: the region's rectangles, with any two that share a
// side's full length joined (a band split by another part of the region comes back whole).
// The boxes cover the region exactly, so a small change far from another paints little.
// The toolkit hands its region on as one box; the drawing context it paints through clips
// to the rectangles themselves, so those are taken when it has them.
std::vector<wxRect> DirtyBoxes(const wxRegion& region, cairo_t* screen, const wxSize& size) {
    std::vector<wxRect> boxes;
    const wxRect area = region.GetBox().Intersect(wxRect(size));
    cairo_rectangle_list_t* list = screen != nullptr ? cairo_copy_clip_rectangle_list(screen) : nullptr;
    if (list != nullptr && list->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < list->num_rectangles; ++i) {
            const cairo_rectangle_t& c = list->rectangles[i];
            const int x0 = static_cast<int>(std::floor(c.x));
            const int y0 = static_cast<int>(std::floor(c.y));
            const int x1 = static_cast<int>(std::ceil(c.x + c.width));
            const int y1 = static_cast<int>(std::ceil(c.y + c.height));
            const wxRect r = wxRect(x0, y0, x1 - x0, y1 - y0).Intersect(area);
            if (!r.IsEmpty()) boxes.push_back(r);
        }
    } else {
        for (wxRegionIterator it(region); it; ++it) {
            const wxRect r = it.GetRect().Intersect(wxRect(size));
            if (!r.IsEmpty()) boxes.push_back(r);
        }
    }
    if (list != nullptr) cairo_rectangle_list_destroy(list);
    // The boxes are one clip of one paint, each a piece for Cairo to clip and copy: a region
    // in very many pieces is painted as its box.
    constexpr size_t kMostBoxes = 32;
    if (boxes.size() > kMostBoxes) return {area};
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                const wxRect& a = boxes[i];
                const wxRect& b = boxes[j];
                const bool column =
                    a.x == b.x && a.width == b.width && (a.GetBottom() + 1 == b.y || b.GetBottom() + 1 == a.y);
                const bool row =
                    a.y == b.y && a.height == b.height && (a.GetRight() + 1 == b.x || b.GetRight() + 1 == a.x);
                if (column || row) {
                    boxes[i] = a.Union(b);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    return boxes;
}

// The host windows alive now, told when a modal dialog opens.
std::set<WxHostWindow*>& LiveWindows() {
    static std::set<WxHostWindow*> windows;
    return windows;
}

// The back buffer every host window paints through. The windows paint one after the other
// on the user-interface thread, and each copies out only the parts its paint drew, so what
// the buffer held before does not matter: a label opened beside others, or after another
// closed, paints into memory already in use. It is kept as large as the largest window
// that painted, for the life of the program.
cairo_surface_t*& SharedBuffer() {
    static cairo_surface_t* shared = nullptr;
    return shared;
}

// How many back buffers were made (for measurements and tests).
uint64_t& BuffersMade() {
    static uint64_t made = 0;
    return made;
}

} // namespace

class WxHostWindow::Timer : public wxTimer {
public:
    Timer(WxHostWindow* window, int timerId) : window_(window), timerId_(timerId) {}
    void Notify() override { window_->FireTimer(timerId_); }

private:
    WxHostWindow* window_;
    int timerId_;
};

WxHostWindow::WxHostWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
    // The tree paints every pixel, so the background is never erased (set before Create).
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, wxWANTS_CHARS | wxBORDER_NONE);
    Bind(wxEVT_PAINT, &WxHostWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &WxHostWindow::OnSize, this);
    Bind(wxEVT_KEY_DOWN, &WxHostWindow::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &WxHostWindow::OnKeyUp, this);
    Bind(wxEVT_CHAR, &WxHostWindow::OnChar, this);
    Bind(wxEVT_LEFT_DOWN, &WxHostWindow::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &WxHostWindow::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &WxHostWindow::OnLeftDoubleClick, this);
    Bind(wxEVT_MOTION, &WxHostWindow::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &WxHostWindow::OnWheel, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &WxHostWindow::OnCaptureLost, this);
    Bind(wxEVT_MOUSE_CAPTURE_CHANGED, &WxHostWindow::OnCaptureChanged, this);
    Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& e) {
        dpi_.reset();
        e.Skip();
    });
    LiveWindows().insert(this);
    CloseTooltipsOnModalDialogs();
}

WxHostWindow::~WxHostWindow() {
    LiveWindows().erase(this);
    input_ = nullptr;
    timers_.clear();
    if (HasCapture()) wxWindow::ReleaseMouse();
}

void WxHostWindow::SetInput(host::WindowInput* input) {
    input_ = input;
    if (input_ == nullptr) return;
    const wxSize size = GetClientSize();
    input_->SetSize(size.x, size.y);
    Refresh(false);
}

void WxHostWindow::CloseAllTooltips() {
    for (WxHostWindow* window : LiveWindows())
        if (window->input_ != nullptr) window->input_->OnModalDialog();
}

void WxHostWindow::PrepareForModal() {
    const bool held = buttonHeld_;
    EndPress();
    if (held && input_ != nullptr) input_->OnCaptureLost(lastPoint_);
}

// Painting ----------------------------------------------------------------------------

namespace {

// A buffer at least as large as the window serves it: paints draw and copy only the parts
// inside the window.
bool Holds(cairo_surface_t* buffer, int width, int height) {
    return buffer != nullptr && cairo_image_surface_get_width(buffer) >= width &&
           cairo_image_surface_get_height(buffer) >= height;
}

} // namespace

void WxHostWindow::PrepareBackBuffer(const wxSize& size) {
    cairo_surface_t*& shared = SharedBuffer();
    if (!LiveWindows().empty() || Holds(shared, size.x, size.y) || size.x <= 0 || size.y <= 0) return;
    auto* display = static_cast<Display*>(wxGetX11Display());
    if (display == nullptr) return;
    const int screen = DefaultScreen(display);
    // Images made for the root window share the memory the display server reads the windows'
    // copies from.
    cairo_surface_t* root =
        cairo_xlib_surface_create(display, RootWindow(display, screen), DefaultVisual(display, screen), 1, 1);
    cairo_surface_t* image = cairo_surface_create_similar_image(root, CAIRO_FORMAT_RGB24, size.x, size.y);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
        cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24) {
        // One copy into a drawable of the size: the server's first reading of the memory and
        // its first drawable that large.
        cairo_surface_t* drawable = cairo_surface_create_similar(root, CAIRO_CONTENT_COLOR, size.x, size.y);
        cairo_t* cr = cairo_create(drawable);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(drawable);
        cairo_surface_destroy(drawable);
        if (shared != nullptr) cairo_surface_destroy(shared);
        shared = image;
        ++BuffersMade();
    } else {
        cairo_surface_destroy(image);
    }
    cairo_surface_destroy(root);
}

uint64_t WxHostWindow::BackBuffersMade() { return BuffersMade(); }

cairo_surface_t* WxHostWindow::BackBuffer(int width, int height, cairo_t* screen) {
    cairo_surface_t*& shared = SharedBuffer();
    if (Holds(shared, width, height)) return shared;
    // A window larger than the buffer in one direction may be smaller in the other: the new
    // buffer holds both, so windows of different shapes do not take turns making one.
    if (shared != nullptr) {
        width = std::max(width, cairo_image_surface_get_width(shared));
        height = std::max(height, cairo_image_surface_get_height(shared));
        cairo_surface_destroy(shared);
        shared = nullptr;
    }
    ++BuffersMade();
    // An image the window's drawing surface takes as it is (shared with the display server
    // where it can be): the copy to the window is then the server's own.
    if (screen != nullptr) {
        cairo_surface_t* similar =
            cairo_surface_create_similar_image(cairo_get_target(screen), CAIRO_FORMAT_RGB24, width, height);
        if (cairo_surface_status(similar) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(similar) == CAIRO_SURFACE_TYPE_IMAGE &&
            cairo_image_surface_get_format(similar) == CAIRO_FORMAT_RGB24) {
            shared = similar;
            return shared;
        }
        cairo_surface_destroy(similar);
    }
    shared = gfx::CreateCommittedSurface(CAIRO_FORMAT_RGB24, width, height);
    return shared;
}

void WxHostWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (input_ == nullptr || size.x <= 0 || size.y <= 0) return;
    wxGraphicsContext* context = dc.GetGraphicsContext();
    auto* screen = context != nullptr && context->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
                       ? static_cast<cairo_t*>(context->GetNativeContext())
                       : nullptr;
    cairo_surface_t* buffer = BackBuffer(size.x, size.y, screen);
    if (cairo_surface_status(buffer) != CAIRO_STATUS_SUCCESS) return;
    const std::vector<wxRect> boxes = DirtyBoxes(GetUpdateRegion(), screen, size);
    if (boxes.empty()) return;
    const RECT client{0, 0, size.x, size.y};

    // One drawing of the tree into the buffer, clipped to the dirty boxes ...
    std::vector<RECT> dirty;
    dirty.reserve(boxes.size());
    for (const wxRect& box : boxes) dirty.push_back({box.x, box.y, box.x + box.width, box.y + box.height});
    cairo_t* cr = cairo_create(buffer);
    {
        gfx::Graphics graphics(std::make_unique<gfx::CairoBackend>(
            std::make_unique<gfx::CairoContextTarget>(cr, float(GetDpiX()), float(GetDpiY()))));
        input_->Paint(graphics, client, dirty);
    }
    cairo_destroy(cr);
    cairo_surface_flush(buffer);

    // ... and one copy of those parts to the window.
    ++framesDrawn_;
    if (screen == nullptr) {
        for (const wxRect& box : boxes) CopyThroughImage(dc, buffer, box);
        return;
    }
    cairo_save(screen);
    for (const wxRect& box : boxes) cairo_rectangle(screen, box.x, box.y, box.width, box.height);
    cairo_clip(screen);
    cairo_set_operator(screen, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(screen, buffer, 0, 0);
    cairo_paint(screen);
    cairo_restore(screen);
}

void WxHostWindow::OnSize(wxSizeEvent& event) {
    const wxSize size = GetClientSize();
    if (input_ != nullptr) input_->SetSize(size.x, size.y);
    event.Skip();
}

void WxHostWindow::InvalidateAll() { Refresh(false); }

void WxHostWindow::InvalidateRect(const RECT& rect) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    RefreshRect(wxRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), false);
}

bool WxHostWindow::ClientToScreen(POINT* pt) const {
    if (pt == nullptr) return false;
    int x = pt->x;
    int y = pt->y;
    wxWindow::ClientToScreen(&x, &y);
    pt->x = x;
    pt->y = y;
    return true;
}

// Asked once: the toolkit finds the window's screen through the server each time.
wxSize WxHostWindow::Dpi() const {
    if (!dpi_) dpi_ = GetDPI();
    return *dpi_;
}

int WxHostWindow::GetDpiX() const {
    const int dpi = Dpi().x;
    return dpi > 0 ? dpi : 96;
}

int WxHostWindow::GetDpiY() const {
    const int dpi = Dpi().y;
    return dpi > 0 ? dpi : 96;
}

void WxHostWindow::SetCursor(host::Cursor cursor) {
    if (cursor_ == cursor) return;
    cursor_ = cursor;
    wxWindow::SetCursor(wxCursor(StockCursor(cursor)));
}

// Keys --------------------------------------------------------------------------------

void WxHostWindow::NoteModifiers(const wxKeyboardState& state) {
    altDown_ = state.AltDown();
    ctrlDown_ = state.ControlDown();
    shiftDown_ = state.ShiftDown();
}

// The event of a modifier key itself may carry the state from before it; the key's own
// direction decides for that key.
void WxHostWindow::NoteKeyModifiers(const wxKeyEvent& event, bool down) {
    NoteModifiers(event);
    switch (event.GetKeyCode()) {
    case WXK_SHIFT:
        shiftDown_ = down;
        break;
    case WXK_CONTROL:
        ctrlDown_ = down;
        break;
    case WXK_ALT:
        altDown_ = down;
        break;
    default:
        break;
    }
}

void WxHostWindow::OnKeyDown(wxKeyEvent& event) {
    NoteKeyModifiers(event, true);
    const int vkCode = VirtualKeyFromWx(event.GetKeyCode());
    const int shiftState = shiftDown_ ? host::kShiftStateDown : 0;
    if (vkCode == 0 || input_ == nullptr || !input_->OnKeyDown(vkCode, shiftState)) event.Skip();
}

void WxHostWindow::OnKeyUp(wxKeyEvent& event) {
    NoteKeyModifiers(event, false);
    const int vkCode = VirtualKeyFromWx(event.GetKeyCode());
    const int shiftState = shiftDown_ ? host::kShiftStateDown : 0;
    if (vkCode == 0 || input_ == nullptr || !input_->OnKeyUp(vkCode, shiftState)) event.Skip();
}

void WxHostWindow::OnChar(wxKeyEvent& event) {
    NoteModifiers(event);
    const wxChar ch = event.GetUnicodeKey();
    if (ch == WXK_NONE || input_ == nullptr || !input_->OnChar(static_cast<int>(ch))) event.Skip();
}

// Mouse -------------------------------------------------------------------------------

POINT WxHostWindow::Track(const wxMouseEvent& event) {
    NoteModifiers(event);
    // Client pixels, negative left of and above the window while the mouse is captured.
    lastPoint_ = POINT{event.GetX(), event.GetY()};
    return lastPoint_;
}

void WxHostWindow::BeginPress() {
    buttonHeld_ = true;
    if (!HasCapture()) wxWindow::CaptureMouse();
}

void WxHostWindow::EndPress() {
    buttonHeld_ = false;
    if (HasCapture()) wxWindow::ReleaseMouse();
}

void WxHostWindow::OnLeftDown(wxMouseEvent& event) {
    const POINT pt = Track(event);
    if (!HasFocus()) SetFocus();
    BeginPress();
    if (input_ != nullptr) input_->OnMouseDown(pt);
}

void WxHostWindow::OnLeftDoubleClick(wxMouseEvent& event) {
    const POINT pt = Track(event);
    BeginPress();
    if (input_ != nullptr) input_->OnDoubleClick(pt);
}

void WxHostWindow::OnLeftUp(wxMouseEvent& event) {
    const POINT pt = Track(event);
    EndPress();
    if (input_ != nullptr) input_->OnMouseUp(pt);
}

void WxHostWindow::OnMotion(wxMouseEvent& event) {
    const POINT pt = Track(event);
    if (input_ != nullptr) input_->OnMouseMove(pt);
}

void WxHostWindow::OnWheel(wxMouseEvent& event) {
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    const POINT pt = Track(event);
    const int delta = wheel_.Add(event.GetWheelRotation(), event.GetWheelDelta());
    if (delta == 0 || input_ == nullptr) return;
    input_->OnMouseWheel(MouseKeys(event), WheelWord(delta), pt);
}

void WxHostWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The capture is already gone; only the tree's press is left to end.
    if (!buttonHeld_) return;
    buttonHeld_ = false;
    if (input_ != nullptr) input_->OnCaptureLost(lastPoint_);
}

void WxHostWindow::OnCaptureChanged(wxMouseCaptureChangedEvent& event) {
    // Another window of the program took the mouse: the press ends here as on a loss.
    if (event.GetCapturedWindow() == this || !buttonHeld_) return;
    buttonHeld_ = false;
    if (input_ != nullptr) input_->OnCaptureLost(lastPoint_);
}

void WxHostWindow::CaptureMouse() {
    if (!HasCapture()) wxWindow::CaptureMouse();
}

void WxHostWindow::ReleaseMouse() {
    // A capture taken for a held button lasts until the button is released.
    if (!buttonHeld_ && HasCapture()) wxWindow::ReleaseMouse();
}

// Timers ------------------------------------------------------------------------------

void WxHostWindow::StartTimer(int timerId, int intervalMs) {
    auto& timer = timers_[timerId];
    if (!timer) timer = std::make_unique<Timer>(this, timerId);
    timer->Start(std::max(intervalMs, 1), wxTIMER_CONTINUOUS);
}

void WxHostWindow::StopTimer(int timerId) {
    // Stopped, not destroyed: the tree may stop a timer from inside its own tick.
    if (auto found = timers_.find(timerId); found != timers_.end()) found->second->Stop();
}

void WxHostWindow::FireTimer(int timerId) {
    if (input_ != nullptr) input_->OnTimer(timerId, GetTickCount());
}

// Clipboard ---------------------------------------------------------------------------

bool WxHostWindow::SetClipboard(const std::string& format, const std::vector<uint8_t>& bytes) {
    wxClipboardLocker lock;
    if (!lock) return false;
    bool put = false;
    if (format == host::kClipboardText) {
        put = wxTheClipboard->SetData(
            new wxTextDataObject(wxString::FromUTF8(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } else {
        auto* data = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(format)));
        data->SetData(bytes.size(), bytes.data());
        put = wxTheClipboard->SetData(data);
    }
    if (put) ClipboardWatch::Instance().Put(format);
    return put;
}

std::optional<std::vector<uint8_t>> WxHostWindow::GetClipboard(const std::string& format) {
    wxClipboardLocker lock;
    if (!lock) return std::nullopt;
    if (format == host::kClipboardText) {
        wxTextDataObject text;
        if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(text)) return std::nullopt;
        const std::string utf8 = text.GetText().utf8_string();
        return std::vector<uint8_t>(utf8.begin(), utf8.end());
    }
    const wxDataFormat dataFormat(wxString::FromUTF8(format));
    wxCustomDataObject data(dataFormat);
    if (!wxTheClipboard->IsSupported(dataFormat) || !wxTheClipboard->GetData(data)) return std::nullopt;
    const auto* begin = static_cast<const uint8_t*>(data.GetData());
    return std::vector<uint8_t>(begin, begin + data.GetSize());
}

std::optional<bool> WxHostWindow::ClipboardOffers(const std::string& format) {
    return ClipboardWatch::Instance().Offers(format);
}

bool WxHostWindow::ClipboardHas(const std::string& format) {
    wxClipboardLocker lock;
    if (!lock) return false;
    if (format == host::kClipboardText) return wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
    return wxTheClipboard->IsSupported(wxDataFormat(wxString::FromUTF8(format)));
}

} // namespace wxhost
