#pragma once
// The path a USB port keeps: the printer's identity (vendor, product, serial number) with
// its node of the moment as a hint, so a printer plugged in again under another node still
// prints and another printer of the same kind never receives its jobs.
//
//   usb:<vendor>:<product>:<serial, percent-encoded>:<node>   e.g. usb:1a2b:3c4d:SN42:/dev/usb/lp0
//
// A path of any other form is a device path and is used as it is.

#include <string>
#include <vector>

#include "platform/ports/UsbPrinterDevices.h"

namespace korvex {

// The identity path of a listed device; its node alone when the device reports no vendor
// or product.
std::wstring UsbPrinterPath(const ports::UsbPrinterDevice& device);

bool IsUsbPrinterIdentityPath(const std::wstring& path);

// The node to print to now: a device path as it is; for an identity path the node of the
// present printer with that vendor, product and serial number (the hinted node when it is
// one of several), or "" when none is attached or the choice is not certain.
std::wstring ResolveUsbPrinterPath(const std::wstring& path, const std::vector<ports::UsbPrinterDevice>& present);

} // namespace korvex
