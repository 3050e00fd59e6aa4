#pragma once
// The clipboard as the canvas uses it: bytes under a named format. The canvas copies its
// selection as a label document image under "ZVK QZFData"; any program on the display can
// offer that format, so what comes back is outside input.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {
class HostWindow;
}

namespace korvex {

inline constexpr char kCanvasClipboardFormat[] = "ZVK QZFData";

class CanvasClipboard {
public:
    virtual ~CanvasClipboard() = default;
    // Replaces the clipboard's content by the bytes; false when the clipboard cannot be had.
    virtual bool PutBytes(const std::string& format, const std::vector<uint8_t>& bytes) = 0;
    // The bytes offered under the format; nothing when none are or the clipboard cannot be had.
    virtual std::optional<std::vector<uint8_t>> GetBytes(const std::string& format) = 0;
    virtual bool HasFormat(const std::string& format) = 0;
    // Whether the format is offered, without waiting for the clipboard's owner: nothing
    // while that is not known yet. By default HasFormat's answer.
    virtual std::optional<bool> Offers(const std::string& format) { return HasFormat(format); }
};

// The clipboard of a host window.
class HostClipboard : public CanvasClipboard {
public:
    explicit HostClipboard(host::HostWindow* hostWindow) : window(hostWindow) {}
    bool PutBytes(const std::string& format, const std::vector<uint8_t>& bytes) override;
    std::optional<std::vector<uint8_t>> GetBytes(const std::string& format) override;
    bool HasFormat(const std::string& format) override;
    std::optional<bool> Offers(const std::string& format) override;

    host::HostWindow* window = nullptr; // borrowed; none: no clipboard
};

} // namespace korvex
