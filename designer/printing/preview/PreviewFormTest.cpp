// The preview's content driven as its window would: a job loaded, options changed, print
// runs against a scripted engine with the window's thread and timers queued, the print
// log read back.

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/LabelSingleline.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/model/settings/IniFile.h"
#include "core/model/settings/ProgramPaths.h"
#include "core/ui/testing/UITestSupport.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/preview/PreviewForm.h"
#include "designer/printing/preview/PreviewMessages.h"
#include "testsupport/TempDir.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// The label the log test prints; the others print a label of their own, as the tests of one
// binary share a data folder and run at once.
constexpr const wchar_t* kGuid = L"0F8E2C1A-3B4D-4E5F-9A6B-7C8D9E0F1A2B";
// Default identity for LabelImage, so a Rig built without its own label never writes into the log
// that the log test counts under kGuid.
constexpr const wchar_t* kOtherGuid = L"0F8E2C1A-3B4D-4E5F-9A6B-7C8D9E0F1A2C";

// Scripted engine: Print records each call's target kind and text, Load counts calls and returns
// loadResult, CancelDelivery counts calls, and PrintToFile always returns a value-initialized
// outcome.
class Engine : public PreviewEngine {
public:
    PrintOutcome PrintToFile(const std::wstring&, const std::string&) override { return {}; }
    PrintOutcome Load(const std::vector<char>& bytes) override {
        ++loads;
        return loadResult;
    }
    PrintOutcome Print(const ResolvedPrintTarget& target, int useDefault, const std::string& text) override {
        kinds.push_back(target.kind);
        texts.push_back(text);
        // Post-decrement decides the failures: with failNext = 1 the first call sees 1 and fails,
        // leaving 0; every later call sees 0 or less and succeeds while the counter keeps falling
        // below zero.
        return failNext-- > 0 ? PrintOutcome{-85, L"无法连接"} : PrintOutcome{};
    }
    void CancelDelivery() override { ++cancels; }
    // Value-initialized by default, the same outcome Print returns for a page that went through; a
    // test sets a non-zero code to make loading the label fail.
    PrintOutcome loadResult;
    int loads = 0;
    int cancels = 0;
    int failNext = 0;
    std::vector<PrintTargetKind> kinds;
    std::vector<std::string> texts;
};

// Stands in for the window's worker thread, message queue and timers. RunAway, Post and After all
// append to one FIFO, so nothing runs until the test drains it, and After only records its delay
// instead of waiting. The dialog calls record what they were asked and return scripted answers.
class Services : public PreviewWindowServices {
public:
    void RunAway(std::function<void()> work) override { steps.push_back(std::move(work)); }
    void Post(std::function<void()> fn) override { steps.push_back(std::move(fn)); }
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override {
        pauses.push_back(delay);
        steps.push_back(std::move(fn));
    }
    // As the target dialog does, writes the settings before it answers.
    std::optional<std::wstring> ChooseTarget(const std::wstring& current) override {
        // Keeps the target the form passed as current, so a test can check which port the form
        // thought it had.
        asked = current;
        if (whileChoosing) whileChoosing();
        return chosen;
    }
    void EndPreview(bool ok) override { closes.push_back(ok); }
    std::optional<std::string> FilterPrintData(const std::wstring& solutionPath) override {
        filtered.push_back(solutionPath);
        return filterResult;
    }
    std::optional<std::string> EnterPrintData(const std::vector<std::wstring>& names) override {
        entryNames = names;
        return entryResult;
    }
    // Runs steps in FIFO order until none are left, including steps queued by steps that ran, so
    // one call finishes a whole print run: worker, posted updates and timed pauses. A step that
    // kept requeueing itself would never let this return.
    void Drain() {
        while (!steps.empty()) {
            // The step is moved out and popped before it runs, because running it may push further
            // steps onto the deque.
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
        }
    }
    std::deque<std::function<void()>> steps;
    std::vector<std::chrono::milliseconds> pauses;
    std::optional<std::wstring> chosen;
    std::function<void()> whileChoosing;
    std::wstring asked;
    std::vector<bool> closes;
    std::vector<std::wstring> filtered;
    std::optional<std::string> filterResult;
    std::vector<std::wstring> entryNames;
    std::optional<std::string> entryResult;
};

