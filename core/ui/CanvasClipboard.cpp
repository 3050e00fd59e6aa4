/*
 * Forwards each clipboard request to the borrowed host window; with no window set, writes fail,
 * reads return nothing and HasFormat answers false.
 */
#include "core/ui/CanvasClipboard.h"

#include "platform/host/HostWindow.h"

namespace korvex {

bool HostClipboard::PutBytes(const std::string& format, const std::vector<uint8_t>& bytes) {
    return window != nullptr && window->SetClipboard(format, bytes);
}

std::optional<std::vector<uint8_t>> HostClipboard::GetBytes(const std::string& format) {
    if (window == nullptr) return std::nullopt;
    return window->GetClipboard(format);
}

bool HostClipboard::HasFormat(const std::string& format) { return window != nullptr && window->ClipboardHas(format); }

std::optional<bool> HostClipboard::Offers(const std::string& format) {
    // With no window the answer is a known "not offered" rather than the empty optional that would
    // mean "not known yet".
    if (window == nullptr) return false;
    return window->ClipboardOffers(format);
}

} // namespace korvex
