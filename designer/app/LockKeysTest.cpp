// The lock fields read the keyboard when something may have changed a lock, and otherwise
// seldom: each reading is a round trip to the display server.

#include <gtest/gtest.h>

#include <iterator>

#include "designer/app/LockKeys.h"

namespace app {
namespace {

TEST(LockKeyReading, ReadsAfterLockKeysAndActivationAndOtherwiseOnceASecond) {
    struct Step {
        char what; // i: idle time (reads when due), k: a lock key, o: another key, a: activated
        uint32_t at;
        bool due; // at an idle time: whether it read
    };
    const uint32_t t = 0xFFFFFE00u; // the clock wraps during the steps
    const Step steps[] = {
        // The first idle time reads; other keys change nothing.
        {'i', t, true},
        {'i', t + 1, false},
        {'o', t + 2, false},
        {'i', t + 3, false},
        // A lock key, and the window's activation: one reading each.
        {'k', t + 4, false},
        {'i', t + 5, true},
        {'i', t + 6, false},
        {'a', t + 7, false},
        {'i', t + 8, true},
        {'i', t + 9, false},
        // A second after the last reading, one more.
        {'i', t + 1007, false},
        {'i', t + 1008, true},
        {'i', t + 1009, false},
        // Another key after a lock key leaves the reading due.
        {'k', t + 1010, false},
        {'o', t + 1011, false},
        {'i', t + 1012, true},
    };
    LockKeyReading reading;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        switch (s.what) {
        case 'i':
            EXPECT_EQ(reading.Due(s.at), s.due);
            if (reading.Due(s.at)) reading.Read(s.at);
            break;
        case 'k':
            reading.Key(true);
            break;
        case 'o':
            reading.Key(false);
            break;
        case 'a':
            reading.Activated();
            break;
        }
    }
}

} // namespace
} // namespace app