// Builds a rows-by-columns label page holding one single-line text bound to data field "name" with
// stored text "stored", saves it in label-file format and returns the bytes as chars, the type
// PrintJob::labelBytes holds.
std::vector<char> LabelImage(int rows, int columns, const wchar_t* guid = kOtherGuid) {
    DPaper paper;
    paper.width = 4000;
    paper.height = 2000;
    paper.rows = rows;
    paper.columns = columns;
    paper.labelGuid = guid;
    ElementMap elements;
    auto text = std::make_unique<DLabelSingleline>(&paper);
    text->SetContent(L"stored");
    text->templateText = L"stored";
    text->SetDataField(L"name");
    // The id is read before the move, since text is empty once it has been moved into the map.
    const int32_t id = text->id;
    elements[id] = std::move(text);
    std::vector<uint8_t> bytes;
    // The save is checked here, so a label that fails to save shows up as a failure in whichever
    // test built it.
    EXPECT_EQ(SaveLabelDocument(paper, elements, bytes), 1);
    return {bytes.begin(), bytes.end()};
}

// A preview handed a job from the designer (source 1). The ini is written into the temp folder
// before the form is built and Init runs, so the first values the form shows come from it.
struct Rig {
    // With the 1x1 default label, the three default records make three sheets of one label each.
    explicit Rig(const std::string& ini, std::string data = R"([{"name":"a"},{"name":"b"},{"name":"c"}])",
                 std::vector<char> label = LabelImage(1, 1)) {
        std::ofstream(dir / "zvklocal.ini") << ini;
        job.source = 1;
        job.labelBytes = std::move(label);
        job.data = std::move(data);
        auto scripted = std::make_unique<Engine>();
        // Raw pointer taken before ownership moves into the form; it stays valid only while form
        // lives.
        engine = scripted.get();
        form = std::make_unique<PreviewForm>(&host, &job, services, std::move(scripted),
                                             CIniFile((dir / "zvklocal.ini").wstring().c_str()));
        form->Init();
        form->manager().SetSize(1000, 700);
    }
    testsupport::TempDir dir;
    uitest::FakeHostWindow host;
    PrintJob job;
    Services services;
    Engine* engine = nullptr;
    // Declared last so it is destroyed first, before the host, job, services and folder it refers
    // to.
    std::unique_ptr<PreviewForm> form;
};

// A network target, with more keys of section "DEFAULT".
std::string Network(const std::string& defaults = "") {
    // Extra keys go between the PrintPort lines and the [NET1] header, so they land in section
    // DEFAULT.
    return "[DEFAULT]\nPrintPort=NET1\nPrintPortType=NETWORK\n" + defaults + "[NET1]\nAddress=127.0.0.1\nPort=9100\n";
}

} // namespace

