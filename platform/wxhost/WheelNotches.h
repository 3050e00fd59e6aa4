#pragma once
// Wheel rotation turned into whole notches of 120, as the widget tree expects them. A
// fine-grained wheel or touch pad reports fractions of a notch; they are kept until they
// add up to a notch, and an event that completes none hands nothing on.

#include <cstdint>

namespace wxhost {

class WheelNotches {
public:
    // rotation: the event's signed rotation; unitsPerNotch: what the event calls one notch
    // (wxMouseEvent::GetWheelDelta, 120 on most systems). The result is a signed multiple
    // of 120 (positive away from the user), 0 when no whole notch is complete yet.
    int Add(int rotation, int unitsPerNotch);
    // Forgets a partial notch (the direction changed or the pointer left).
    void Reset() { pending_ = 0; }

private:
    int64_t pending_ = 0;
};

// A signed wheel delta as the 16-bit word of the wheel message, read as an unsigned number.
inline int WheelWord(int delta) { return static_cast<uint16_t>(static_cast<int16_t>(delta)); }

} // namespace wxhost
