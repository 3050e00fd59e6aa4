#include "designer/dialogs/TextWrap.h"

#include <gtest/gtest.h>

namespace dialogs {
namespace {

// Every character one unit wide, a Chinese one two.
int Width(const std::wstring& text) {
    int width = 0;
    for (wchar_t c : text) width += c >= 0x2E80 ? 2 : 1;
    return width;
}

TEST(TextWrap, BreaksChineseBetweenCharactersAndLatinAtBlanks) {
    struct Case {
        const wchar_t* text;
        int width;
        const wchar_t* wrapped;
    };
    const Case cases[] = {
        {L"请先保存标签！", 40, L"请先保存标签！"},
        // Between characters, the full stop and comma kept with the one before.
        {L"数据集的SQL只能是一条查询：不能用分号。", 12, L"数据集的SQL\n只能是一条查\n询：不能用分\n号。"},
        {L"打印成功！", 8, L"打印成\n功！"},
        // Latin words break at blanks, which are dropped there.
        {L"the quick brown fox", 10, L"the quick\nbrown fox"},
        // A word longer than the width keeps a line of its own.
        {L"a verylongword b", 5, L"a\nverylongword\nb"},
        // Line feeds in the text stay.
        {L"第一行\n第二行很长很长", 8, L"第一行\n第二行很\n长很长"},
        {L"", 10, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width, Width), c.wrapped) << c.text;
}

} // namespace
} // namespace dialogs
