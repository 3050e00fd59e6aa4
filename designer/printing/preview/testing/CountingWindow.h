#pragma once
// A host window for the preview's form without a screen, for tests and benchmarks.

#include <optional>
#include <string>
#include <vector>

#include "platform/host/HostWindow.h"

namespace previewtest {

// A window that only counts what it is asked to repaint.
class CountingWindow : public host::HostWindow {
public:
    void InvalidateAll() override { ++invalidations; }
    void InvalidateRect(const korvex::RECT&) override { ++invalidations; }
    bool ClientToScreen(korvex::POINT*) const override { return true; }
    int GetDpiX() const override { return 96; }
    int GetDpiY() const override { return 96; }
    bool IsAltDown() const override { return false; }
    bool IsCtrlDown() const override { return false; }
    bool IsShiftDown() const override { return false; }
    void SetCursor(host::Cursor) override {}
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void StartTimer(int, int) override {}
    void StopTimer(int) override {}
    bool SetClipboard(const std::string&, const std::vector<uint8_t>&) override { return false; }
    std::optional<std::vector<uint8_t>> GetClipboard(const std::string&) override { return std::nullopt; }
    bool ClipboardHas(const std::string&) override { return false; }
    long invalidations = 0;
};

} // namespace previewtest
