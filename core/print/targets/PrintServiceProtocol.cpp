#include "core/print/targets/PrintServiceProtocol.h"

#include <algorithm>

#include "base/TextConvert.h"

namespace korvex {

std::array<uint8_t, kPrintServerHeaderSize> EncodePrintServerHeader(uint16_t command, uint32_t payloadLength) {
    return {kPrintServerMarker,
            0,
            static_cast<uint8_t>(command),
            static_cast<uint8_t>(command >> 8),
            static_cast<uint8_t>(payloadLength),
            static_cast<uint8_t>(payloadLength >> 8),
            static_cast<uint8_t>(payloadLength >> 16),
            static_cast<uint8_t>(payloadLength >> 24)};
}

PrintServerReply DecodePrintServerReply(std::span<const uint8_t, kPrintServerReplySize> reply) {
    PrintServerReply decoded;
    uint32_t status = uint32_t(reply[0]) | uint32_t(reply[1]) << 8 | uint32_t(reply[2]) << 16 | uint32_t(reply[3]) << 24;
    decoded.status = static_cast<int32_t>(status);

    auto text = reply.subspan(4);
    auto end = std::find(text.begin(), text.end(), uint8_t(0));
    auto bytes = text.first(static_cast<size_t>(end - text.begin()));
    if (IsValidUtf8(bytes)) {
        decoded.text = Utf8ToWide(std::string(bytes.begin(), bytes.end()));
    }
    return decoded;
}

bool IsValidUtf8(std::span<const uint8_t> bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        uint8_t lead = bytes[i];
        size_t length;
        uint32_t value;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (bytes.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            value = value << 6 | (bytes[i + k] & 0x3F);
        }
        const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

} // namespace korvex