TEST(PreviewForm, PrintsEverySheetAndCopyAndLogsWhatPrinted) {
    // Cleared first, so the count of six entries checked below is not raised by entries left from
    // earlier runs.
    ClearLabelLog(kGuid); // the log of an earlier run of this test
    Rig rig(Network("PrintInterval=2\n"), R"([{"name":"a"},{"name":"b"},{"name":"c"}])", LabelImage(1, 1, kGuid));
    PreviewForm& f = *rig.form;
    EXPECT_EQ(f.StatusText(), preview_message::kDataLoaded);
    EXPECT_EQ(f.portLabel->text, L"NET1");
    EXPECT_EQ(f.intervalUpDown->GetValue(), 2);
    EXPECT_TRUE(f.dataButton->visible) << "a job from the designer";
    EXPECT_FALSE(f.queryButton->visible) << "no solution file";
    EXPECT_TRUE(f.printButton->enabled);

    f.copiesUpDown->value = 2;
    // The value is set and the change handler is then called as a separate step. With 3 sheets and
    // 2 copies the total is 3 * 2 = 6 labels, shown in kTotalFormat.
    f.OnValueChanged(f.copiesUpDown, 2);
    EXPECT_EQ(f.totalLabel->text, L"总计：6 张标签");

    rig.engine->failNext = 1;
    f.OnClick(f.printButton);
    // The run is only queued at this point, so the window shows its printing state: closing is
    // refused, Stop replaces Close and Print is disabled.
    EXPECT_TRUE(f.IsPrinting());
    EXPECT_FALSE(f.CanClose());
    EXPECT_TRUE(f.stopButton->visible);
    EXPECT_FALSE(f.closeButton->visible);
    EXPECT_FALSE(f.printButton->enabled);
    rig.services.Drain();
    EXPECT_FALSE(f.IsPrinting());
    EXPECT_TRUE(f.CanClose());
    // The first page failed, as failNext = 1 set, and the other five went through, giving
    // kFinishedFormat with total 6, succeeded 5, failed 1.
    EXPECT_EQ(f.StatusText(), L"打印完成！总计：6 成功：5 失败：1");
    EXPECT_EQ(rig.engine->texts.size(), 6u);
    EXPECT_EQ(rig.engine->kinds.front(), PrintTargetKind::Network);
    // Six pages with PrintInterval = 2 give five pauses of 2 seconds: one between each pair of
    // consecutive pages and none after the last.
    EXPECT_EQ(rig.services.pauses, std::vector<std::chrono::milliseconds>(5, std::chrono::seconds(2)));
    // AutoClose is not set, so the finished run leaves the preview open.
    EXPECT_TRUE(rig.services.closes.empty());

    // The second run resends the failed page only.
    f.OnClick(f.printButton);
    rig.services.Drain();
    // Only one more page was sent, and it matches the first one sent, the page that failed.
    EXPECT_EQ(rig.engine->texts.size(), 7u);
    EXPECT_EQ(rig.engine->texts[6], rig.engine->texts[0]);
    EXPECT_EQ(f.StatusText(), L"打印完成！总计：6 成功：6 失败：0");

    PrintLogArray log;
    // A window of one day either side of now finds this run's entries; an empty message means the
    // query succeeded. There are six entries, five from the first run and one from the resend.
    EXPECT_EQ(QueryLabelLog(kGuid, std::time(nullptr) - 86400, std::time(nullptr) + 86400, log), L"");
    EXPECT_EQ(log.Count(), 6u);

    // The options were written before printing.
    const CIniFile ini((rig.dir / "zvklocal.ini").wstring().c_str());
    // A default of -1 would show a missing key, so these checks prove all three options reached
    // the file. AutoClose and PrintDefaultValue were written as 0 even though the ini never had
    // them.
    EXPECT_EQ(ini.ReadInt(L"DEFAULT", L"PrintInterval", -1), 2);
    EXPECT_EQ(ini.ReadInt(L"DEFAULT", L"AutoClose", -1), 0);
    EXPECT_EQ(ini.ReadInt(L"DEFAULT", L"PrintDefaultValue", -1), 0);
}

