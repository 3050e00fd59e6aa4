#pragma once
// Print to a USB printer by the path the USB device list gives: its identity, resolved to
// the printer's node at the time of printing, or a device path.

#include "core/print/targets/PrintTarget.h"

namespace korvex {

class UsbTarget : public PrintTarget {
public:
    explicit UsbTarget(std::wstring devicePath) : devicePath_(std::move(devicePath)) {}

    int EncodeFailureCode() const override { return print_result::kUsbEncodeFailed; }
    // The device path must exist: a printer that was unplugged leaves no file behind to
    // be created in its place. A write that fails or falls short is kUsbWriteFailed.
    PrintOutcome Deliver(std::span<const uint8_t> bytes) override;

private:
    std::wstring devicePath_;
};

} // namespace korvex
