// The sample print with a scripted engine: the sample data by page layout, copies with
// pauses stopping at the first failure, the target read like the preview's, the picture
// checked by pngcheck and Pillow, and the options read back by Python's configparser.

#include <gtest/gtest.h>

#include <json/json.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/model/elements/Box.h"
#include "core/ui/UICanvas.h"
#include "core/ui/testing/UITestSupport.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/printing/preview/PreviewMessages.h"
#include "designer/printing/preview/SamplePrint.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using dialogstest::MessageEvent;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// Fails the print whose 1-based number equals failAt, with -73 and a message. A failAt of 0 never
// fails, since calls.size() is at least 1 after the push.
class Engine : public PreviewEngine {
public:
    PrintOutcome Load(const std::vector<char>& bytes) override {
        // Load always succeeds; loaded records only whether any bytes came.
        loaded = !bytes.empty();
        return {};
    }
    PrintOutcome Print(const ResolvedPrintTarget& target, int useDefault, const std::string& text) override {
        calls.push_back({target.kind, useDefault, text});
        const bool fail = static_cast<int>(calls.size()) == failAt;
        return fail ? PrintOutcome{-73, L"端口写入失败"} : PrintOutcome{};
    }
    // Only counts the cancels; it has no effect on the recorded calls.
    void CancelDelivery() override { ++cancels; }
    PrintOutcome PrintToFile(const std::wstring& path, const std::string& text) override {
        files.push_back({path, text});
        return {};
    }
    struct Call {
        PrintTargetKind kind;
        int useDefault;
        std::string data;
    };
    bool loaded = false;
    int failAt = 0;
    int cancels = 0;
    std::vector<Call> calls;
    std::vector<std::pair<std::wstring, std::string>> files;
};

// RunAway, Post and After all feed one FIFO queue, so the test decides when each step runs. Delays
// are recorded, not waited for.
class Services : public SamplePrintServices {
public:
    void RunAway(std::function<void()> work) override { steps.push_back(std::move(work)); }
    void Post(std::function<void()> fn) override { steps.push_back(std::move(fn)); }
    void After(std::chrono::milliseconds delay, std::function<void()> fn) override {
        pauses.push_back(delay);
        steps.push_back(std::move(fn));
    }
    // Returns nothing; the sample print does not ask for a target.
    std::optional<std::wstring> ChooseTarget(const std::wstring&) override { return std::nullopt; }
    void EndPreview(bool ok) override { ended.push_back(ok); }
    std::optional<std::wstring> ChooseSavePath(const std::wstring& caption, const std::wstring& proposed,
                                               const std::wstring& filter) override {
        captions.push_back(caption);
        proposals.push_back(proposed);
        // The same savePath is returned each time; nullopt by default acts as a cancelled dialog.
        return savePath;
    }
    // Runs steps until none are left, including the steps that earlier steps queue. Each is moved
    // out and popped before it runs, so its own pushes cannot disturb it.
    void Drain() {
        while (!steps.empty()) {
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
        }
    }
    std::deque<std::function<void()>> steps;
    std::vector<std::chrono::milliseconds> pauses;
    std::vector<bool> ended;
    std::vector<std::wstring> captions;
    std::vector<std::wstring> proposals;
    std::optional<std::wstring> savePath;
};

