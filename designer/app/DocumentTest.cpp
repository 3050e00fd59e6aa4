// The label document without a window: new, open, save, auto-save against an injected
// clock, closing and exit with scripted answers, renames, the query scheme and printing.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>

#include "base/FileUtil.h"
#include "core/model/elements/Box.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/labelfile/JsonReader.h"
#include "core/model/labelfile/LabelFile.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/ui/testing/UITestSupport.h"
#include "designer/app/CommandIds.h"
#include "designer/app/DesignViewInput.h"
#include "designer/app/DocumentCommands.h"
#include "designer/app/DocumentList.h"
#include "designer/app/LabelPaths.h"
#include "designer/app/LabelWindows.h"
#include "designer/app/NewLabelPaper.h"
#include "designer/app/ProgramOptions.h"
#include "designer/app/ZVKLocalDoc.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace doc_message;
using testsupport::ReadFile;

// Gives the open label another identity, as a label file made elsewhere may carry.
void SetIdentity(CZVKLocalDoc& doc, const std::wstring& identity) {
    // The identity lives in the page setup, so a copy of the page is edited and set back.
    korvex::DPaper page = doc.Canvas().GetDesign().Paper();
    page.labelGuid = identity;
    doc.Canvas().GetDesign().SetPageSetup(page);
}

// Records every message, question, status line and print job. It answers save questions, yes/no
// questions and naming from scripted values, so tests can check what a document asked and told
// without any window.
class FakeServices : public DocumentServices {
public:
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    bool AskYesNo(const std::wstring& text) override {
        questions.push_back(text);
        // Only kYes counts as yes; kNo and kDismissed both answer no.
        return answer == SaveAnswer::kYes;
    }
    SaveAnswer AskSaveChanges(const std::wstring& text) override {
        questions.push_back(text);
        // Queued answers are used first; once the queue is empty, every question gets answer.
        if (answers.empty()) return answer;
        const SaveAnswer next = answers.front();
        answers.pop_front();
        return next;
    }
    std::optional<NewLabelChoice> ChooseNewLabelPath(CZVKLocalDoc&) override {
        ++namingAsked;
        // An empty queue answers the naming with nothing, which the document takes as a cancelled
        // naming.
        if (choices.empty()) return std::nullopt;
        NewLabelChoice c = choices.front();
        choices.pop_front();
        return c;
    }
    void RunPrintPreview(korvex::PrintJob& job) override { previewed.push_back(job); }
    void LogStatus(const std::wstring& text) override { status.push_back(text); }
    void LabelFileAdded(const fs::path& file) override { added.push_back(file); }
    void DataFieldsChanged(CZVKLocalDoc&, const std::vector<korvex::DataFieldItem>&) override { ++fieldsTold; }
    const ProgramOptions& Options() const override { return options; }
    // The document's only clock, moved by tests through now.
    uint32_t TickCount() const override { return now; }

    ProgramOptions options;
    uint32_t now = 5000;
    SaveAnswer answer = SaveAnswer::kYes;
    // Answers to the save questions in turn, before `answer`.
    std::deque<SaveAnswer> answers;
    std::deque<NewLabelChoice> choices;
    int namingAsked = 0;
    int fieldsTold = 0;
    std::vector<std::wstring> messages, questions, status;
    std::vector<fs::path> added;
    std::vector<korvex::PrintJob> previewed;
};

// Each test gets its own temporary folder with data and assets roots, and one FakeServices shared
// by every document it makes.
class Document : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(paths.UserLabelsFolder()); }

    // A new, never-saved label, whose first save asks for a name.
    std::unique_ptr<CZVKLocalDoc> NewDoc(const std::wstring& title = L"新建标签") {
        auto doc = std::make_unique<CZVKLocalDoc>(services, paths);
        doc->NewLabel(DefaultNewLabelPaper(), title);
        return doc;
    }
    static void Change(CZVKLocalDoc& doc) {
        // Adding a box marks the label changed and gives its file one more element.
        doc.Canvas().AddElement(std::make_unique<korvex::DBox>(doc.Canvas().GetDesign().ElementPage()));
    }
    NewLabelChoice Choice(const std::wstring& name, const fs::path& folder) {
        // The full path must agree with the folder and the name, as folder / name.qzf.
        return {folder, name, folder / korvex::WideToPath(name + L".qzf")};
    }
    // A saved label under UserLabels, opened.
    std::unique_ptr<CZVKLocalDoc> SavedDoc(const std::wstring& name) {
        // This first save consumes the queued choice, leaving the queue as it was before.
        auto doc = NewDoc();
        services.choices.push_back(Choice(name, paths.UserLabelsFolder()));
        EXPECT_TRUE(doc->Save());
        return doc;
    }
    bool Loads(const fs::path& file) {
        const std::string bytes = ReadFile(file);
        korvex::DPaper page;
        korvex::ElementMap elements;
        // True only when the bytes parse as a complete label image.
        return korvex::LoadLabelImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, page, elements,
                                      true) == korvex::LoadResult::Loaded;
    }

    testsupport::TempDir dir;
    korvex::ProgramPaths paths{dir / "data", dir / "assets"};
    FakeServices services;
};

TEST_F(Document, NewLabelSavedFirstTimeAsksForANameAndLandsInUserLabels) {
    auto doc = NewDoc();
    Change(*doc);
    services.choices.push_back(Choice(L"货架", paths.UserLabelsFolder() / "A" / "B"));
    ASSERT_TRUE(doc->Save());
    // The save created both category folders on its way.
    const fs::path file = paths.UserLabelsFolder() / "A" / "B" / "货架.qzf";
    EXPECT_TRUE(Loads(file));
    EXPECT_FALSE(doc->IsChanged());
    EXPECT_EQ(doc->Title(), L"货架");
    EXPECT_EQ(korvex::WideToPath(doc->SavePath()), file);
    ASSERT_EQ(services.added.size(), 1u);
    ASSERT_EQ(services.status.size(), 1u);
    EXPECT_NE(services.status[0].find(kSaved), std::wstring::npos);
    EXPECT_EQ(services.status[0][0], L'[');

    // Later saves go to the same file without asking.
    Change(*doc);
    ASSERT_TRUE(doc->Save());
    // Still 1: the second save reused the path without asking.
    EXPECT_EQ(services.namingAsked, 1);

    // Cancelling the naming of another new label saves nothing.
    auto other = NewDoc();
    Change(*other);
    // No choice is queued, so the naming returns nothing and the save fails.
    EXPECT_FALSE(other->Save());
    EXPECT_TRUE(other->IsChanged());
}

