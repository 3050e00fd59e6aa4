/*
 * Translates a wx key code into a virtual-key code, by ranges first and then by two lookup tables.
 * Letters, digits, keypad digits and function keys are worked out from their offset inside a
 * contiguous range. Other wx keys are looked up in the named-key table, and punctuation in a table
 * keyed by the character. Both tables are searched front to back, so the first matching pair wins.
 * A code found in no range and no table gives 0.
 */
#include "platform/wxhost/VirtualKeys.h"

#include <wx/defs.h>

#include <utility>

#include "platform/host/HostWindow.h"

namespace wxhost {
namespace {

namespace vk = host::vk;

// Keys with a wx code of their own. The numeric keypad without Num Lock gives the
// navigation keys, as the classic keyboard driver does.
constexpr std::pair<int, int> kNamedKeys[] = {
    {WXK_BACK, vk::kBack},
    {WXK_TAB, vk::kTab},
    {WXK_RETURN, vk::kReturn},
    {WXK_ESCAPE, vk::kEscape},
    {WXK_SPACE, vk::kSpace},
    {WXK_DELETE, vk::kDelete},
    {WXK_CANCEL, 0x03},
    {WXK_CLEAR, 0x0C},
    {WXK_SHIFT, vk::kShift},
    {WXK_ALT, vk::kMenu},
    {WXK_CONTROL, vk::kControl},
    {WXK_MENU, 0x5D},
    {WXK_PAUSE, 0x13},
    {WXK_CAPITAL, 0x14},
    {WXK_END, vk::kEnd},
    {WXK_HOME, vk::kHome},
    {WXK_LEFT, vk::kLeft},
    {WXK_UP, vk::kUp},
    {WXK_RIGHT, vk::kRight},
    {WXK_DOWN, vk::kDown},
    {WXK_SELECT, 0x29},
    {WXK_PRINT, 0x2A},
    {WXK_EXECUTE, 0x2B},
    {WXK_SNAPSHOT, 0x2C},
    {WXK_INSERT, vk::kInsert},
    {WXK_HELP, 0x2F},
    {WXK_MULTIPLY, vk::kMultiply},
    {WXK_ADD, vk::kAdd},
    {WXK_SEPARATOR, 0x6C},
    {WXK_SUBTRACT, vk::kSubtract},
    {WXK_DECIMAL, vk::kDecimal},
    {WXK_DIVIDE, vk::kDivide},
    {WXK_NUMLOCK, 0x90},
    {WXK_SCROLL, 0x91},
    {WXK_PAGEUP, vk::kPrior},
    {WXK_PAGEDOWN, vk::kNext},
    {WXK_NUMPAD_SPACE, vk::kSpace},
    {WXK_NUMPAD_TAB, vk::kTab},
    {WXK_NUMPAD_ENTER, vk::kReturn},
    {WXK_NUMPAD_F1, vk::kF1},
    {WXK_NUMPAD_F2, vk::kF1 + 1},
    {WXK_NUMPAD_F3, vk::kF1 + 2},
    {WXK_NUMPAD_F4, vk::kF1 + 3},
    {WXK_NUMPAD_HOME, vk::kHome},
    {WXK_NUMPAD_LEFT, vk::kLeft},
    {WXK_NUMPAD_UP, vk::kUp},
    {WXK_NUMPAD_RIGHT, vk::kRight},
    {WXK_NUMPAD_DOWN, vk::kDown},
    {WXK_NUMPAD_PAGEUP, vk::kPrior},
    {WXK_NUMPAD_PAGEDOWN, vk::kNext},
    {WXK_NUMPAD_END, vk::kEnd},
    {WXK_NUMPAD_BEGIN, 0x0C},
    {WXK_NUMPAD_INSERT, vk::kInsert},
    {WXK_NUMPAD_DELETE, vk::kDelete},
    {WXK_NUMPAD_EQUAL, 0xBB},
    {WXK_NUMPAD_MULTIPLY, vk::kMultiply},
    {WXK_NUMPAD_ADD, vk::kAdd},
    {WXK_NUMPAD_SEPARATOR, 0x6C},
    {WXK_NUMPAD_SUBTRACT, vk::kSubtract},
    {WXK_NUMPAD_DECIMAL, vk::kDecimal},
    {WXK_NUMPAD_DIVIDE, vk::kDivide},
    {WXK_WINDOWS_LEFT, 0x5B},
    {WXK_WINDOWS_RIGHT, 0x5C},
    {WXK_WINDOWS_MENU, 0x5D},
};

// Punctuation keys by the character they carry without Shift (and with it), on the
// US layout the classic codes are named after.
constexpr std::pair<char, int> kPunctuation[] = {
    {';', 0xBA},  {':', 0xBA}, {'=', 0xBB}, {'+', 0xBB}, {',', 0xBC},  {'<', 0xBC}, {'-', 0xBD}, {'_', 0xBD},
    {'.', 0xBE},  {'>', 0xBE}, {'/', 0xBF}, {'?', 0xBF}, {'`', 0xC0},  {'~', 0xC0}, {'[', 0xDB}, {'{', 0xDB},
    {'\\', 0xDC}, {'|', 0xDC}, {']', 0xDD}, {'}', 0xDD}, {'\'', 0xDE}, {'"', 0xDE},
};

} // namespace

int VirtualKeyFromWx(int code) {
    if (code >= 'A' && code <= 'Z') return code;
    // Lower case folds to upper: 'q' (0x71) minus 'a' (0x61) plus 'A' (0x41) gives 'Q' (0x51).
    if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
    if (code >= '0' && code <= '9') return code;
    // The keypad digit's offset is kept: WXK_NUMPAD7 is 7 past WXK_NUMPAD0, so it gives kNumpad0 +
    // 7.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return vk::kNumpad0 + (code - WXK_NUMPAD0);
    // WXK_F12 is 11 past WXK_F1, so it gives kF1 + 11; this only holds while both code sets number
    // their function keys consecutively.
    if (code >= WXK_F1 && code <= WXK_F24) return vk::kF1 + (code - WXK_F1);
    // Reached only by codes outside every range above; a plain linear search.
    for (const auto& [wxKey, vkCode] : kNamedKeys) {
        if (wxKey == code) return vkCode;
    }
    // Both characters of one key, shifted or not, give that key's code: ';' and ':' both give
    // 0xBA. The char is widened to int, so codes beyond char's range never match here.
    for (const auto& [ch, vkCode] : kPunctuation) {
        if (ch == code) return vkCode;
    }
    // Codes such as WXK_NONE, or a character code above the ASCII range, end here with no virtual
    // key.
    return 0;
}

} // namespace wxhost
