#pragma once
// The one wx window that hosts a widget tree: it paints the tree through Graphics on an
// off-screen surface copied to the window once per paint, and turns wx's mouse, key,
// wheel, timer and capture events into WindowInput calls in client pixels. The tree asks
// its window for repaints, cursors, capture, timers and the clipboard through HostWindow.

#include <cairo.h>

#include <wx/timer.h>
#include <wx/window.h>

#include <cstdint>
#include <map>
#include <memory>

#include "platform/host/HostWindow.h"
#include "platform/wxhost/WheelNotches.h"

namespace wxhost {

using korvex::POINT;
using korvex::RECT;

class WxHostWindow : public wxWindow, public host::HostWindow {
public:
    WxHostWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    ~WxHostWindow() override;

    // The tree that receives the input (borrowed; null stops the input).
    void SetInput(host::WindowInput* input);

    // Call before showing a modal dialog: a held button is released for the tree and the
    // capture is given up, so the dialog gets the mouse.
    void PrepareForModal();

    // A modal dialog opens: every host window's tree closes its tooltip.
    static void CloseAllTooltips();

    // Makes the back buffer the host windows share, for windows up to size, while no host
    // window is open yet, and has the display server read it once: the memory's first use,
    // which on some machines costs more than the paint itself, is then not paid by the first
    // window's first paint.
    static void PrepareBackBuffer(const wxSize& size);
    // How many back buffers the program has made (for measurements and tests).
    static uint64_t BackBuffersMade();

    // HostWindow
    void InvalidateAll() override;
    void InvalidateRect(const RECT& rect) override;
    bool ClientToScreen(POINT* pt) const override;
    int GetDpiX() const override;
    int GetDpiY() const override;
    bool IsAltDown() const override { return altDown_; }
    bool IsCtrlDown() const override { return ctrlDown_; }
    bool IsShiftDown() const override { return shiftDown_; }
    void SetCursor(host::Cursor cursor) override;
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void StartTimer(int timerId, int intervalMs) override;
    void StopTimer(int timerId) override;
    bool SetClipboard(const std::string& format, const std::vector<uint8_t>& bytes) override;
    std::optional<std::vector<uint8_t>> GetClipboard(const std::string& format) override;
    bool ClipboardHas(const std::string& format) override;
    std::optional<bool> ClipboardOffers(const std::string& format) override;

    // How many paints have drawn the tree to the window (for measurements).
    uint64_t FramesDrawn() const { return framesDrawn_; }

    bool AcceptsFocus() const override { return true; }
    using wxWindow::ClientToScreen;
    using wxWindow::SetCursor;

private:
    class Timer;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnCaptureChanged(wxMouseCaptureChangedEvent& event);
    void FireTimer(int timerId);

    void NoteModifiers(const wxKeyboardState& state);
    void NoteKeyModifiers(const wxKeyEvent& event, bool down);
    POINT Track(const wxMouseEvent& event);
    void BeginPress();
    void EndPress();
    // The shared back buffer, made or grown to hold width x height.
    static cairo_surface_t* BackBuffer(int width, int height, cairo_t* screen);
    wxSize Dpi() const;

    host::WindowInput* input_ = nullptr;
    bool altDown_ = false;
    bool ctrlDown_ = false;
    bool shiftDown_ = false;
    // A left button press that the tree has seen and not yet seen released.
    bool buttonHeld_ = false;
    POINT lastPoint_;
    WheelNotches wheel_;
    std::map<int, std::unique_ptr<Timer>> timers_;
    std::optional<host::Cursor> cursor_;
    uint64_t framesDrawn_ = 0;
    mutable std::optional<wxSize> dpi_;
};

} // namespace wxhost