TEST_F(Document, PresetLabelIsSavedAsANewLabelAndThePresetStaysUnchanged) {
    auto maker = NewDoc();
    Change(*maker);
    fs::create_directories(paths.SysLabelsFolder() / "物流");
    const fs::path preset = paths.SysLabelsFolder() / "物流" / "快递.qzf";
    ASSERT_TRUE(korvex::SaveLabelFile(korvex::PathToWide(preset), maker->Canvas().GetDesign().Paper(),
                                      maker->Canvas().GetDesign().Elements()));
    // The first 64 characters of sha256sum's output are the hex digest.
    auto sha = [](const fs::path& p) { return testsupport::RunProgram({"sha256sum", p.string()}).out.substr(0, 64); };
    const std::string before = sha(preset);

    CZVKLocalDoc doc(services, paths);
    ASSERT_TRUE(doc.Open(preset));
    EXPECT_EQ(doc.Title(), L"快递");
    // A label opened from outside UserLabels has no save path, so its next save asks for a name.
    EXPECT_TRUE(doc.SavePath().empty());
    Change(doc);
    services.choices.push_back(Choice(L"快递", paths.UserLabelsFolder()));
    ASSERT_TRUE(doc.Save());
    EXPECT_TRUE(Loads(paths.UserLabelsFolder() / "快递.qzf"));
    EXPECT_EQ(sha(preset), before);
    // Guards the comparison above: had sha256sum not run, both digests would be empty and equal.
    EXPECT_EQ(before.size(), 64u);
}

TEST_F(Document, OpenKeepsTheSavePathOnlyInsideUserLabels) {
    auto saved = SavedDoc(L"a");
    const fs::path inside = paths.UserLabelsFolder() / "a.qzf";
    // A sibling folder whose name starts like UserLabels is outside it.
    const fs::path sibling = paths.FilesFolder() / "UserLabelsOld";
    fs::create_directories(sibling);
    fs::copy_file(inside, sibling / "a.qzf");

    struct Case {
        fs::path file;
        bool keeps;
    };
    for (const Case& c : {Case{inside, true}, Case{sibling / "a.qzf", false},
                          Case{paths.UserLabelsFolder() / ".." / "UserLabelsOld" / "a.qzf", false}}) {
        SCOPED_TRACE(c.file);
        CZVKLocalDoc doc(services, paths);
        ASSERT_TRUE(doc.Open(c.file));
        EXPECT_EQ(!doc.SavePath().empty(), c.keeps);
    }

    CZVKLocalDoc missing(services, paths);
    // A missing file fails to open and shows the read-failed message.
    EXPECT_FALSE(missing.Open(dir / "none.qzf"));
    EXPECT_EQ(services.messages.back(), kReadFailed);
}

