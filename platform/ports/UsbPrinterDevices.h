#pragma once
// USB printers that the kernel's printer class driver (usblp) serves, each with the
// strings its USB device reports about itself.

#include <filesystem>
#include <string>
#include <vector>

namespace ports {

// The USB device's own strings; empty when the device reports none.
struct UsbDeviceStrings {
    std::string manufacturer;
    std::string product;
};

// Who the device is, as the device manager reports it: four hexadecimal digits each for
// vendor and product, and the serial number (empty when the device has none). Unlike the
// node, it stays the same when the printer is plugged in again.
struct UsbDeviceIdentity {
    std::string vendorId;
    std::string productId;
    std::string serial;
};

struct UsbPrinterDevice {
    std::string devicePath; // the node to open, /dev/usb/lp0 and so on
    UsbDeviceStrings strings;
    UsbDeviceIdentity identity = {};
};

// Appends the present usblp printers in the order the device manager lists them. False
// when the device manager cannot be asked; nothing is appended then.
bool ListUsbPrinterDevices(std::vector<UsbPrinterDevice>& devices);

// Reads the manufacturer and product strings from a USB device's folder in sysfs (the
// files "manufacturer" and "product"). A missing or unreadable file gives an empty
// string; surrounding white space and anything after a NUL are dropped.
UsbDeviceStrings ReadUsbDeviceStrings(const std::filesystem::path& deviceFolder);
// The files "idVendor", "idProduct" and "serial" of the same folder, read the same way.
UsbDeviceIdentity ReadUsbDeviceIdentity(const std::filesystem::path& deviceFolder);

} // namespace ports