// Each case gets a fresh Rig. The "unknown kind" case sets AutoClose=1, yet nothing closes because
// its run never started; only a run that finished closes the preview.
TEST(PreviewForm, RunsThatCannotStartSayWhy) {
    const struct {
        const char* what;
        std::string ini;
        bool engineFails;
        const wchar_t* status;
        bool autoClose;
    } cases[] = {
        {"no target", "", false, preview_message::kNoTarget, false},
        {"engine refuses the label", Network(), true, L"加载失败", false},
        {"unknown kind", "[DEFAULT]\nPrintPort=X\nPrintPortType=lpt\nAutoClose=1\n", false,
         preview_message::kUnknownTarget, false},
        {"finished with auto-close", Network("AutoClose=1\n"), false, L"打印完成！总计：3 成功：3 失败：0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.ini);
        // The status shows the engine's own message text when it refuses the label.
        if (c.engineFails) rig.engine->loadResult = {-1, L"加载失败"};
        rig.form->OnClick(rig.form->printButton);
        rig.services.Drain();
        EXPECT_EQ(rig.form->StatusText(), c.status);
        EXPECT_FALSE(rig.form->IsPrinting());
        EXPECT_EQ(rig.services.closes, c.autoClose ? std::vector<bool>{true} : std::vector<bool>{});
        // Whatever the outcome, the Print button is enabled again afterwards.
        EXPECT_TRUE(rig.form->printButton->enabled);
    }
}

// A log that cannot be written (its folder is a file): the labels print, the status's
// second line says how many are missing from the log, and auto-close leaves the window
// open to be read. Once the log can be written, a new run says nothing of it and closes.
TEST(PreviewForm, ALogThatCannotBeWrittenIsToldAndKeepsTheWindowOpen) {
    // The variable is set before the Rig is built, and a file is placed where the log folder would
    // go, so every log write in the first run fails.
    testsupport::TempDir home;
    const testsupport::ScopedEnv root("ZVKLOCAL_HOME", home.path().string());
    std::filesystem::create_directories(home / "Files");
    testsupport::WriteFile(home / "Files" / "Logs", "not a folder");
    Rig rig(Network("AutoClose=1\n"), R"([{"name":"a"},{"name":"b"},{"name":"c"}])", LabelImage(1, 1, kGuid));
    PreviewForm& f = *rig.form;
    f.OnClick(f.printButton);
    rig.services.Drain();
    EXPECT_EQ(rig.engine->texts.size(), 3u);
    // StatusText joins the two status labels with a newline. All 3 printed labels are missing from
    // the log.
    EXPECT_EQ(f.StatusText(), L"打印完成！总计：3 成功：3 失败：0\n打印日志写入失败！未记录：3 张标签");
    EXPECT_EQ(f.statusLabel->text, L"打印完成！总计：3 成功：3 失败：0");
    EXPECT_EQ(f.statusNoteLabel->text, L"打印日志写入失败！未记录：3 张标签");
    ASSERT_TRUE(f.lastRun);
    EXPECT_EQ(f.lastRun->unlogged, 3);
    // Auto-close is held back while unlogged is non-zero, so the user can still read the note.
    EXPECT_TRUE(rig.services.closes.empty());

    std::filesystem::remove(home / "Files" / "Logs");
    // 14 is the byte length of the one-record array. Removing the blocking file first lets this
    // run's log entry be written.
    ASSERT_EQ(f.LoadPrintData(R"([{"name":"d"}])", 14), 0);
    f.OnClick(f.printButton);
    rig.services.Drain();
    EXPECT_EQ(f.StatusText(), L"打印完成！总计：1 成功：1 失败：0");
    EXPECT_EQ(f.statusNoteLabel->text, L"");
    EXPECT_EQ(rig.services.closes, std::vector<bool>{true});
    PrintLogArray log;
    EXPECT_EQ(QueryLabelLog(kGuid, std::time(nullptr) - 86400, std::time(nullptr) + 86400, log), L"");
    // One entry: the three labels from the first run were never logged, and only the new record
    // was.
    EXPECT_EQ(log.Count(), 1u);
}

// A JSON object instead of an array is refused with -1. The three sheets already loaded stay, but
// Print is disabled. An empty array is refused with its own message.
TEST(PreviewForm, RefusedDataKeepsTheSheetsAndPrintingOff) {
    Rig rig(Network());
    PreviewForm& f = *rig.form;
    ASSERT_EQ(f.sheetList->rows.size(), 3u);
    const std::string object = R"({"name":"x"})";
    EXPECT_EQ(f.LoadPrintData(object.data(), static_cast<int>(object.size())), -1);
    EXPECT_EQ(f.StatusText(), preview_message::kDataBadFormat);
    EXPECT_EQ(f.sheetList->rows.size(), 3u);
    EXPECT_FALSE(f.printButton->enabled);
    const std::string empty = "[]";
    EXPECT_EQ(f.LoadPrintData(empty.data(), 2), -1);
    EXPECT_EQ(f.StatusText(), preview_message::kDataEmpty);

    // With no label bytes, nothing is loaded and no status is set. Forty bytes that are not a
    // label file get kLabelLoadFailed.
    Rig noLabel(Network(), "[]", {});
    EXPECT_EQ(noLabel.form->StatusText(), L"");
    EXPECT_FALSE(noLabel.form->sheetList->loaded);
    Rig badLabel(Network(), "[]", std::vector<char>(40, 'x'));
    EXPECT_EQ(badLabel.form->StatusText(), preview_message::kLabelLoadFailed);
}

// The job's print data is read where it lies: print mode holds the data file's bytes once,
// and the sheets' records are views into them. Data from elsewhere is the sheets' own.
TEST(PreviewForm, TheJobsDataIsReadInPlaceNotCopied) {
    // The space between the two records shows that offsets into job.data are used as they stand.
    // The first record's text starts at job.data's own buffer.
    Rig rig(Network(), R"([{"name":"a"}, {"name":"b"}])");
    const SheetIndex& rows = rig.form->sheetList->rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.records().text()->data(), rig.job.data.data());
    const std::optional<std::string_view> second = rows.CellRecord(1, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->data(), rig.job.data.data() + rig.job.data.find(R"({"name":"b"})"));

    std::string other = R"([{"name":"c"}])";
    ASSERT_EQ(rig.form->LoadPrintData(other.data(), static_cast<int>(other.size())), 0);
    // The caller's buffer is blanked after loading, yet sheet 0 keeps its reformatted text, which
    // shows the sheets hold their own copy.
    other.assign(other.size(), ' ');
    EXPECT_EQ(rig.form->sheetList->rows.SheetText(0), "{\n   \"name\" : \"c\"\n}\n");
}

