/*
 * Checks VirtualKeyFromWx against a table of wx key codes and the virtual keys each must give. The
 * cases cover letters of either case, digits, named keys, function keys, the keypad with and
 * without Num Lock, shifted and unshifted punctuation, and codes with no virtual key.
 */
#include "platform/wxhost/VirtualKeys.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "platform/host/HostWindow.h"

namespace wxhost {
namespace {

TEST(VirtualKeys, TranslatesEachKindOfKey) {
    // One wx key code and the virtual-key code expected from it, with 0 meaning the key has none.
    struct Case {
        int wxKey;
        int vkCode;
    };
    // Both ends of each range are included (A and Z, 0 and 9, F1 and F24, NUMPAD0 and NUMPAD9), so
    // each bound of the range checks is tested. WXK_NUMPAD9 is compared with a literal rather than
    // a sum, which also pins kNumpad0 + 9 to that value.
    const Case cases[] = {
        {'A', 'A'},
        {'Z', 'Z'},
        {'q', 'Q'}, // letters as upper case
        {'0', '0'},
        {'9', '9'}, // digits
        {WXK_LEFT, host::vk::kLeft},
        {WXK_UP, host::vk::kUp},
        {WXK_RIGHT, host::vk::kRight},
        {WXK_DOWN, host::vk::kDown},
        {WXK_DELETE, host::vk::kDelete},
        {WXK_BACK, host::vk::kBack},
        {WXK_RETURN, host::vk::kReturn},
        {WXK_TAB, host::vk::kTab},
        {WXK_ESCAPE, host::vk::kEscape},
        {WXK_SPACE, host::vk::kSpace},
        {WXK_HOME, host::vk::kHome},
        {WXK_END, host::vk::kEnd},
        {WXK_PAGEUP, host::vk::kPrior},
        {WXK_PAGEDOWN, host::vk::kNext},
        {WXK_INSERT, host::vk::kInsert},
        {WXK_SHIFT, host::vk::kShift},
        {WXK_CONTROL, host::vk::kControl},
        {WXK_ALT, host::vk::kMenu},
        {WXK_F1, host::vk::kF1},
        {WXK_F12, host::vk::kF1 + 11},
        {WXK_F24, host::vk::kF1 + 23},
        // Keypad with Num Lock: digits and operators of their own.
        {WXK_NUMPAD0, host::vk::kNumpad0},
        {WXK_NUMPAD7, host::vk::kNumpad0 + 7},
        {WXK_NUMPAD9, 0x69},
        {WXK_NUMPAD_ADD, host::vk::kAdd},
        {WXK_NUMPAD_SUBTRACT, host::vk::kSubtract},
        {WXK_NUMPAD_MULTIPLY, host::vk::kMultiply},
        {WXK_NUMPAD_DIVIDE, host::vk::kDivide},
        {WXK_NUMPAD_DECIMAL, host::vk::kDecimal},
        {WXK_NUMPAD_ENTER, host::vk::kReturn},
        // Keypad without Num Lock: the navigation keys.
        {WXK_NUMPAD_LEFT, host::vk::kLeft},
        {WXK_NUMPAD_HOME, host::vk::kHome},
        {WXK_NUMPAD_PAGEDOWN, host::vk::kNext},
        {WXK_NUMPAD_DELETE, host::vk::kDelete},
        {WXK_NUMPAD_INSERT, host::vk::kInsert},
        // Punctuation, shifted or not, by its key on the US layout.
        {';', 0xBA},
        {':', 0xBA},
        {'-', 0xBD},
        {'.', 0xBE},
        {'/', 0xBF},
        {'[', 0xDB},
        {'\'', 0xDE},
        // No code.
        {WXK_NONE, 0},
        {WXK_START, 0},
        {WXK_LBUTTON, 0},
        {0x263A, 0},
    };
    // Every case is checked even after one fails, because EXPECT_EQ does not stop the test.
    for (const Case& c : cases) {
        // The streamed wx code tells which case failed.
        EXPECT_EQ(VirtualKeyFromWx(c.wxKey), c.vkCode) << "wx key " << c.wxKey;
    }
}

} // namespace
} // namespace wxhost
