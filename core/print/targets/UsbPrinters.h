#pragma once
// The USB printers present on this machine, for the port set-up dialogs.

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports/UsbPrinterDevices.h"

namespace korvex {

// A device interface class: the 128-bit identity that says which kind of device a list
// is asked for.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
    friend bool operator==(const GUID&, const GUID&) = default;
};

// {A5DCBF10-6530-11D2-901F-00C04FB951ED}: USB devices; here, the USB printers.
inline constexpr GUID GUID_DEVINTERFACE_USB_DEVICE = {
    0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}};
// {28D78FAD-5A12-11D1-AE5B-0000F803A8C2}: USB printers.
inline constexpr GUID GUID_DEVINTERFACE_USBPRINT = {
    0x28D78FAD, 0x5A12, 0x11D1, {0xAE, 0x5B, 0x00, 0x00, 0xF8, 0x03, 0xA8, 0xC2}};
// {F18A0E88-C30C-11D0-8815-00A0C906BED8}: USB hubs, which are never printers.
inline constexpr GUID GUID_DEVINTERFACE_USB_HUB = {
    0xF18A0E88, 0xC30C, 0x11D0, {0x88, 0x15, 0x00, 0xA0, 0xC9, 0x06, 0xBE, 0xD8}};

// first: the path to print to, the printer's identity path (see UsbPrinterIdentity.h) or
// its node when it reports no identity; second: the description, the
// device's manufacturer and product, empty when the device reports neither.
using UsbDeviceInfo = std::pair<std::wstring, std::wstring>;

// Appends one record per present USB printer of the class and returns 1 when the listing
// ran to its end, 0 when the devices could not be listed. The USB device and USB printer
// classes list the printers; any other class has none. The list is never cleared, so
// several classes can be gathered into one.
int EnumUsbPrinters(const GUID& interfaceClass, std::list<UsbDeviceInfo>& devices);

// "manufacturer product", either alone when the other is empty; the product alone when
// it already begins with the manufacturer's name.
std::wstring DescribeUsbPrinter(const ports::UsbDeviceStrings& strings);

// The records for devices found by the listing, in their order.
void AppendUsbDeviceInfos(const std::vector<ports::UsbPrinterDevice>& found, std::list<UsbDeviceInfo>& devices);

} // namespace korvex
