#pragma once
// When the status line's lock fields (Caps, Num and Scroll Lock) read the keyboard again.
// Each reading asks the display server, once for every key, so it is not done at every idle
// time: a reading is due at the start, after a lock key went down or up, and when the window
// became active (a lock may have changed in another program), and otherwise at most once
// every kRecheckMs, for a lock changed in a way no event of this program tells of. Times in
// milliseconds of a clock that wraps at 2^32.

#include <cstdint>
#include <optional>

namespace app {

class LockKeyReading {
public:
    static constexpr uint32_t kRecheckMs = 1000;

    // A key went down or up.
    void Key(bool lockKey) { due_ = due_ || lockKey; }
    void Activated() { due_ = true; }
    // Whether the idle time at now reads the keyboard.
    bool Due(uint32_t now) const { return due_ || !last_ || now - *last_ >= kRecheckMs; }
    // The keyboard was read.
    void Read(uint32_t now) {
        last_ = now;
        due_ = false;
    }

private:
    std::optional<uint32_t> last_;
    bool due_ = true;
};

} // namespace app
