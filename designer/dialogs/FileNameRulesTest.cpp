/*
 * Tests the file-name character rules, the paste filter and FileNameForm::Accept, reading each
 * refusal as a balloon event from a FeedbackRecorder.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/TextConvert.h"
#include "designer/dialogs/ControlIds.h"
#include "designer/dialogs/FileNameForm.h"
#include "designer/dialogs/FileNameRules.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"

using dialogstest::BalloonEvent;
using dialogstest::FeedbackEvent;
using dialogstest::FeedbackRecorder;

// The balloon is 33 characters: a 14-character prefix, the two-character line break and 17 for the
// nine listed characters with their eight separating spaces.
TEST(FileNameRules, BalloonListsNineCharactersAfterALineBreak) {
    std::wstring balloon = dialogs::kFileNameBalloon;
    EXPECT_EQ(balloon.size(), 33u);
    EXPECT_EQ(balloon.substr(0, 14), L"文件名不能包含任何下列字符:");
    EXPECT_EQ(balloon.substr(14), L"\r\n\\ / : * ? \" < > |");
}

TEST(FileNameRules, TypedCharactersRefusedAreTheTen) {
    const std::wstring refused = L"\"*./:<>?\\|";
    // Every code point below U+3100 is checked: a typed character passes exactly when it is not
    // one of the ten, since control characters are never refused.
    for (wchar_t c = 0; c < 0x3100; ++c) {
        bool isRefused = refused.find(c) != std::wstring::npos;
        EXPECT_EQ(dialogs::IsRefusedFileNameChar(c), isRefused) << "U+" << std::hex << int(c);
        // Editing keys (Backspace, Ctrl+C, Ctrl+V) always pass.
        EXPECT_EQ(dialogs::FileNameAcceptsTypedChar(c), !isRefused) << "U+" << std::hex << int(c);
    }
}

TEST(FileNameRules, PastedTextLosesWhatATypedNameCannotHold) {
    struct Case {
        const wchar_t* before;
        const wchar_t* after;
        const wchar_t* kept;
        // caret: where the caret ends after the filtered insertion; dropped: whether anything was
        // removed.
        size_t caret;
        bool dropped;
    } cases[] = {
        {L"", L"../x", L"x", 1, true},         {L"ab", L"a/b:c\\d|b", L"abcdb", 4, true},
        {L"", L"x\ny\tz", L"xyz", 3, true},    {L"", L"标签 1-2", L"标签 1-2", 6, false},
        {L"name", L"name", L"name", 4, false},
    };
    // Only the inserted part is filtered: from ab to a/b:c\d|b the insertion between a and b keeps
    // bcd, giving abcdb with the caret after it at 4.
    for (const Case& c : cases) {
        dialogs::FilteredText result = dialogs::FilterFileNameChange(c.before, c.after);
        EXPECT_EQ(result.text, c.kept) << korvex::WideToUtf8(c.after);
        EXPECT_EQ(result.caret, c.caret) << korvex::WideToUtf8(c.after);
        EXPECT_EQ(result.dropped, c.dropped) << korvex::WideToUtf8(c.after);
    }
}

TEST(FileNameForm, RefusesEmptyTakenAndUnsafeNamesWithABalloon) {
    struct Case {
        const wchar_t* text;
        const wchar_t* balloon; // null: accepted
    } cases[] = {
        {L"", dialogs::kNameEmpty},
        {L"方案1", dialogs::kNameTaken},
        {L"Scheme", dialogs::kNameTaken},
        {L"scheme", nullptr},  // letter case counts
        {L"Scheme ", nullptr}, // so do spaces: names are taken untrimmed
        {L"   ", nullptr},
        {L"../x", dialogs::kFileNameBalloon},
        {L"a/b", dialogs::kFileNameBalloon},
        {L"x\n", dialogs::kFileNameBalloon},
        {L"..", dialogs::kFileNameBalloon},
        {L"a\x7F", dialogs::kFileNameBalloon},
    };
    // Every row gets a fresh form with the same suggestion and taken names, so a refused row shows
    // whether the typed text reached name.
    for (const Case& c : cases) {
        FeedbackRecorder recorder;
        dialogs::FileNameForm form;
        form.name = L"建议";
        form.namesInUse = {L"方案1", L"Scheme"};
        bool accepted = form.Accept(c.text, dialogs::CurrentFeedback());
        EXPECT_EQ(accepted, c.balloon == nullptr) << korvex::WideToUtf8(c.text);
        if (c.balloon == nullptr) {
            EXPECT_TRUE(recorder.events.empty());
            // An accepted text is stored exactly as typed, spaces included.
            EXPECT_EQ(form.name, c.text);
        } else {
            EXPECT_EQ(recorder.events, (std::vector<FeedbackEvent>{BalloonEvent(dialogs::kIdNameEdit, c.balloon)}))
                << korvex::WideToUtf8(c.text);
            // A taken name is read in before it is refused; a name that cannot be a file
            // name never is.
            bool unsafe = c.balloon == dialogs::kFileNameBalloon;
            EXPECT_EQ(form.name, unsafe || *c.text == 0 ? L"建议" : c.text) << korvex::WideToUtf8(c.text);
        }
    }
}

// A refused OK leaves the form usable: the next OK with a free name succeeds, and only the first
// refusal is recorded.
TEST(FileNameForm, CorrectedNameIsAcceptedAfterARefusal) {
    FeedbackRecorder recorder;
    dialogs::FileNameForm form;
    form.name = L"数据集";
    form.namesInUse = {L"数据集"};
    EXPECT_FALSE(form.Accept(form.name, recorder));
    EXPECT_TRUE(form.Accept(L"数据集2", recorder));
    EXPECT_EQ(form.name, L"数据集2");
    EXPECT_EQ(recorder.events, (std::vector<FeedbackEvent>{BalloonEvent(dialogs::kIdNameEdit, dialogs::kNameTaken)}));
}