TEST_F(Document, FailedWriteShowsTheMessageAndLeavesTheOldFileByteIdentical) {
    auto doc = SavedDoc(L"old");
    const fs::path file = paths.UserLabelsFolder() / "old.qzf";
    const std::string before = ReadFile(file);
    // Twenty boxes make the new image larger than the old file, which the size limit below relies
    // on.
    for (int i = 0; i < 20; ++i) Change(*doc);

    // A file size limit below the new image: the write fails with EFBIG, in a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ignoring SIGXFSZ turns the oversized write into an EFBIG error instead of ending the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        // Set to the old file's size, so any larger file cannot be written.
        const rlimit limit{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = doc->Save();
        const bool told = !services.messages.empty() && services.messages.back() == kWriteFailed;
        // Exits with 0 only if Save failed, showed kWriteFailed and left the label changed.
        _exit(!saved && told && doc->IsChanged() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The old file is byte-identical after the failed write in the child.
    EXPECT_EQ(ReadFile(file), before);

    // A read-only folder (the superuser writes anyway, so there the case says nothing).
    fs::permissions(paths.UserLabelsFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    // When the folder is still writable, as for the superuser, the checks are skipped.
    if (access(paths.UserLabelsFolder().c_str(), W_OK) != 0) {
        EXPECT_FALSE(doc->Save());
        EXPECT_EQ(services.messages.back(), kWriteFailed);
        EXPECT_TRUE(doc->IsChanged());
        EXPECT_EQ(ReadFile(file), before);
    }
    // Owner permissions back, so the folder is writable again.
    fs::permissions(paths.UserLabelsFolder(), fs::perms::owner_all);
}

TEST_F(Document, AutoSaveFollowsTheInjectedClock) {
    constexpr uint32_t kMinute = 60000;
    struct Step {
        uint32_t advance;  // ms since the previous step
        bool changeBefore; // the label is changed before the tick
        bool due;          // IsAutoSaveDue
        bool written;      // AutoSave wrote the file
    };
    struct Case {
        const char* what;
        int autoSave;
        int minutes;
        std::vector<Step> steps;
    };
    // Each case starts from a freshly saved label. In "five minutes" the save happens at the
    // current clock; after 1000 + 299000 ms exactly five minutes have passed, so the label is due
    // but not written. 1000 ms later the write happens, and 1000 ms after that the new period is
    // not due.
    const Case cases[] = {
        {"off", 0, 1, {{kMinute * 10, true, false, false}}},
        // An interval of 0 counts as one minute.
        {"interval 0", 1, 0, {{kMinute - 1, true, false, false}, {1000, false, true, true}}},
        // The period has elapsed at the boundary tick, but the write waits for the next one.
        {"boundary tick", 1, 1, {{kMinute, true, true, false}, {1000, false, true, true}}},
        // Unchanged at the end of a period: nothing is written and the period starts again.
        {"unchanged restarts",
         1,
         1,
         {{kMinute + 1, false, false, false}, {kMinute - 2, true, false, false}, {3, false, true, true}}},
        // Changed right after opening, with 5 minutes: the first tick after 5 minutes writes.
        {"five minutes",
         1,
         5,
         {{1000, true, false, false},
          {5 * kMinute - 1000, false, true, false},
          {1000, false, true, true},
          {1000, false, false, false}}},
        // A larger interval than 32-bit milliseconds hold.
        {"huge interval", 1, 40000, {{kMinute * 60, true, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.options = {0, c.autoSave, c.minutes};
        // The save starts the label's period at the current clock.
        auto doc = SavedDoc(L"auto");
        const fs::path file = paths.UserLabelsFolder() / "auto.qzf";
        int step = 0;
        // In "unchanged restarts", 60001 ms without a change is not due and restarts the period
        // there. 59998 ms later a change is still not due, and 3 ms more, 60001 ms after the
        // restart, is due and written.
        for (const Step& s : c.steps) {
            SCOPED_TRACE(step++);
            services.now += s.advance;
            if (s.changeBefore) Change(*doc);
            const std::string before = ReadFile(file);
            // AutoSave is called only when due, as the view timer does it.
            const bool due = doc->IsAutoSaveDue();
            EXPECT_EQ(due, s.due);
            const bool written = due && doc->AutoSave();
            EXPECT_EQ(written, s.written);
            // Whether anything was written is judged by the file's bytes as well as by AutoSave's
            // result.
            EXPECT_EQ(ReadFile(file) != before, s.written);
        }
        // Removed so each case starts without the previous case's file.
        fs::remove(file);
    }
}

TEST_F(Document, AutoSaveSkipsNeverSavedLabelsAndKeepsEachDocumentsOwnPeriod) {
    services.options = {0, 1, 1};
    auto fresh = NewDoc();
    Change(*fresh);
    services.now += 120000;
    // Due by the clock, but a never-saved label has no file: AutoSave refuses, and no name is
    // asked for.
    EXPECT_TRUE(fresh->IsAutoSaveDue());
    EXPECT_FALSE(fresh->AutoSave());
    EXPECT_EQ(services.namingAsked, 0);

    auto first = SavedDoc(L"one");
    services.now += 30000;
    auto second = SavedDoc(L"two");
    Change(*first);
    Change(*second);
    services.now += 31000; // 61 s after the first save, 31 s after the second
    // Each document measures from its own save, so only the first is due.
    EXPECT_TRUE(first->IsAutoSaveDue() && first->AutoSave());
    EXPECT_FALSE(second->IsAutoSaveDue());
    services.now += 30000;
    // 30000 ms more: now 61 s after the second's save.
    EXPECT_TRUE(second->IsAutoSaveDue() && second->AutoSave());
    EXPECT_FALSE(first->IsChanged());
    EXPECT_FALSE(second->IsChanged());
}

TEST_F(Document, CloseAndExitFollowTheAnswers) {
    using enum SaveAnswer;
    struct Case {
        const char* what;
        bool changed;
        SaveAnswer answer;
        bool nameGiven;
        CloseCheck check;
        int questions;
    };
    const Case cases[] = {
        {"unchanged", false, kYes, true, CloseCheck::kCloses, 0},
        {"changed, No", true, kNo, true, CloseCheck::kCloses, 1},
        {"changed, Yes, saved", true, kYes, true, CloseCheck::kCloses, 1},
        {"changed, Yes, naming cancelled", true, kYes, false, CloseCheck::kStays, 1},
        {"changed, the question dismissed", true, kDismissed, true, CloseCheck::kStopped, 1},
    };
    const fs::path closing = paths.UserLabelsFolder() / "closing.qzf";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.questions.clear();
        services.choices.clear();
        services.answer = c.answer;
        auto doc = NewDoc();
        if (c.changed) Change(*doc);
        if (c.nameGiven) services.choices.push_back(Choice(L"closing", paths.UserLabelsFolder()));
        // kCloses lets the label go, kStays keeps it after a cancelled naming, and kStopped
        // answers a dismissed question.
        EXPECT_EQ(doc->CheckClose(), c.check);
        EXPECT_EQ(static_cast<int>(services.questions.size()), c.questions);
        if (!services.questions.empty()) {
            EXPECT_EQ(services.questions[0], kAskSave);
        }
        // A file appears only when the label was changed, Yes was answered and a name was given.
        const bool saved = c.changed && c.answer == kYes && c.nameGiven;
        EXPECT_EQ(fs::exists(closing), saved);
        EXPECT_EQ(doc->IsChanged(), c.changed && !saved);
        // Removed so the next case checks for a file of its own.
        fs::remove(closing);
    }

    // Exit with the first label's question dismissed: the second is not asked, nothing is
    // written and nothing closes.
    DocumentList list;
    CZVKLocalDoc& a = list.Add(NewDoc());
    CZVKLocalDoc& b = list.Add(NewDoc());
    Change(a);
    Change(b);
    services.questions.clear();
    services.answer = kDismissed;
    const int namingAsked = services.namingAsked;
    // Stops at the first document: one question, no naming asked and nothing saved.
    EXPECT_FALSE(list.ConfirmCloseAll());
    EXPECT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(services.namingAsked, namingAsked);
    EXPECT_TRUE(a.IsChanged());
    EXPECT_TRUE(b.IsChanged());

    // Exit: the second label's naming is cancelled, so nothing closes.
    services.answer = kYes;
    services.choices = {Choice(L"first", paths.UserLabelsFolder())};
    // a is saved under the queued name; b's naming finds the queue empty, so the whole exit is
    // refused.
    EXPECT_FALSE(list.ConfirmCloseAll());
    EXPECT_EQ(list.Documents().size(), 2u);
    EXPECT_FALSE(a.IsChanged());
    EXPECT_TRUE(b.IsChanged());
    // Saving the second fails (its category cannot be made: a file is in the way, which
    // stops the superuser too): still nothing may close.
    testsupport::WriteFile(dir / "blocker", "x");
    services.choices = {Choice(L"second", dir / "blocker" / "category")};
    services.messages.clear();
    EXPECT_FALSE(list.ConfirmCloseAll());
    // Exactly one message, the category failure.
    EXPECT_EQ(services.messages, std::vector<std::wstring>{kCategoryFailed});
    EXPECT_EQ(list.Documents().size(), 2u);
    EXPECT_TRUE(b.IsChanged());
    services.answer = kNo;
    // With No, no label needs saving and all may close. ConfirmCloseAll itself closes nothing.
    EXPECT_TRUE(list.ConfirmCloseAll());
}

TEST_F(Document, TitlesOfNewLabelsCountUpAcrossClosedOnes) {
    DocumentList list;
    CZVKLocalDoc& first = list.Add(NewDoc(list.NextNewLabelTitle()));
    CZVKLocalDoc& second = list.Add(NewDoc(list.NextNewLabelTitle()));
    EXPECT_EQ(first.Title(), L"新建标签");
    EXPECT_EQ(second.Title(), L"新建标签 (2)");
    EXPECT_EQ(list.Active(), &second);
    // Removing the active last document makes the previous one active.
    EXPECT_NE(list.Remove(&second), nullptr);
    EXPECT_EQ(list.Active(), &first);
    EXPECT_NE(list.Remove(&first), nullptr);
    EXPECT_EQ(list.Active(), nullptr);
    // The counter kept counting across the closed labels, so the next title is (3), not the bare
    // one.
    EXPECT_EQ(list.Add(NewDoc(list.NextNewLabelTitle())).Title(), L"新建标签 (3)");
    EXPECT_EQ(list.Add(NewDoc(list.NextNewLabelTitle())).Title(), L"新建标签 (4)");
}

TEST_F(Document, FindByCanonicalPathAndActivation) {
    DocumentList list;
    auto saved = SavedDoc(L"x");
    CZVKLocalDoc& opened = list.Add(std::make_unique<CZVKLocalDoc>(services, paths));
    ASSERT_TRUE(opened.Open(paths.UserLabelsFolder() / "x.qzf"));
    CZVKLocalDoc& fresh = list.Add(NewDoc());
    EXPECT_EQ(list.Active(), &fresh);
    // Canonicalisation removes the '.' component, so the opened document is found.
    EXPECT_EQ(list.FindByPath(paths.UserLabelsFolder() / "." / "x.qzf"), &opened);
    // A file that does not exist cannot be canonicalised and matches nothing.
    EXPECT_EQ(list.FindByPath(paths.UserLabelsFolder() / "y.qzf"), nullptr);
    list.Activate(&opened);
    EXPECT_EQ(list.Active(), &opened);
    list.Remove(&opened);
    // The removed active document came first, so fresh, the next in opening order, becomes active.
    EXPECT_EQ(list.Active(), &fresh);
}

TEST_F(Document, FollowRenameReplacesWholeLeadingComponents) {
    const fs::path root = paths.UserLabelsFolder();
    fs::create_directories(root / "A");
    fs::create_directories(root / "AB");
    fs::create_directories(root / "C");
    struct Case {
        const char* what;
        fs::path file;       // the label's file
        fs::path renameFrom; // what the library renamed
        fs::path renameTo;
        fs::path movedTo; // where the file is after the rename; empty: stays
        bool follows;
    };
    const Case cases[] = {
        {"folder holding it", root / "A" / "x.qzf", root / "A", root / "C" / "A", root / "C" / "A" / "x.qzf", true},
        {"folder with a longer name", root / "AB" / "x.qzf", root / "A", root / "Z", {}, false},
        {"the file itself", root / "A" / "y.qzf", root / "A" / "y.qzf", root / "A" / "新.qzf", root / "A" / "新.qzf",
         true},
        {"renamed to a missing file", root / "A" / "z.qzf", root / "A" / "z.qzf", root / "A" / "gone.qzf", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Names the new label after the case's file and saves it into that file's folder.
        services.choices = {Choice(korvex::PathToWide(c.file.stem()), c.file.parent_path())};
        auto doc = NewDoc();
        ASSERT_TRUE(doc->Save());
        const std::wstring before = doc->SavePath();
        if (!c.movedTo.empty()) {
            fs::create_directories(c.movedTo.parent_path());
            // Renaming the file itself moves it to movedTo; renaming a folder moves it to
            // renameTo. Cases without movedTo rename nothing on disk.
            fs::rename(c.renameFrom, c.renameFrom == c.file ? c.movedTo : c.renameTo);
        }
        // As the cases expect, the document follows when the renamed path is a whole leading part
        // of its path and the new file is on disk. A bare name prefix, as A of AB, or a target not
        // on disk leaves its path as it was.
        doc->FollowRename(korvex::PathToWide(c.renameFrom), korvex::PathToWide(c.renameTo));
        if (c.follows) {
            EXPECT_EQ(korvex::WideToPath(doc->SavePath()), c.movedTo);
            EXPECT_EQ(doc->Title(), korvex::PathToWide(c.movedTo.stem()));
        } else {
            EXPECT_EQ(doc->SavePath(), before);
        }
    }
}

TEST_F(Document, DeletedLabelIsSavedAsANewLabelNextTime) {
    const fs::path root = paths.UserLabelsFolder();
    struct Case {
        const char* what;
        fs::path deleted;
        bool forgets;
    };
    const Case cases[] = {
        {"the file", root / "A" / "x.qzf", true},
        {"its category", root / "A", true},
        {"a category with a longer name", root / "AB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.choices = {Choice(L"x", root / "A")};
        auto doc = NewDoc();
        ASSERT_TRUE(doc->Save());
        // Deleting the file or a folder that holds it makes the label forget its path. AB only
        // shares a name prefix with A.
        doc->FollowDelete(korvex::PathToWide(c.deleted));
        EXPECT_EQ(doc->SavePath().empty(), c.forgets);
        if (!c.forgets) continue;
        // The next save asks for a name again.
        services.choices = {Choice(L"again", root)};
        ASSERT_TRUE(doc->Save());
        // The queued choice was consumed, so the save asked for a name.
        EXPECT_TRUE(services.choices.empty());
        EXPECT_EQ(korvex::WideToPath(doc->SavePath()), root / "again.qzf");
    }
}

TEST(LabelPaths, LeadingComponentsOnly) {
    // Whole leading components are replaced.
    EXPECT_EQ(ReplaceLeadingPath(L"/u/A/x.qzf", L"/u/A", L"/u/B"), L"/u/B/x.qzf");
    // Trailing separators on both sides give the same result.
    EXPECT_EQ(ReplaceLeadingPath(L"/u/A/x.qzf", L"/u/A/", L"/u/B/"), L"/u/B/x.qzf");
    // A path equal to the old one becomes the new one.
    EXPECT_EQ(ReplaceLeadingPath(L"/u/A", L"/u/A", L"/u/B"), L"/u/B");
    // A name prefix alone does not match.
    EXPECT_EQ(ReplaceLeadingPath(L"/u/AB/x.qzf", L"/u/A", L"/u/B"), std::nullopt);
    // The old path must be at the start, not anywhere inside.
    EXPECT_EQ(ReplaceLeadingPath(L"/v/u/A/x.qzf", L"/u/A", L"/u/B"), std::nullopt);
    // An empty old path never matches.
    EXPECT_EQ(ReplaceLeadingPath(L"/u/A/x.qzf", L"", L"/u/B"), std::nullopt);
    // Only the last extension goes: b.c.qzf names b.c.
    EXPECT_EQ(LabelNameOf("/a/b.c.qzf"), L"b.c");
    // By std::filesystem's rules a file name of only a dot-name has no extension, so it is kept
    // whole.
    EXPECT_EQ(LabelNameOf("/a/.qzf"), L".qzf");
    EXPECT_EQ(LabelNameOf("/a/plain"), L"plain");
}

TEST_F(Document, QuerySchemeIsCheckedBeforeItIsWrittenAndReadsBackWithConfigparser) {
    auto doc = SavedDoc(L"scheme");
    // The scheme file is named after the label's identity, inside the solution folder.
    const fs::path file = paths.SolutionFolder() / (doc->Canvas().GetDesign().Paper().labelGuid + L".ini");
    // The folder's place is taken by a file: the file goes and the folder is made.
    fs::create_directories(paths.DataRoot());
    // A regular file takes the solution folder's path, and the write must replace it with a
    // folder.
    testsupport::WriteFile(paths.SolutionFolder(), "x");

    ASSERT_TRUE(doc->WriteQueryScheme(L"货品", {{L"品名", L"name"}, {L"条码", L"code"}}));
    // Reads the scheme with Python's configparser, without interpolation. It prints DataSet, then
    // each mapping as ElementName=FieldName in index order, up to MappingCount.
    const std::string script = R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding='utf-8')
s = c['默认方案']
n = int(s['MappingCount'])
print(s['DataSet'])
for i in range(n):
    print(s['ElementName%d' % i] + '=' + s['FieldName%d' % i])
)";
    const auto run = testsupport::RunProgram({"python3", "-c", script, file.string()});
    ASSERT_TRUE(run.Succeeded()) << run.Describe();
    // DataSet is stored as the full path of the named .json file in the data set folder.
    const std::string dataSet = (paths.DataSetFolder() / "货品.json").string();
    // The map's order: 品名 (U+54C1) before 条码 (U+6761).
    EXPECT_EQ(run.out, dataSet + "\n品名=name\n条码=code\n");

    struct Refused {
        const char* what;
        std::function<void()> prepare;
        std::wstring dataSet;
        std::map<std::wstring, std::wstring> mapping;
        const wchar_t* message;
    };
    // Each refusal must show exactly one message and leave the written file and the folder's
    // single entry as they were. An identity that is not a GUID is refused because the identity
    // becomes the file name. A separator in the data set is refused too, and so is a line break in
    // a field name, which would start a new key line in the file.
    const Refused refused[] = {
        {"identity not a GUID", [&] { SetIdentity(*doc, L"../../evil"); }, L"d", {}, kSchemeRefused},
        {"data set with a separator", [] {}, L"../d", {}, kSchemeRefused},
        {"field name with a line break", [] {}, L"d", {{L"a", L"b\nMappingCount=9"}}, kSchemeRefused},
        {"changed label", [&] { Change(*doc); }, L"d", {}, kSaveFirst},
    };
    const std::string written = ReadFile(file);
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        const std::wstring identity = doc->Canvas().GetDesign().Paper().labelGuid;
        r.prepare();
        services.messages.clear();
        EXPECT_FALSE(doc->WriteQueryScheme(r.dataSet, r.mapping));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0], r.message);
        EXPECT_EQ(ReadFile(file), written);
        // Still one entry: no file was made for a refused identity.
        EXPECT_EQ(std::distance(fs::directory_iterator(paths.SolutionFolder()), fs::directory_iterator()), 1);
        // The identity is restored, so the next case starts from the saved label's own.
        SetIdentity(*doc, identity);
    }

    // The scheme file cannot be written (a folder has its name): a message, never success.
    auto other = SavedDoc(L"other");
    // A folder with the scheme file's name makes the write fail.
    fs::create_directories(paths.SolutionFolder() / (other->Canvas().GetDesign().Paper().labelGuid + L".ini"));
    services.messages.clear();
    EXPECT_FALSE(other->WriteQueryScheme(L"d", {{L"a", L"b"}}));
    // The failure is told with kWriteFailed, and WriteQueryScheme returns false.
    EXPECT_EQ(services.messages, std::vector<std::wstring>{kWriteFailed});
}

TEST_F(Document, PrintNeedsASavedLabelAndHandsTheCurrentDesign) {
    auto fresh = NewDoc();
    // A never-saved label does not print: it shows kSaveFirst and starts no preview.
    fresh->Print();
    EXPECT_EQ(services.messages.back(), kSaveFirst);
    EXPECT_TRUE(services.previewed.empty());

    auto doc = SavedDoc(L"print");
    Change(*doc); // unsaved changes print too
    doc->Print();
    ASSERT_EQ(services.previewed.size(), 1u);
    const korvex::PrintJob& job = services.previewed[0];
    EXPECT_EQ(job.source, 1);
    // The job names the label by its save path.
    EXPECT_EQ(job.label, doc->SavePath());
    korvex::DPaper page;
    korvex::ElementMap elements;
    ASSERT_EQ(korvex::LoadLabelImage({reinterpret_cast<const uint8_t*>(job.labelBytes.data()), job.labelBytes.size()},
                                     page, elements, true),
              korvex::LoadResult::Loaded);
    // The job carries the current design, so the unsaved box is in it.
    EXPECT_EQ(elements.size(), 1u);
}

// A label file claiming a sheet of 100,000 x 100,000 labels opens as 100 x 100, and Print
// hands the preview one sample record per label of that sheet.
TEST_F(Document, SheetCountsPastTheRangeOpenAsItsEnds) {
    labeltest::Page page;
    page.rows = 100000;
    page.columns = 100000;
    page.guid = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    const std::vector<uint8_t> image = labeltest::LabelImageBuilder(page).Build();
    const fs::path file = paths.UserLabelsFolder() / "sheet.qzf";
    testsupport::WriteFile(file, std::string(image.begin(), image.end()));
    CZVKLocalDoc doc(services, paths);
    ASSERT_TRUE(doc.Open(file));
    // 100000 rows and 100000 columns open as 100 each.
    EXPECT_EQ(doc.Canvas().GetDesign().Paper().rows, 100);
    EXPECT_EQ(doc.Canvas().GetDesign().Paper().columns, 100);
    doc.Print();
    ASSERT_EQ(services.previewed.size(), 1u);
    Json::Value records;
    ASSERT_TRUE(korvex::labelfile::ReadJson(services.previewed[0].data, records));
    // One record per label of the limited sheet: 100 x 100 = 10000.
    EXPECT_EQ(records.size(), 10000u);
}

} // namespace
} // namespace app

