#pragma once
// The two rules every dialog that binds an element to a data field shares: a checked
// data source needs a name, and a format string needs a placeholder. Each dialog chooses
// how it shows a refusal (a message box or a balloon tip); the texts are these.

#include <cstdint>
#include <string>
#include <string_view>

namespace dialogs {

extern const wchar_t kDataSourceNameEmpty[]; // "数据源名称不能为空！"
extern const wchar_t kFormatStringInvalid[]; // "格式串格式不正确！"

enum class BindingRefusal { None, EmptyName, NoPlaceholder };

// The text shown for a refusal (empty for None).
const wchar_t* BindingRefusalText(BindingRefusal refusal);

// Whether the content holds a placeholder anywhere: "{", optional white space, one or
// more ASCII digits, optional white space, "}". White space is that of the ECMAScript
// grammar (tab, line breaks, space, no-break space, the Unicode space separators,
// line and paragraph separators, the byte-order mark).
bool HasFormatPlaceholder(std::wstring_view content);

// What an accepted binding hands back.
struct Binding {
    std::wstring dataSourceName;
    uint8_t formatFlag = 0;
};

// The data-source name rule, then the format-string rule (only while the data source is
// checked). sourceChecked off: the name becomes empty and the format flag keeps the
// value in binding. On a refusal binding is left as it was.
BindingRefusal ApplyBindingRules(bool sourceChecked, const std::wstring& nameText, bool formatChecked,
                                 std::wstring_view content, Binding& binding);

// The data-source name rule alone, for the dialogs without a format string.
BindingRefusal ApplyDataSourceNameRule(bool sourceChecked, const std::wstring& nameText, std::wstring& name);

} // namespace dialogs
