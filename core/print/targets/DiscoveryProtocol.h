#pragma once
// The datagrams that find network print services. Integers are little-endian.
//
//   request (to the request port, 16 bytes): ASCII "ZVKPrintService", NUL
//   reply (to the reply port, 208 bytes):    uint32 tag 0x20151210,
//                                            200 bytes printer name (UTF-8, NUL-terminated),
//                                            int32 TCP port of the print service
//   wake-up (5 bytes): ASCII "stop", NUL; ends a blocked receive and is never a reply

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korvex {

inline constexpr size_t kDiscoveryRequestSize = 16;
inline constexpr size_t kDiscoveryReplySize = 208;
inline constexpr size_t kDiscoveryNameSize = 200;
inline constexpr uint32_t kDiscoveryReplyTag = 0x20151210;
inline constexpr std::array<uint8_t, 5> kDiscoveryWakeUp = {'s', 't', 'o', 'p', 0};

std::array<uint8_t, kDiscoveryRequestSize> EncodeDiscoveryRequest();
std::array<uint8_t, kDiscoveryReplySize> EncodeDiscoveryReply(const std::string& nameUtf8, int32_t port);

struct DiscoveryReply {
    std::wstring name; // made safe to show and store: see SafeFieldText
    int32_t port = 0;
};

// A datagram judged by its real length: only exactly 208 bytes with the tag are a reply.
std::optional<DiscoveryReply> DecodeDiscoveryReply(std::span<const uint8_t> datagram);

// Text of a fixed field from the network: read up to its NUL or the field's end, decoded
// as UTF-8 (invalid bytes give an empty text), control characters turned into blanks and
// surrounding blanks trimmed, so the text cannot add lines to a settings file.
std::wstring SafeFieldText(std::span<const uint8_t> field);

} // namespace korvex
