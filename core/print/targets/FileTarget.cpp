#include "core/print/targets/FileTarget.h"

#include "core/print/targets/DevicePath.h"

namespace korvex {

PrintOutcome FileTarget::Deliver(std::span<const uint8_t> bytes) {
    const PrintOutcome cannotWrite{print_result::kFileCannotWrite, print_message::kFileCannotWrite};
    auto path = DeviceNameToUtf8(fileName_);
    if (!path || path->empty()) return cannotWrite;
    bool written = file_->Replace(*path, bytes);
    if (file_ == &own_ && !own_.Close()) written = false;
    return written ? PrintSucceeded() : cannotWrite;
}

} // namespace korvex
