/*
 * Tests the picker's list order, its preselection, the refusal of OK without a selection, and
 * PickDataItem's result after OK and after cancel. A FeedbackRecorder collects the messages shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/dialogs/DataItemForm.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"

using dialogs::DataItemForm;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

TEST(DataItemForm, ListOrderFoldsAsciiCaseThenCodePoints) {
    // Expected order: "_x" comes first because '_' (0x5F) is below 'a' (0x61). "B" comes before
    // "b" because they fold equal and 'B' is lower. "Ä" (0xC4) follows all ASCII, and "数量" comes
    // last.
    std::vector<std::wstring> names = {L"b", L"Number", L"数量", L"Name", L"a", L"B", L"name", L"Name", L"_x", L"Ä"};
    DataItemForm form(&names, L"");
    EXPECT_EQ(form.Entries(), (std::vector<std::wstring>{L"_x", L"a", L"B", L"b", L"Name", L"Name", L"name", L"Number",
                                                         L"Ä", L"数量"}));
    EXPECT_EQ(form.InitialSelection(), -1);
}

TEST(DataItemForm, PreselectsTheFirstEntryBeginningWithTheText) {
    // Sorted, these become Name, Number, 编号, 编码. "Na" gives 0, "nu" gives 1, "编" gives 2, the
    // first of the two. "Numbers" is longer than every entry, so it gives -1.
    std::vector<std::wstring> names = {L"Number", L"Name", L"编号", L"编码"};
    struct Case {
        const wchar_t* preselection;
        int selection;
    } cases[] = {{L"Na", 0}, {L"nu", 1}, {L"NUMBER", 1}, {L"编", 2}, {L"Numbers", -1}, {L"x", -1}, {L"", -1}};
    for (const Case& c : cases) {
        DataItemForm form(&names, c.preselection);
        EXPECT_EQ(form.InitialSelection(), c.selection);
    }
    DataItemForm form(&names, L"Na");
    EXPECT_EQ(form.Entries()[0], L"Name");
}

TEST(DataItemForm, OkWithoutASelectionShowsTheMessageAndStays) {
    FeedbackRecorder recorder;
    std::vector<std::wstring> empty;
    DataItemForm form(&empty, L"kept");
    EXPECT_TRUE(form.Entries().empty());
    EXPECT_FALSE(form.Accept(-1, recorder));
    // Index 0 is refused too because the list is empty. Each refusal records one message.
    EXPECT_FALSE(form.Accept(0, recorder));
    EXPECT_EQ(recorder.events, (std::vector<dialogstest::FeedbackEvent>{MessageEvent(L"请选择一个设备！"),
                                                                        MessageEvent(L"请选择一个设备！")}));
    DataItemForm none(nullptr, L"");
    EXPECT_TRUE(none.Entries().empty());
}

TEST(DataItemForm, CallerKeepsItsTextUnlessThePickerEndsWithOk) {
    std::vector<std::wstring> names = {L"Number", L"Name"};
    FeedbackRecorder recorder;
    std::wstring picked = dialogs::PickDataItem(
        &names, L"Nu", [&](DataItemForm& form) { return form.Accept(form.InitialSelection(), recorder); });
    EXPECT_EQ(picked, L"Number");
    std::wstring cancelled = dialogs::PickDataItem(&names, L"Nu", [](DataItemForm&) { return false; });
    EXPECT_EQ(cancelled, L"Nu");
    // Neither call is refused, so no message is recorded.
    EXPECT_TRUE(recorder.events.empty());
}
