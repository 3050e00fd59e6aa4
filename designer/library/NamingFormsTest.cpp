/*
 * Tests the naming forms against real temporary folders. A FeedbackRecorder keeps every message
 * and balloon in the order they were raised, so each test can compare the whole list.
 */
#include "designer/library/NamingForms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testsupport/TempDir.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/library/LibraryNames.h"

namespace {
namespace fs = std::filesystem;
using namespace library;
using namespace library::naming_message;
using dialogstest::BalloonEvent;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;

// Creates the parent folders, then writes a one-byte file.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(CategoryPickerForm, AcceptsTheSelectedCategoryWithItsDisplayPath) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "A" / "B");
    fs::create_directories(dir / "C");
    FeedbackRecorder feedback;
    // Start "a" matches folder A ignoring case, so A and its child B are left out and only C
    // remains.
    CategoryPickerForm form(dir.path(), dir / "a", true);
    form.Fill();
    ASSERT_EQ(form.Categories().size(), 1u);
    EXPECT_EQ(form.Categories()[0].text, L"C");

    EXPECT_FALSE(form.Accept(std::nullopt, feedback));
    EXPECT_EQ(feedback.events, (std::vector{MessageEvent(kChooseCategory)}));
    // An item with an empty path is refused without adding an event; the count check at the end
    // confirms that only the first message was raised.
    EXPECT_FALSE(form.Accept(CategoryPickerForm::Selection{{L"我的标签", L"X"}, {}}, feedback));

    EXPECT_TRUE(form.Accept(CategoryPickerForm::Selection{{L"我的标签"}, dir.path()}, feedback));
    EXPECT_EQ(form.displayPath, L"我的标签");
    EXPECT_EQ(form.path, dir.path());
    EXPECT_TRUE(form.Accept(CategoryPickerForm::Selection{{L"我的标签", L"A", L"B"}, dir / "A" / "B"}, feedback));
    // The display path joins the item texts from the root with '>'.
    EXPECT_EQ(form.displayPath, L"我的标签>A>B");
    EXPECT_EQ(feedback.events.size(), 1u);
}

TEST(LabelEditorForm, StartsInThePendingCategoryWhileItExists) {
    testsupport::TempDir dir;
    fs::create_directories(dir / "A" / "B");
    const PendingCategory pending{dir / "A" / "B", L"我的标签>A>B"};
    LabelEditorForm form(dir.path(), pending);
    EXPECT_EQ(form.categoryPath, dir / "A" / "B");
    EXPECT_EQ(form.categoryDisplay, L"我的标签>A>B");
    EXPECT_EQ(form.name, L"新建标签");
    // Once the pending folder is gone, a new form falls back to the user root and its root text.
    fs::remove(dir / "A" / "B");
    LabelEditorForm fallback(dir.path(), pending);
    EXPECT_EQ(fallback.categoryPath, dir.path());
    EXPECT_EQ(fallback.categoryDisplay, L"我的标签");
}

// A typed or pasted name never leaves its category: the two name dialogs refuse it on OK.
TEST(NamingForms, NameTable) {
    // An empty editorMessage marks a name that both forms must accept.
    struct Case {
        const wchar_t* text;
        std::wstring editorMessage; // CLabelEditor: message box
        std::wstring copyBalloon;   // CCopyDlg: balloon on the name edit
    };
    // Empty, path-like and forbidden-character names fail on their text alone; "TAKEN" fails only
    // because the check ignores case against taken.qzf.
    const std::vector<Case> cases = {
        {L"", kEnterName, kEnterLabelName},
        {L"../x", kForbiddenNameMessage, kForbiddenNameMessage},
        {L"..", kForbiddenNameMessage, kForbiddenNameMessage},
        {L".", kForbiddenNameMessage, kForbiddenNameMessage},
        {L"a|b", kForbiddenNameMessage, kForbiddenNameMessage},
        {L"TAKEN", kNameTaken, kLabelNameTaken},
        {L"新标签", L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases.data()));
        testsupport::TempDir dir;
        // Each case gets a fresh folder holding cat/taken.qzf, so one case's result cannot affect
        // another's.
        Touch(dir / "cat" / "taken.qzf");
        // Both forms share this recorder, so a failing case expects the editor's message followed
        // by the copy dialog's balloon.
        FeedbackRecorder feedback;
        LabelEditorForm editor(dir.path(), PendingCategory{dir / "cat", L"我的标签>cat"});
        const bool editorOk = editor.Accept(c.text, feedback);
        CopyNameForm copy(dir / "cat", L"taken.qzf");
        const bool copyOk = copy.Accept(c.text, feedback);
        if (c.editorMessage.empty()) {
            EXPECT_TRUE(editorOk && copyOk);
            EXPECT_TRUE(feedback.events.empty());
            EXPECT_EQ(editor.resultPath, dir / "cat" / "新标签.qzf");
            EXPECT_EQ(copy.resultPath, dir / "cat" / "新标签.qzf");
        } else {
            EXPECT_FALSE(editorOk || copyOk);
            EXPECT_EQ(feedback.events,
                      (std::vector{MessageEvent(c.editorMessage), BalloonEvent(kCopyNameEditId, c.copyBalloon)}));
            EXPECT_TRUE(editor.resultPath.empty());
            EXPECT_TRUE(copy.resultPath.empty());
        }
        // Nothing named x.qzf may appear beside the category folder, where "../x" would point.
        EXPECT_FALSE(fs::exists(dir / "x.qzf"));
    }
}

TEST(CopyNameForm, StartsFromTheSourceNameWithoutItsExtension) {
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"牛奶.qzf", L"牛奶"}, {L".qzf", L""}, {L"a.b.qzf", L"a.b"}, {L"plain", L"plain"}};
    // The target folder plays no part in InitialText, so any path will do.
    for (const auto& [source, initial] : cases) EXPECT_EQ(CopyNameForm("/tmp", source).InitialText(), initial);
}

} // namespace