namespace app {
namespace {

// A page the writer refuses (no resolution): every way out says so, none writes.
TEST_F(Document, AnUnwritableDesignIsToldBySaveAutoSaveAndPrint) {
    services.options = {0, 1, 1};
    auto doc = SavedDoc(L"bad");
    const fs::path file = paths.UserLabelsFolder() / "bad.qzf";
    const std::string before = ReadFile(file);
    Change(*doc);
    korvex::DPaper page = doc->Canvas().GetDesign().Paper();
    // A resolution of 0 makes the writer refuse the design.
    page.dpi = 0;
    doc->Canvas().GetDesign().SetPageSetup(page);

    services.messages.clear();
    EXPECT_FALSE(doc->Save());
    doc->Print();
    // Save and Print each show their own message, in call order.
    EXPECT_EQ(services.messages, (std::vector<std::wstring>{kEncodeFailed, kPrintEncodeFailed}));
    EXPECT_TRUE(services.previewed.empty());

    services.now += 61000;
    ASSERT_TRUE(doc->IsAutoSaveDue());
    EXPECT_FALSE(doc->AutoSave());
    // Auto-save reports through the status line instead of a message.
    EXPECT_NE(services.status.back().find(kAutoEncodeFailed), std::wstring::npos);
    EXPECT_TRUE(doc->IsChanged());
    // None of the three touched the old file.
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(Document, SelectElementByNumberSelectsOnlyThatElement) {
    auto doc = NewDoc();
    Change(*doc);
    Change(*doc);
    // The number of the first element in the element map.
    const int first = doc->Canvas().GetDesign().Elements().begin()->first;
    doc->Canvas().SelectAll();
    doc->Canvas().NotifySelectionChanged();
    ASSERT_EQ(doc->Selection().selected, 2);
    // Narrows the selection from two elements to the one with this number.
    doc->SelectElementByNumber(first);
    ASSERT_EQ(doc->Canvas().GetDesign().Selection().size(), 1u);
    EXPECT_EQ(doc->Canvas().GetDesign().Selection().begin()->second->id, first);
    // The selection info the update rules read follows, as after a click on the page.
    EXPECT_EQ(doc->Selection().selected, 1);
    EXPECT_EQ(doc->Selection().total, 2);
}

// ---- several views of one label

bool Repainted(const korvex::uitest::FakeHostWindow& window) {
    // Either a whole-window invalidation or a rectangle counts.
    return window.invalidateAllCount > 0 || !window.invalidated.empty();
}

void Forget(korvex::uitest::FakeHostWindow& window) {
    window.invalidateAllCount = 0;
    window.invalidated.clear();
}

// Views close in any order: while the label has several their tabs are numbered in the
// order they were opened, the current view falls to the first one left, and the last one
// stays, with the design, until the label closes.
TEST_F(Document, ViewsCloseInAnyOrderAndTheLastOneStaysWithTheLabel) {
    // Closing orders over three views, so the current view is closed first, in the middle and
    // last.
    const std::vector<std::vector<size_t>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {1, 0, 2}};
    for (const std::vector<size_t>& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        auto doc = NewDoc(L"货架");
        EXPECT_EQ(doc->ViewTitle(doc->CurrentView()), L"货架");
        std::vector<LabelView*> open{&doc->CurrentView(), &doc->AddView(), &doc->AddView()};
        // The first view to close is made current, so the current-view fallback is met in every
        // order.
        doc->SetCurrentView(open[order[0]]);
        Change(*doc);
        for (size_t step = 0; step + 1 < order.size(); ++step) {
            LabelView* closing = open[order[step]];
            const bool wasCurrent = closing == &doc->CurrentView();
            ASSERT_TRUE(doc->RemoveView(closing));
            // The expected list keeps opening order after removals, as the document's views must.
            std::erase(open, closing);
            if (wasCurrent) {
                // The current view falls to the first remaining view.
                EXPECT_EQ(&doc->CurrentView(), open.front());
            }
            ASSERT_EQ(doc->Views().size(), open.size());
            for (size_t i = 0; i < open.size(); ++i) {
                EXPECT_EQ(doc->Views()[i].get(), open[i]);
                // With one view the tab shows the bare label title; with several, the title, a
                // colon and the 1-based position.
                EXPECT_EQ(doc->ViewTitle(*open[i]), open.size() == 1 ? L"货架" : L"货架:" + std::to_wstring(i + 1));
            }
        }
        // The last view cannot be removed; the label keeps it, with its design and changed state.
        EXPECT_FALSE(doc->RemoveView(open.front()));
        EXPECT_EQ(&doc->CurrentView(), open.front());
        EXPECT_EQ(doc->Canvas().GetDesign().Elements().size(), 1u);
        EXPECT_TRUE(doc->IsChanged());
    }
    // A view of another label is not this label's to remove or make current.
    auto doc = NewDoc();
    auto other = NewDoc();
    LabelView& foreign = other->AddView();
    EXPECT_FALSE(doc->RemoveView(&foreign));
    // A foreign view is ignored, and the current view stays this label's own.
    doc->SetCurrentView(&foreign);
    EXPECT_NE(&doc->CurrentView(), &foreign);
}

// What one view does to the design repaints the others; zoom, tool and rulers stay the
// view's own, and a page of another size is laid out again in every view.
TEST_F(Document, AnEditInOneViewShowsInTheOthersWhoseZoomStaysTheirOwn) {
    auto doc = NewDoc();
    LabelView& first = doc->CurrentView();
    LabelView& second = doc->AddView();
    korvex::uitest::FakeHostWindow firstWindow, secondWindow;
    first.Manager().window = &firstWindow;
    second.Manager().window = &secondWindow;
    // Each manager is sized so its canvas lays out the page.
    first.Manager().SetSize(900, 700);
    second.Manager().SetSize(600, 500);
    EXPECT_TRUE(second.Canvas().visible) << "the further view shows the page";
    EXPECT_GT(second.Canvas().PageX1() - second.Canvas().PageX0(), 0.0f);

    doc->SetCurrentView(&second);
    // Commands act on the current view, so zoom, tool and rulers change in the second view only.
    ASSERT_TRUE(RunDocumentCommand(cmd::kZoomIn, *doc, {}));
    ASSERT_TRUE(RunDocumentCommand(cmd::kToolLine, *doc, {}));
    ASSERT_TRUE(RunDocumentCommand(cmd::kRulers, *doc, {}));
    // One step in from index 10, which the first view still shows, gives 11.
    EXPECT_EQ(second.Canvas().ZoomIndex(), 11);
    EXPECT_EQ(first.Canvas().ZoomIndex(), 10);
    EXPECT_EQ(second.Canvas().Tool(), korvex::kTypeLine);
    EXPECT_EQ(first.Canvas().Tool(), korvex::kTypeSelect);
    EXPECT_FALSE(second.Canvas().RulersVisible());
    EXPECT_TRUE(first.Canvas().RulersVisible());

    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"an element added", [&] { Change(*doc); }},
        {"the selection", [&] { ASSERT_TRUE(RunDocumentCommand(cmd::kSelectAll, *doc, {})); }},
        {"an edit", [&] { ASSERT_TRUE(RunDocumentCommand(cmd::kRotateRight90, *doc, {})); }},
        {"an undo", [&] { ASSERT_TRUE(RunDocumentCommand(cmd::kUndo, *doc, {})); }},
        {"a deletion", [&] { ASSERT_TRUE(RunDocumentCommand(cmd::kDelete, *doc, {})); }},
    };
    // Each step runs through the current second view and must invalidate the first view's window.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Forget(firstWindow);
        step.act();
        EXPECT_TRUE(Repainted(firstWindow));
    }
    // After the selected box is deleted the design is empty, and the first view's zoom never
    // moved.
    EXPECT_TRUE(doc->Canvas().GetDesign().Elements().empty());
    EXPECT_EQ(first.Canvas().ZoomIndex(), 10);

    // Twice as wide through the second view: the first shows the new page too, and an
    // undo in the first brings both back.
    korvex::DPaper wider = doc->Canvas().GetDesign().Paper();
    wider.width *= 2;
    second.Canvas().UpdatePaper(wider);
    // The page change goes on the shared history, so the first view can undo it.
    second.Canvas().PushUndo(korvex::kUndoFormat);
    const auto shownWidth = [](const LabelView& v) { return v.Canvas().PageX1() - v.Canvas().PageX0(); };
    const auto expectedWidth = [&](const LabelView& v) {
        const korvex::DPaper& page = doc->Canvas().GetDesign().Paper();
        // Shown width in pixels is page units times dpi over 2540, times the view's zoom. The
        // pointer test reads 1000 page units as 10 mm, so 2540 units make an inch.
        return static_cast<float>(page.width) * static_cast<float>(page.dpi) / 2540.0f * v.Canvas().Zoom();
    };
    EXPECT_NEAR(shownWidth(first), expectedWidth(first), 1.0f);
    doc->SetCurrentView(&first);
    ASSERT_TRUE(RunDocumentCommand(cmd::kUndo, *doc, {}));
    // Undo through the first view halves the width back.
    EXPECT_EQ(doc->Canvas().GetDesign().Paper().width * 2, wider.width);
    EXPECT_NEAR(shownWidth(first), expectedWidth(first), 1.0f);
    EXPECT_NEAR(shownWidth(second), expectedWidth(second), 1.0f);

    // The fake windows were declared after doc and are destroyed before it, so the managers stop
    // pointing at them first.
    first.Manager().window = nullptr;
    second.Manager().window = nullptr;
}