// A stop while the worker is away queues a grace step 3 seconds later. Running that step before
// draining cancels the delivery. The worker then sees the stop before its first page, so no page
// is sent and the run ends as stopped.
TEST(PreviewForm, StopAndTargetChoice) {
    Rig rig(Network());
    PreviewForm& f = *rig.form;
    EXPECT_EQ(f.intervalUpDown->GetValue(), 0) << "no pause unless the user sets one";
    f.OnClick(f.printButton);
    f.OnClick(f.stopButton); // work is away: the run ends when it returns
    EXPECT_TRUE(f.IsPrinting());
    // A call still away three seconds after the stop has its delivery cancelled.
    ASSERT_EQ(rig.services.steps.size(), 2u);
    EXPECT_EQ(rig.services.pauses.back(), std::chrono::seconds(3));
    auto grace = std::move(rig.services.steps.back());
    rig.services.steps.pop_back();
    grace();
    EXPECT_EQ(rig.engine->cancels, 1);
    rig.services.Drain();
    EXPECT_FALSE(f.IsPrinting());
    EXPECT_TRUE(rig.engine->texts.empty()) << "the worker saw the stop before its first page";
    EXPECT_EQ(f.StatusText(), preview_message::kPrintStopped);

    const CIniFile ini((rig.dir / "zvklocal.ini").wstring().c_str());
    // The dialog writes COM3 and returns it, so the label shows COM3. Then a cancel with no write
    // leaves the label on COM3, since the settings still name it.
    rig.services.chosen = L"COM3";
    rig.services.whileChoosing = [&] { ini.WriteString(L"DEFAULT", L"PrintPort", L"COM3"); };
    f.OnClick(f.targetButton);
    EXPECT_EQ(rig.services.asked, L"NET1");
    EXPECT_EQ(f.portLabel->text, L"COM3");
    rig.services.chosen.reset();
    rig.services.whileChoosing = nullptr;
    f.OnClick(f.targetButton);
    EXPECT_EQ(f.portLabel->text, L"COM3");
}

// The label shows the target the next print uses, whoever changed the settings.
TEST(PreviewForm, TargetLabelFollowsTheSettings) {
    Rig rig(Network());
    PreviewForm& f = *rig.form;
    const CIniFile ini((rig.dir / "zvklocal.ini").wstring().c_str());
    // The dialog cancelled after the current port was deleted: no target any more.
    rig.services.whileChoosing = [&] { ini.WriteString(L"DEFAULT", L"PrintPort", L""); };
    f.OnClick(f.targetButton);
    EXPECT_EQ(f.portLabel->text, L"");
    f.OnClick(f.printButton);
    EXPECT_EQ(f.StatusText(), preview_message::kNoTarget);

    // Another window chose a target: the label shows it when the window is back in front,
    // and a print goes there.
    ini.WriteString(L"DEFAULT", L"PrintPort", L"NET1");
    // ShowTarget rereads the settings without any dialog.
    f.ShowTarget();
    EXPECT_EQ(f.portLabel->text, L"NET1");
    ini.WriteString(L"DEFAULT", L"PrintPort", L"NET2");
    ini.WriteString(L"DEFAULT", L"PrintPortType", L"LPT");
    // The Print button rereads the target before the run. The label shows NET2, and the engine is
    // handed kind Lpt from PrintPortType.
    f.OnClick(f.printButton);
    EXPECT_EQ(f.portLabel->text, L"NET2");
    rig.services.Drain();
    ASSERT_FALSE(rig.engine->kinds.empty());
    EXPECT_EQ(rig.engine->kinds.front(), PrintTargetKind::Lpt);
}

