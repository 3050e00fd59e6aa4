#include "platform/ports/UsbPrinterDevices.h"

#include <fstream>
#include <libudev.h>
#include <memory>

namespace ports {

namespace {

struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
using UdevPtr = std::unique_ptr<udev, UdevDeleter>;
using EnumeratePtr = std::unique_ptr<udev_enumerate, UdevDeleter>;
using DevicePtr = std::unique_ptr<udev_device, UdevDeleter>;

// A USB string descriptor holds at most 126 UTF-16 units, well below this in UTF-8.
constexpr std::streamsize kMaxAttributeBytes = 1024;

std::string ReadAttribute(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(kMaxAttributeBytes, '\0');
    in.read(text.data(), kMaxAttributeBytes);
    text.resize(static_cast<size_t>(in.gcount()));
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    const char* space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The usblp node's USB device (not its interface), whose folder holds the strings.
std::filesystem::path UsbDeviceFolder(udev_device* printer) {
    // The parent belongs to the child and is released with it.
    udev_device* usbDevice = udev_device_get_parent_with_subsystem_devtype(printer, "usb", "usb_device");
    const char* folder = usbDevice ? udev_device_get_syspath(usbDevice) : nullptr;
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

} // namespace

UsbDeviceStrings ReadUsbDeviceStrings(const std::filesystem::path& deviceFolder) {
    if (deviceFolder.empty()) return {};
    return {ReadAttribute(deviceFolder / "manufacturer"), ReadAttribute(deviceFolder / "product")};
}

UsbDeviceIdentity ReadUsbDeviceIdentity(const std::filesystem::path& deviceFolder) {
    if (deviceFolder.empty()) return {};
    return {ReadAttribute(deviceFolder / "idVendor"), ReadAttribute(deviceFolder / "idProduct"),
            ReadAttribute(deviceFolder / "serial")};
}

bool ListUsbPrinterDevices(std::vector<UsbPrinterDevice>& devices) {
    UdevPtr context(udev_new());
    if (!context) return false;
    EnumeratePtr enumeration(udev_enumerate_new(context.get()));
    if (!enumeration) return false;
    // usblp registers its nodes as lp0, lp1, ... in the class "usbmisc".
    if (udev_enumerate_add_match_subsystem(enumeration.get(), "usbmisc") < 0 ||
        udev_enumerate_add_match_sysname(enumeration.get(), "lp*") < 0 ||
        udev_enumerate_scan_devices(enumeration.get()) < 0) {
        return false;
    }
    std::vector<UsbPrinterDevice> found;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        DevicePtr printer(udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        const char* node = printer ? udev_device_get_devnode(printer.get()) : nullptr;
        if (!node) continue;
        std::filesystem::path folder = UsbDeviceFolder(printer.get());
        found.push_back({node, ReadUsbDeviceStrings(folder), ReadUsbDeviceIdentity(folder)});
    }
    devices.insert(devices.end(), found.begin(), found.end());
    return true;
}

} // namespace ports