// A label with two views is saved alike from either, and undo and redo go through the
// one history whichever view made the edit.
TEST_F(Document, ASaveFromEitherViewAndUndoAcrossViews) {
    for (int savingView : {0, 1}) {
        SCOPED_TRACE(savingView);
        auto doc = SavedDoc(L"两窗" + std::to_wstring(savingView));
        LabelView* views[] = {&doc->CurrentView(), &doc->AddView()};
        // The edit is made in the other view, then saved through this one.
        doc->SetCurrentView(views[1 - savingView]);
        Change(*doc);
        doc->SetCurrentView(views[savingView]);
        ASSERT_TRUE(RunDocumentCommand(cmd::kSaveFile, *doc, {}));
        EXPECT_FALSE(doc->IsChanged());
        korvex::DPaper page;
        korvex::ElementMap elements;
        const std::string bytes = ReadFile(korvex::WideToPath(doc->SavePath()));
        ASSERT_EQ(korvex::LoadLabelImage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, page, elements,
                                         true),
                  korvex::LoadResult::Loaded);
        EXPECT_EQ(elements.size(), 1u);

        // The saving view takes back the other's edit; the other view brings it back, saved
        // again.
        ASSERT_TRUE(RunDocumentCommand(cmd::kUndo, *doc, {}));
        // The undo through the saving view removed the box added in the other.
        EXPECT_TRUE(doc->Canvas().GetDesign().Elements().empty());
        EXPECT_TRUE(doc->IsChanged());
        doc->SetCurrentView(views[1 - savingView]);
        ASSERT_TRUE(RunDocumentCommand(cmd::kRedo, *doc, {}));
        EXPECT_EQ(doc->Canvas().GetDesign().Elements().size(), 1u);
        // Redo returns the label to its saved state, so it counts as unchanged.
        EXPECT_FALSE(doc->IsChanged());
    }
}

