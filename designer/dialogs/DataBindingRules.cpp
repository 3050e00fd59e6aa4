/*
 * Checks the two binding rules and turns a refusal into its message. HasFormatPlaceholder tries
 * each '{' in the text with PlaceholderAt, which steps over white space, at least one digit and
 * more white space, and then needs a '}'. ApplyBindingRules tests both refusals before it writes
 * anything. Only then does it reuse the name rule to store the name and set the format flag.
 */
#include "designer/dialogs/DataBindingRules.h"

namespace dialogs {

const wchar_t kDataSourceNameEmpty[] = L"数据源名称不能为空！";
const wchar_t kFormatStringInvalid[] = L"格式串格式不正确！";

namespace {

// Tab through carriage return, space and no-break space, the Unicode space separators, line and
// paragraph separators and the byte-order mark; the default branch adds the separators 0x2000 to
// 0x200A.
bool IsEcmaWhiteSpace(wchar_t c) {
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Whether a placeholder begins at the brace at start.
bool PlaceholderAt(std::wstring_view text, size_t start) {
    size_t i = start + 1;
    while (i < text.size() && IsEcmaWhiteSpace(text[i])) ++i;
    size_t digits = i;
    while (i < text.size() && IsAsciiDigit(text[i])) ++i;
    // At least one digit is needed, so "{}" and "{ }" fail here.
    if (i == digits) return false;
    while (i < text.size() && IsEcmaWhiteSpace(text[i])) ++i;
    // Text that ends before a '}' fails, and so does "{1 2}", because '2' follows the spaces.
    return i < text.size() && text[i] == L'}';
}

} // namespace

const wchar_t* BindingRefusalText(BindingRefusal refusal) {
    switch (refusal) {
    case BindingRefusal::EmptyName:
        return kDataSourceNameEmpty;
    case BindingRefusal::NoPlaceholder:
        return kFormatStringInvalid;
    case BindingRefusal::None:
        break;
    }
    // None, or any value outside the enum, gives the empty text.
    return L"";
}

bool HasFormatPlaceholder(std::wstring_view content) {
    // Each brace is tried in turn, so "{ {5}" matches at its second brace. Each search starts just
    // past the last brace found, so the loop always ends.
    for (size_t i = content.find(L'{'); i != std::wstring_view::npos; i = content.find(L'{', i + 1)) {
        if (PlaceholderAt(content, i)) return true;
    }
    return false;
}

BindingRefusal ApplyDataSourceNameRule(bool sourceChecked, const std::wstring& nameText, std::wstring& name) {
    if (!sourceChecked) {
        name.clear();
        return BindingRefusal::None;
    }
    if (nameText.empty()) return BindingRefusal::EmptyName;
    name = nameText;
    return BindingRefusal::None;
}

BindingRefusal ApplyBindingRules(bool sourceChecked, const std::wstring& nameText, bool formatChecked,
                                 std::wstring_view content, Binding& binding) {
    // Both refusals are checked before anything is written, which is what leaves binding as it was
    // on a refusal.
    if (sourceChecked && nameText.empty()) return BindingRefusal::EmptyName;
    if (sourceChecked && formatChecked && !HasFormatPlaceholder(content)) return BindingRefusal::NoPlaceholder;
    // Its result can be ignored because the empty-name case has already returned above.
    ApplyDataSourceNameRule(sourceChecked, nameText, binding.dataSourceName);
    // With the source unchecked the flag keeps whatever binding held.
    if (sourceChecked) binding.formatFlag = formatChecked ? 1 : 0;
    return BindingRefusal::None;
}

} // namespace dialogs
