#include "platform/wxhost/WheelNotches.h"

#include <algorithm>

#include "platform/host/HostWindow.h"

namespace wxhost {

int WheelNotches::Add(int rotation, int unitsPerNotch) {
    if (unitsPerNotch <= 0) return 0;
    // A turn against the pending part starts afresh rather than cancelling it out.
    if ((pending_ > 0 && rotation < 0) || (pending_ < 0 && rotation > 0)) pending_ = 0;
    pending_ += rotation;
    const int64_t notches = pending_ / unitsPerNotch; // truncates toward zero
    pending_ -= notches * unitsPerNotch;
    // The 16-bit word carries at most 273 notches either way.
    const int64_t limit = INT16_MAX / host::kWheelDelta;
    return static_cast<int>(std::clamp<int64_t>(notches, -limit, limit)) * host::kWheelDelta;
}

} // namespace wxhost