// However many views a label has, a history step reaches the data-item pane once, and
// only the first view's timer runs the auto-save check; when it closes, the next one does.
TEST_F(Document, TheLabelIsToldAndAutoSavedOncePerStepWhateverItsViews) {
    services.options = {0, 1, 1};
    auto doc = SavedDoc(L"自动");
    LabelView& first = doc->CurrentView();
    LabelView& second = doc->AddView();
    services.fieldsTold = 0;
    Change(*doc);
    // Two views, and still one notice to the data-item pane.
    EXPECT_EQ(services.fieldsTold, 1);

    services.now += 61000;
    DesignViewInput secondInput(doc.get(), &second);
    // The second view's timer does not run the auto-save check while the first view is open.
    secondInput.OnTimer(kViewTimerId, services.now);
    EXPECT_TRUE(doc->IsChanged());
    {
        // Scoped so this input, which borrows the first view, is gone before that view is removed.
        DesignViewInput firstInput(doc.get(), &first);
        firstInput.OnTimer(kViewTimerId, services.now);
        EXPECT_FALSE(doc->IsChanged());
    }

    ASSERT_TRUE(doc->RemoveView(&first));
    Change(*doc);
    services.now += 61000;
    // With the first view removed, the second view's timer runs the check and saves.
    secondInput.OnTimer(kViewTimerId, services.now);
    EXPECT_FALSE(doc->IsChanged());
}

