#pragma once
// The designer's main window timed as a user meets it, for the window benchmarks: wx runs
// in this process on the display DISPLAY names, the frame shows maximised, and each
// measurement runs from an input event sent through the X server (or from opening a label)
// to the frame drawn: the canvas painted into the window, the property pane's values
// set, and the server done with the drawing.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/settings/ProgramPaths.h"

class wxEventLoopBase;
class wxWindow;

namespace app {

class CMainFrameLocal;

namespace timing {

class FrameTiming {
public:
    // wx on the display and the main frame shown, drawn and idle; null with the reason.
    static std::unique_ptr<FrameTiming> Start(const korvex::ProgramPaths& paths, std::string* error);
    ~FrameTiming();
    FrameTiming(const FrameTiming&) = delete;
    FrameTiming& operator=(const FrameTiming&) = delete;

    // Milliseconds from opening the label to its canvas' first frame drawn; nothing when it
    // did not open or draw.
    std::optional<double> OpenLabel(const std::filesystem::path& file);
    // Closes the active label (unchanged, so nothing is asked) and lets the window settle.
    void CloseLabel();
    // The active label's canvas in pixels (0 x 0 without a label).
    struct Size {
        int width = 0;
        int height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };
    Size CanvasSize() const;
    // Sizes the main window so that the canvas of the active label, or with none the canvas
    // the next label opened gets, is size (the screen must hold it); false when the window
    // did not take that size, or no label has been open yet to tell the second.
    bool SizeCanvas(Size size);
    // Selects the element of the active label and presses the left button on its middle.
    bool PressOn(int32_t id);
    // Milliseconds from a pointer motion to (dx, dy) pixels from the press to the frame
    // drawn; nothing when no frame came.
    std::optional<double> MoveBy(int dx, int dy);
    void Release();
    // Handles events for a while: the toolkit's frame clock rests between measured steps.
    void Rest(std::chrono::milliseconds duration);

private:
    FrameTiming() = default;
    // Handles events until done() holds; false after the limit.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // The labels' notebook; null when the frame has none.
    wxWindow* Notebook() const;
    // The canvas a label opened now gets, from the notebook's size; nothing before a label
    // has been open.
    std::optional<Size> NextCanvas() const;
    // Waits until the server has drawn what this process sent: the time then.
    std::chrono::steady_clock::time_point Drawn();

    std::unique_ptr<wxEventLoopBase> loop_;
    CMainFrameLocal* frame_ = nullptr;
    // How much smaller than the notebook a label's canvas is, as the last one open was.
    mutable std::optional<Size> inset_;
    int pressX_ = 0;
    int pressY_ = 0;
};

} // namespace timing
} // namespace app