// Each Rig has its own settings file and a page of rows × columns labels holding one box, so
// encoding has an element to encode.
struct Rig {
    explicit Rig(const std::string& ini, int rows = 1, int columns = 1) {
        std::ofstream(dir / "zvklocal.ini") << ini;
        DPaper page;
        page.width = 5000;
        page.height = 2500;
        page.rows = rows;
        page.columns = columns;
        page.dpi = 203;
        canvas.SetPaper(page);
        auto box = std::make_unique<DBox>(canvas.GetDesign().ElementPage());
        box->x = box->y = 500;
        box->width = 2000;
        box->height = 1000;
        canvas.AddElement(std::move(box));
        auto scripted = std::make_unique<Engine>();
        // A raw pointer is kept before the form takes ownership; it stays valid while the form
        // lives.
        engine = scripted.get();
        form = std::make_unique<SamplePrintForm>(&canvas, L"发货标签", services, feedback, std::move(scripted),
                                                 CIniFile(Ini().c_str()));
        // Load reads the stored options, as the window would on opening.
        form->Load();
    }
    std::wstring Ini() const { return (dir / "zvklocal.ini").wstring(); }
    // Members are destroyed in reverse order, so the form goes before the services, feedback and
    // canvas it borrows.
    testsupport::TempDir dir;
    UIManager manager{nullptr};
    UICanvas canvas{&manager};
    dialogstest::FeedbackRecorder feedback;
    Services services;
    Engine* engine = nullptr;
    std::unique_ptr<SamplePrintForm> form;
};

// The scripted engine only records the kind; nothing is opened at this path.
const std::string kLpt = "[DEFAULT]\nPrintPort=/dev/lp0\nPrintPortType=LPT\n";

// jsoncpp's styled writer gives the expected text, and SampleData must equal it exactly.
std::string Styled(const Json::Value& v) {
    Json::StyledWriter writer;
    return writer.write(v);
}

} // namespace

TEST(SamplePrint, SampleDataFollowsTheLabelsOnThePage) {
    // 1×1, 0×0 and 1×0 all become one label, hence the empty text.
    EXPECT_EQ(SampleData(1, 1), "");
    EXPECT_EQ(SampleData(0, 0), "");
    EXPECT_EQ(SampleData(1, 0), "");
    // 5×0 becomes 5×1, so five empty objects are expected.
    for (const auto& [rows, columns] : {std::pair{2, 2}, {1, 3}, {5, 0}, {10, 10}}) {
        Json::Value expected(Json::arrayValue);
        for (int i = 0; i < std::max(rows, 1) * std::max(columns, 1); ++i) expected.append(Json::Value(Json::objectValue));
        EXPECT_EQ(SampleData(rows, columns), Styled(expected)) << rows << " x " << columns;
    }
}