// The frame's part, as its tabs would do it.
class WindowHost : public LabelWindowHost {
public:
    // Plays the frame: activating a window makes its document active and its view current, and
    // records the window. Removals go to the document or the list, and each must succeed.
    explicit WindowHost(DocumentList& docs) : docs_(docs) {}
    void ActivateWindow(const LabelWindow& w) override {
        docs_.Activate(w.document);
        w.document->SetCurrentView(w.view);
        activated.push_back(w);
    }
    void RemoveView(const LabelWindow& w) override { EXPECT_TRUE(w.document->RemoveView(w.view)); }
    void RemoveDocument(CZVKLocalDoc* doc) override { EXPECT_NE(docs_.Remove(doc), nullptr); }
    std::vector<LabelWindow> activated;

private:
    DocumentList& docs_;
};

// The list shows every view of every label as its tab is titled, a changed label marked,
// with the active window selected; the buttons follow the selection.
TEST_F(Document, WindowsListShowsEveryViewAndItsButtonsFollowTheSelection) {
    DocumentList docs;
    WindowHost host(docs);
    CZVKLocalDoc& a = docs.Add(NewDoc(L"甲"));
    CZVKLocalDoc& b = docs.Add(NewDoc(L"乙"));
    LabelView& b2 = b.AddView();
    b.SetCurrentView(&b2);
    Change(b);
    WindowsListModel list(docs, host);
    // Rows list every view; a label with several views numbers them, and " *" marks a changed
    // label.
    EXPECT_EQ(list.Rows(), (std::vector<std::wstring>{L"甲", L"乙:1 *", L"乙:2 *"}));
    // The active window, b's second view, is selected.
    EXPECT_EQ(list.Selected(), std::vector<size_t>{2});

    const struct {
        std::vector<size_t> rows;
        std::vector<size_t> selected;
        bool activate, save, close;
    } cases[] = {
        {{}, {}, false, false, false},
        {{1}, {1}, true, true, true},
        {{2, 0}, {0, 2}, false, true, true},
        {{2, 0, 2, 7}, {0, 2}, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows));
        // The selection comes back sorted, with duplicates merged and rows past the end dropped:
        // {2, 0, 2, 7} selects {0, 2}.
        list.Select(c.rows);
        EXPECT_EQ(list.Selected(), c.selected);
        // Activate needs exactly one selected row; save and close need at least one.
        EXPECT_EQ(list.CanActivate(), c.activate);
        EXPECT_EQ(list.CanSave(), c.save);
        EXPECT_EQ(list.CanClose(), c.close);
    }
    list.Select({0, 1});
    // Two rows are selected, so nothing is activated.
    EXPECT_FALSE(list.Activate());
    list.Select({0});
    EXPECT_TRUE(list.Activate());
    // The host was asked to activate a's current view.
    EXPECT_EQ(host.activated, (std::vector<LabelWindow>{{&a, &a.CurrentView()}}));
    EXPECT_EQ(docs.Active(), &a);
}

