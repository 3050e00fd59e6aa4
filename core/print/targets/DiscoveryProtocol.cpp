#include "core/print/targets/DiscoveryProtocol.h"

#include <algorithm>
#include <cstring>

#include "base/TextConvert.h"
#include "core/print/targets/PrintServiceProtocol.h"

namespace korvex {

namespace {
constexpr char kRequestText[] = "ZVKPrintService";

uint32_t ReadUint32(std::span<const uint8_t> bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void WriteUint32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
} // namespace

std::array<uint8_t, kDiscoveryRequestSize> EncodeDiscoveryRequest() {
    std::array<uint8_t, kDiscoveryRequestSize> request{};
    std::memcpy(request.data(), kRequestText, sizeof kRequestText); // with its NUL
    return request;
}

std::array<uint8_t, kDiscoveryReplySize> EncodeDiscoveryReply(const std::string& nameUtf8, int32_t port) {
    std::array<uint8_t, kDiscoveryReplySize> reply{};
    WriteUint32(reply.data(), kDiscoveryReplyTag);
    std::memcpy(reply.data() + 4, nameUtf8.data(), std::min(nameUtf8.size(), kDiscoveryNameSize));
    WriteUint32(reply.data() + 4 + kDiscoveryNameSize, static_cast<uint32_t>(port));
    return reply;
}

std::optional<DiscoveryReply> DecodeDiscoveryReply(std::span<const uint8_t> datagram) {
    if (datagram.size() != kDiscoveryReplySize || ReadUint32(datagram) != kDiscoveryReplyTag) return std::nullopt;
    DiscoveryReply reply;
    reply.name = SafeFieldText(datagram.subspan(4, kDiscoveryNameSize));
    reply.port = static_cast<int32_t>(ReadUint32(datagram.subspan(4 + kDiscoveryNameSize)));
    return reply;
}

std::wstring SafeFieldText(std::span<const uint8_t> field) {
    auto end = std::find(field.begin(), field.end(), uint8_t(0));
    auto bytes = field.first(static_cast<size_t>(end - field.begin()));
    if (!IsValidUtf8(bytes)) return L"";
    std::wstring text = Utf8ToWide(std::string(bytes.begin(), bytes.end()));
    for (wchar_t& c : text) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) c = L' ';
    }
    size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return L"";
    size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

} // namespace korvex
