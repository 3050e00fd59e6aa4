#include "core/print/targets/UsbTarget.h"

#include "core/print/targets/DevicePath.h"
#include "core/print/targets/UsbPrinterIdentity.h"
#include "platform/ports/DeviceFile.h"

namespace korvex {

namespace {
// The node of the moment for an identity path; a device path as it is.
std::wstring CurrentNode(const std::wstring& path) {
    if (!IsUsbPrinterIdentityPath(path)) return path;
    std::vector<ports::UsbPrinterDevice> present;
    if (!ports::ListUsbPrinterDevices(present)) return L"";
    return ResolveUsbPrinterPath(path, present);
}
} // namespace

PrintOutcome UsbTarget::Deliver(std::span<const uint8_t> bytes) {
    auto path = DeviceNameToUtf8(CurrentNode(devicePath_));
    auto device = path && !path->empty() ? ports::DeviceFile::OpenExisting(*path) : std::nullopt;
    if (!device) return {print_result::kUsbCannotOpen, print_message::kUsbCannotOpen};
    bool written = device->WriteAll(bytes).Complete(bytes.size());
    bool closed = device->Close();
    if (!written || !closed) return {print_result::kUsbWriteFailed, print_message::kUsbWriteFailed};
    return PrintSucceeded();
}

} // namespace korvex