// The copies are followed by pauses between them but none after the last: 3 copies give 2 pauses.
// A failure at copy 2 gives 2 calls, 1 pause and the engine's message. A failure at copy 1 shows
// the message and does not end the preview even with closeAfter.
TEST(SamplePrint, CopiesPauseASecondAndStopAtTheFirstFailure) {
    const struct {
        const char* what;
        int copies;
        int failAt;
        bool closeAfter;
        size_t calls;
        size_t pauses;
        std::vector<dialogstest::FeedbackEvent> messages;
        std::vector<bool> ended;
    } cases[] = {
        {"three copies", 3, 0, false, 3, 2, {MessageEvent(L"打印成功！")}, {}},
        {"three copies, then close", 3, 0, true, 3, 2, {}, {true}},
        {"the second copy fails", 3, 2, false, 2, 1, {MessageEvent(L"端口写入失败")}, {}},
        {"the first copy fails", 2, 1, true, 1, 0, {MessageEvent(L"端口写入失败")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A 2×2 page, so each call must carry the four-object array.
        Rig rig(kLpt, 2, 2);
        rig.engine->failAt = c.failAt;
        rig.form->Print(c.copies, {SampleTarget::Printer, c.closeAfter});
        // Runs each copy, its posted result and each pause step, in queue order.
        rig.services.Drain();
        ASSERT_EQ(rig.engine->calls.size(), c.calls);
        for (const auto& call : rig.engine->calls) {
            EXPECT_EQ(call.kind, PrintTargetKind::Lpt);
            EXPECT_EQ(call.useDefault, 1);
            EXPECT_EQ(call.data, SampleData(2, 2));
        }
        // Every recorded pause is one second.
        EXPECT_EQ(rig.services.pauses, std::vector<std::chrono::milliseconds>(c.pauses, std::chrono::seconds(1)));
        EXPECT_EQ(rig.feedback.events, c.messages);
        EXPECT_EQ(rig.services.ended, c.ended);
        // Success and failure alike leave the form not printing.
        EXPECT_FALSE(rig.form->Printing());
    }
}

// A close while copies print is refused and stops them: after the copy under way, or at
// once in the pause; a copy still away after the grace has its delivery cancelled.
TEST(SamplePrint, ACloseDuringTheCopiesStopsThemInstead) {
    // A one-label page, so the data is empty and only the stop logic matters.
    Rig rig(kLpt);
    rig.form->Print(3, {SampleTarget::Printer, false});
    // Print queues the copy without running it, so a call is away.
    ASSERT_TRUE(rig.form->Calling());
    EXPECT_FALSE(rig.form->RequestClose());
    EXPECT_TRUE(rig.form->Printing()) << "the copy under way goes on";
    // Stop queued the 3-second grace behind the copy.
    ASSERT_EQ(rig.services.steps.size(), 2u); // the copy, then the grace
    EXPECT_EQ(rig.services.pauses, std::vector<std::chrono::milliseconds>{std::chrono::seconds(3)});
    auto copy = std::move(rig.services.steps.front());
    rig.services.steps.pop_front();
    // The copy's result is queued behind the grace, so the grace runs while the call still counts
    // as away and cancels once; it also queues a repeat.
    copy(); // the engine call; its result is posted behind the grace
    auto grace = std::move(rig.services.steps.front());
    rig.services.steps.pop_front();
    grace();
    EXPECT_EQ(rig.engine->cancels, 1) << "still away after the grace";
    // CopyDone clears calling_ and, with the stop pending, ends the run at 3→2→0. The repeated
    // cancel then finds nothing away, so cancels stays 1.
    rig.services.Drain();
    EXPECT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_FALSE(rig.form->Printing());
    // A stopped run shows neither success nor failure.
    EXPECT_TRUE(rig.feedback.events.empty()) << "a stopped run reports nothing";
    EXPECT_TRUE(rig.form->RequestClose());

    // In the pause between copies the stop is at once; the queued next copy does nothing.
    Rig paused(kLpt);
    paused.form->Print(3, {SampleTarget::Printer, false});
    // The two steps are the copy and its posted result, which leaves the pause step queued.
    for (int step = 0; step < 2; ++step) {
        auto next = std::move(paused.services.steps.front());
        paused.services.steps.pop_front();
        next();
    }
    EXPECT_FALSE(paused.form->Calling());
    // In the pause, Stop zeroes copiesLeft_ at once, so the close is refused yet printing is
    // already over.
    EXPECT_FALSE(paused.form->RequestClose());
    EXPECT_FALSE(paused.form->Printing());
    // The pause step finds the run ended and sends nothing; no grace was queued, so there is no
    // cancel.
    paused.services.Drain();
    EXPECT_EQ(paused.engine->calls.size(), 1u);
    EXPECT_EQ(paused.engine->cancels, 0);
}

// An empty file has no target, so the message comes before any encoding. Lowercase "usb" is
// Unknown, so the message comes after encoding and loading with no print call. A USB kind found
// through the section's Type prints one copy with the one-label empty data.
TEST(SamplePrint, TargetsThatCannotPrintSayWhy) {
    const struct {
        const char* what;
        std::string ini;
        const wchar_t* message;
        PrintTargetKind kind;
    } cases[] = {
        {"no target", "", preview_message::kNoTarget, PrintTargetKind::None},
        {"kind in lower case", "[DEFAULT]\nPrintPort=X\nPrintPortType=usb\n", preview_message::kUnknownTarget,
         PrintTargetKind::None},
        {"USB from the section's Type", "[DEFAULT]\nPrintPort=USB1\n[USB1]\nType=USB\nPath=/dev/usb/lp0\n", nullptr,
         PrintTargetKind::Usb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.ini);
        // Default options mean the print target, not a file or picture.
        rig.form->Print(1, {});
        rig.services.Drain();
        if (c.message) {
            EXPECT_EQ(rig.feedback.events, std::vector{MessageEvent(c.message)});
            EXPECT_TRUE(rig.engine->calls.empty());
        } else {
            ASSERT_EQ(rig.engine->calls.size(), 1u);
            EXPECT_EQ(rig.engine->calls[0].kind, c.kind);
            EXPECT_EQ(rig.engine->calls[0].data, "");
        }
    }
}

TEST(SamplePrint, FileAndPicture) {
    Rig rig(kLpt);
    rig.services.savePath = (rig.dir / "sample.prn").wstring();
    // Five copies are asked for, but a file gets one PrintToFile call. The path runs at once
    // without queued steps, so no Drain is needed.
    rig.form->Print(5, {SampleTarget::File, false});
    // The proposed name is the title plus ".prn".
    EXPECT_EQ(rig.services.proposals, std::vector<std::wstring>{L"发货标签.prn"});
    ASSERT_EQ(rig.engine->files.size(), 1u); // copies do not apply to files
    EXPECT_EQ(rig.engine->files[0].first, *rig.services.savePath);
    EXPECT_TRUE(rig.engine->loaded);

    const auto png = rig.dir / "sample.png";
    rig.services.savePath = png.wstring();
    rig.form->Print(1, {SampleTarget::Picture, false});
    EXPECT_EQ(rig.services.proposals.back(), L"发货标签.png");
    EXPECT_EQ(rig.services.captions, (std::vector<std::wstring>{L"打印到文件", L"打印到图片"}));
    // pngcheck checks that the written bytes form a valid PNG.
    const auto check = testsupport::RunProgram({"pngcheck", png.string()});
    EXPECT_TRUE(check.Succeeded()) << check.Describe();
    // The page at printer resolution: 50 × 25 mm at 203 dpi.
    const auto size = testsupport::RunProgram(
        {"/usr/bin/python3", "-c", "import sys; from PIL import Image; print(*Image.open(sys.argv[1]).size)", png.string()});
    ASSERT_TRUE(size.Succeeded()) << size.Describe();
    // 50 mm at 203 dpi is about 399.6 pixels and 25 mm about 199.8, expected as 400 and 200.
    EXPECT_EQ(size.out, "400 200\n");

    // A picture into a folder that does not exist.
    rig.services.savePath = (rig.dir / "missing" / "x.png").wstring();
    // The write into a missing folder fails, and the failure message is the last event.
    rig.form->Print(1, {SampleTarget::Picture, false});
    EXPECT_EQ(rig.feedback.events.back(), MessageEvent(L"打印到图片失败！"));
}

TEST(SamplePrint, OptionsAreWrittenBeforePrintingAndReadBack) {
    Rig rig("");
    // No save path is set, so the dialog acts as cancelled; the options were already written
    // before the dialog.
    rig.form->Print(1, {SampleTarget::Picture, true}); // nothing to save to: still written
    // With optionxform set to str, configparser keeps the keys' case, so PrintType is found as
    // written.
    const auto read = testsupport::RunProgram(
        {"/usr/bin/python3", "-c",
         "import configparser, sys\n"
         "c = configparser.ConfigParser(); c.optionxform = str; c.read(sys.argv[1], encoding='utf-8')\n"
         "print(c['DEFAULT']['PrintType'], c['DEFAULT']['PrintedClose'])",
         std::filesystem::path(rig.Ini()).string()});
    ASSERT_TRUE(read.Succeeded()) << read.Describe();
    // Picture is stored as 2 and the checked box as 1.
    EXPECT_EQ(read.out, "2 1\n");
    Rig again("[DEFAULT]\nPrintType=2\nPrintedClose=1\n");
    EXPECT_EQ(again.form->options, (SamplePrintOptions{SampleTarget::Picture, true}));
    Rig other("[DEFAULT]\nPrintType=7\nPrintedClose=2\n");
    // 7 falls back to Printer, and PrintedClose=2 is false because only 1 checks.
    EXPECT_EQ(other.form->options, (SamplePrintOptions{SampleTarget::Printer, false}));
}
