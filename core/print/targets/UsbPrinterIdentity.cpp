#include "core/print/targets/UsbPrinterIdentity.h"

#include <cstdio>
#include <optional>

#include "base/TextConvert.h"

namespace korvex {

namespace {

constexpr char kScheme[] = "usb:";

bool IsPlain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

std::string Encode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (IsPlain(c)) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

bool IsHexId(const std::string& text) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text) {
        if (HexValue(c) < 0) return false;
    }
    return true;
}

bool SameHex(const std::string& a, const std::string& b) {
    return IsHexId(a) && IsHexId(b) && std::stoi(a, nullptr, 16) == std::stoi(b, nullptr, 16);
}

struct IdentityPath {
    ports::UsbDeviceIdentity identity;
    std::string node;
};

std::optional<IdentityPath> Parse(const std::wstring& path) {
    std::string text = WideToUtf8(path);
    if (text.rfind(kScheme, 0) != 0) return std::nullopt;
    std::string rest = text.substr(sizeof kScheme - 1);
    std::string fields[3];
    for (std::string& field : fields) {
        size_t colon = rest.find(':');
        if (colon == std::string::npos) return std::nullopt;
        field = rest.substr(0, colon);
        rest = rest.substr(colon + 1);
    }
    std::optional<std::string> serial = Decode(fields[2]);
    if (!IsHexId(fields[0]) || !IsHexId(fields[1]) || !serial) return std::nullopt;
    return IdentityPath{{fields[0], fields[1], *serial}, rest};
}

} // namespace

std::wstring UsbPrinterPath(const ports::UsbPrinterDevice& device) {
    const ports::UsbDeviceIdentity& id = device.identity;
    if (!IsHexId(id.vendorId) || !IsHexId(id.productId)) return Utf8ToWide(device.devicePath);
    return Utf8ToWide(kScheme + id.vendorId + ":" + id.productId + ":" + Encode(id.serial) + ":" + device.devicePath);
}

bool IsUsbPrinterIdentityPath(const std::wstring& path) { return Parse(path).has_value(); }

std::wstring ResolveUsbPrinterPath(const std::wstring& path, const std::vector<ports::UsbPrinterDevice>& present) {
    std::optional<IdentityPath> wanted = Parse(path);
    if (!wanted) return path;
    std::vector<const ports::UsbPrinterDevice*> matches;
    for (const ports::UsbPrinterDevice& device : present) {
        const ports::UsbDeviceIdentity& id = device.identity;
        if (SameHex(id.vendorId, wanted->identity.vendorId) && SameHex(id.productId, wanted->identity.productId) &&
            id.serial == wanted->identity.serial) {
            matches.push_back(&device);
        }
    }
    for (const ports::UsbPrinterDevice* device : matches) {
        if (device->devicePath == wanted->node) return Utf8ToWide(device->devicePath);
    }
    // Printers without a serial number cannot be told apart once their node changed: only
    // the hinted node will do. With one, the single printer that carries it is the one.
    if (!wanted->identity.serial.empty() && matches.size() == 1) return Utf8ToWide(matches.front()->devicePath);
    return L"";
}

} // namespace korvex