// The solution file is named after the label's identity in the program's solution folder. Remove's
// destructor deletes it when the test returns.
TEST(PreviewForm, SolutionFileOpensTheFilterAndButtonsBringDialogData) {
    const wchar_t* guid = L"0F8E2C1A-3B4D-4E5F-9A6B-7C8D9E0F1A2D";
    const std::filesystem::path solution = ProgramPaths::Current().SolutionFolder() / (std::wstring(guid) + L".ini");
    std::filesystem::create_directories(solution.parent_path());
    std::ofstream(solution) << "[默认方案]\nMappingCount=0\n";
    struct Remove {
        std::filesystem::path path;
        ~Remove() { std::filesystem::remove(path); }
    } remove{solution};

    // Cancelled filter: the job's own data loads.
    {
        // These live in the block and are declared before the form, so the form is destroyed
        // first.
        testsupport::TempDir dir;
        uitest::FakeHostWindow host;
        PrintJob job;
        // Print mode (source 0): the query button is shown, the data button is hidden, and Init
        // asks the filter with the solution's path. filterResult is unset, which counts as
        // cancelled, so the job's one record gives one page.
        job.source = 0;
        job.labelBytes = LabelImage(1, 1, guid);
        job.data = R"([{"name":"job"}])";
        Services services;
        PreviewForm form(&host, &job, services, std::make_unique<Engine>(),
                         CIniFile((dir.path() / "s.ini").wstring().c_str()));
        form.Init();
        EXPECT_TRUE(form.queryButton->visible);
        EXPECT_FALSE(form.dataButton->visible);
        EXPECT_EQ(services.filtered, std::vector<std::wstring>{solution.wstring()});
        EXPECT_EQ(form.sheetList->PageCount(), 1);
    }
    // The filter's rows replace the job's data, at opening and from button 998; 999 asks
    // the print data dialog with the label's names.
    testsupport::TempDir dir;
    uitest::FakeHostWindow host;
    PrintJob job;
    job.source = 1;
    job.labelBytes = LabelImage(1, 1, guid);
    job.data = R"([{"name":"job"}])";
    Services services;
    // The filter answers at Init, giving 2 pages. The query button asks again, giving 3 pages and
    // a second recorded call.
    services.filterResult = R"([{"name":"a"},{"name":"b"}])";
    PreviewForm form(&host, &job, services, std::make_unique<Engine>(),
                     CIniFile((dir.path() / "s.ini").wstring().c_str()));
    form.Init();
    EXPECT_EQ(form.sheetList->PageCount(), 2);
    services.filterResult = R"([{"name":"a"},{"name":"b"},{"name":"c"}])";
    form.OnClick(form.queryButton);
    EXPECT_EQ(form.sheetList->PageCount(), 3);
    EXPECT_EQ(services.filtered.size(), 2u);
    services.entryResult = R"([{"name":"x"}])";
    form.OnClick(form.dataButton);
    // The print-data dialog is given the label's field names, here just "name". Its answer
    // replaces the data, leaving one page.
    EXPECT_EQ(services.entryNames, std::vector<std::wstring>{L"name"});
    EXPECT_EQ(form.sheetList->PageCount(), 1);
    services.entryResult.reset();
    form.OnClick(form.dataButton);
    EXPECT_EQ(form.sheetList->PageCount(), 1) << "a cancelled dialog changes nothing";
}