// Closing from the list: a view among others goes without a question; the last view of a
// label goes through its close rules, and a label whose save fails stays open and selected.
// A dismissed question keeps its label and ends the close: the labels after it are not asked.
TEST_F(Document, WindowsListClosesThroughTheLabelsCloseRules) {
    using enum SaveAnswer;
    const struct {
        const char* what;
        bool changed;
        bool twoViews;
        std::vector<size_t> rows; // 0 and 1: the label's views; the other label comes last
        SaveAnswer answer;
        bool named; // the naming of the new label is answered
        size_t questions;
        std::vector<std::wstring> left;
        std::vector<size_t> selected;
        bool otherChanged = false;
    } cases[] = {
        {"an unchanged label closes at once", false, false, {0}, kYes, true, 0, {L"乙"}, {}},
        {"No closes a changed label unsaved", true, false, {0}, kNo, false, 1, {L"乙"}, {}},
        {"Yes saves, then closes", true, false, {0}, kYes, true, 1, {L"乙"}, {}},
        {"a cancelled save keeps the label", true, false, {0}, kYes, false, 1, {L"甲 *", L"乙"}, {0}},
        {"one of two views goes alone", true, true, {1}, kYes, false, 0, {L"甲 *", L"乙"}, {}},
        {"both views ask once", true, true, {0, 1}, kNo, false, 1, {L"乙"}, {}},
        {"both views, the save cancelled: the last stays", true, true, {1, 0}, kYes, false, 1, {L"甲 *", L"乙"}, {0}},
        {"both labels at once", false, false, {0, 1}, kYes, true, 0, {}, {}},
        {"a cancelled save, the next asked", true, false, {0, 1}, kYes, false, 2, {L"甲 *", L"乙 *"}, {0, 1}, true},
        {"a dismissed question stops", true, false, {0, 1}, kDismissed, true, 1, {L"甲 *", L"乙 *"}, {0, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.questions.clear();
        services.choices.clear();
        services.answer = c.answer;
        DocumentList docs;
        WindowHost host(docs);
        CZVKLocalDoc& a = docs.Add(NewDoc(L"甲"));
        if (c.twoViews) a.AddView();
        CZVKLocalDoc& b = docs.Add(NewDoc(L"乙"));
        if (c.changed) Change(a);
        if (c.otherChanged) Change(b);
        // A folder per case keeps each case's saved file apart.
        const fs::path folder = paths.UserLabelsFolder() / c.what;
        // Without a queued choice, Yes leads to a cancelled naming.
        if (c.named) services.choices.push_back(Choice(L"甲", folder));

        WindowsListModel list(docs, host);
        list.Select(c.rows);
        // Close goes through each label's close rules, one view at a time.
        list.Close();
        EXPECT_EQ(services.questions.size(), c.questions);
        EXPECT_EQ(list.Rows(), c.left);
        EXPECT_EQ(list.Selected(), c.selected);
        // A file is written only for a changed label answered Yes and given a name.
        const bool saved = c.changed && c.answer == kYes && c.named;
        EXPECT_EQ(fs::exists(folder / "甲.qzf"), saved);
    }
}

// A group of labels closes in order, each shown before its question: a label whose save is
// cancelled stays and the next is asked; a dismissed question ends the group there.
TEST_F(Document, GroupCloseStopsAtADismissedQuestion) {
    using enum SaveAnswer;
    const struct {
        const char* what;
        std::vector<SaveAnswer> answers;
        std::vector<std::wstring> left;
        size_t questions;
    } cases[] = {
        {"No to each", {kNo, kNo, kNo}, {}, 3},
        {"the first dismissed", {kDismissed}, {L"甲", L"乙", L"丙"}, 1},
        {"No, then dismissed", {kNo, kDismissed}, {L"乙", L"丙"}, 2},
        {"the first save cancelled", {kYes, kNo, kNo}, {L"甲"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.questions.clear();
        services.choices.clear();
        // Each close question takes the next scripted answer.
        services.answers.assign(c.answers.begin(), c.answers.end());
        DocumentList docs;
        WindowHost host(docs);
        std::vector<CZVKLocalDoc*> group;
        for (const wchar_t* title : {L"甲", L"乙", L"丙"}) {
            group.push_back(&docs.Add(NewDoc(title)));
            Change(*group.back());
        }
        // The labels close in group order, each activated before its question.
        CloseLabels(group, host);
        std::vector<std::wstring> left;
        for (const auto& doc : docs.Documents()) {
            left.push_back(doc->Title());
            // Every label left is still changed: No closes without saving, and no case saves.
            EXPECT_TRUE(doc->IsChanged());
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(services.questions.size(), c.questions);
        // One activation per question, so each label is shown before it is asked.
        ASSERT_EQ(host.activated.size(), c.questions);
        // Compared as addresses: the label may have closed since.
        EXPECT_EQ(host.activated.back().document, group[c.questions - 1]);
        // No case writes a file, since Yes finds no name queued.
        EXPECT_TRUE(fs::is_empty(paths.UserLabelsFolder()));
    }
}

// 保存 in the list saves the label of each selected window once, whichever of its views
// were selected, and marks the rows saved.
TEST_F(Document, WindowsListSavesEachSelectedLabelOnce) {
    DocumentList docs;
    WindowHost host(docs);
    CZVKLocalDoc& a = docs.Add(NewDoc(L"甲"));
    a.AddView();
    Change(a);
    CZVKLocalDoc& b = docs.Add(SavedDoc(L"乙"));
    Change(b);
    CZVKLocalDoc& c = docs.Add(NewDoc(L"丙"));
    Change(c);
    const int askedBefore = services.namingAsked;
    services.choices.push_back(Choice(L"甲", paths.UserLabelsFolder()));

    WindowsListModel list(docs, host);
    // Rows 0 and 1 are both of a, and row 2 is b; c is not selected.
    list.Select({0, 1, 2});
    list.Save();
    // a is named once despite its two selected rows, and b already has a path.
    EXPECT_EQ(services.namingAsked, askedBefore + 1);
    EXPECT_FALSE(a.IsChanged());
    EXPECT_FALSE(b.IsChanged());
    EXPECT_TRUE(c.IsChanged());
    // Saved labels lose their mark, while c keeps it.
    EXPECT_EQ(list.Rows(), (std::vector<std::wstring>{L"甲:1", L"甲:2", L"乙", L"丙 *"}));
    EXPECT_EQ(list.Selected(), (std::vector<size_t>{0, 1, 2}));
}

} // namespace
} // namespace app

namespace app {
namespace {

class PointerServices : public FakeServices {
public:
    // Records the pointer pane's text.
    void ShowPointer(const std::wstring& text) override { pointer = text; }
    std::wstring pointer;
};

// The pointer pane shows the page point under the pointer in millimetres: the page's
// top-left corner is 0, and a point 10 mm in, placed by the canvas' own scale, reads 10.
TEST(DocumentPointer, StatusShowsMillimetresFromThePageCorner) {
    testsupport::TempDir dir;
    PointerServices services;
    CZVKLocalDoc doc(services, korvex::ProgramPaths(dir.path(), dir.path()));
    doc.NewLabel(DefaultNewLabelPaper(), L"p");
    // Sizing lays out the page, which sets ViewRect and PageRect.
    doc.Manager().SetSize(900, 700);
    const korvex::UICanvas& c = doc.Canvas();
    // The page's top-left corner in the manager's coordinates.
    const int x0 = c.ViewRect().left + c.PageRect().left;
    const int y0 = c.ViewRect().top + c.PageRect().top;
    korvex::POINT pt{x0, y0};
    doc.OnMouseMove(nullptr, &pt);
    EXPECT_EQ(services.pointer, L"坐标：[0.00, 0.00]");
    // 1000 and 2000 page units scaled to pixels and rounded to the nearest pixel; they should read
    // as 10 and 20 mm.
    pt = {x0 + static_cast<int>(1000 * c.Scale() + 0.5f), y0 + static_cast<int>(2000 * c.Scale() + 0.5f)};
    doc.OnMouseMove(nullptr, &pt);
    double mmX = 0, mmY = 0;
    // On a parse failure the failure message prints the text's length.
    ASSERT_EQ(std::swscanf(services.pointer.c_str(), L"坐标：[%lf, %lf]", &mmX, &mmY), 2) << services.pointer.size();
    // 0.2 mm of tolerance for the pixel rounding.
    EXPECT_NEAR(mmX, 10.0, 0.2);
    EXPECT_NEAR(mmY, 20.0, 0.2);
}

} // namespace
} // namespace app

namespace app {
namespace {

TEST(ProgramOptionsFile, DefaultsWithoutAFileAndTheStoredValuesWithOne) {
    testsupport::TempDir dir;
    const std::wstring path = korvex::PathToWide(dir / "zvklocal.ini");
    // No default shares these values, so the checks show every field was overwritten.
    ProgramOptions options{9, 9, 9};
    // Without a file LoadOptions returns false and sets the defaults.
    EXPECT_FALSE(LoadOptions(path, options));
    EXPECT_EQ(options.checkUpgrade, 0);
    EXPECT_EQ(options.autoSave, 1);
    EXPECT_EQ(options.autoSaveMinutes, 3);

    // The keys are read by name from the DEFAULT section.
    testsupport::WriteFile(dir / "zvklocal.ini", "[DEFAULT]\nAutoSave=0\nAutoSaveTime=7\nCheckUpgrade=1\n");
    EXPECT_TRUE(LoadOptions(path, options));
    EXPECT_EQ(options.checkUpgrade, 1);
    EXPECT_EQ(options.autoSave, 0);
    EXPECT_EQ(options.autoSaveMinutes, 7);
}

} // namespace
} // namespace app
