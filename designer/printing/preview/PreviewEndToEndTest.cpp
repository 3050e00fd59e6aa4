// The preview's print run end to end on 127.0.0.1: the engine singleton prints each sheet
// to a network print service written here; an independent renderer draws the ZPL II
// payloads and zxing-cpp reads each record's barcode back, in order. A USB target gets
// the bytes PrintToFile writes. The print log is read back with the sqlite3 shell.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <deque>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "core/model/elements/Barcode.h"
#include "core/model/labelfile/LabelDocument.h"
#include "core/print/binding/FillTemplate.h"
#include "core/print/encoders/testing/ZplRendering.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/targets/PrintServiceProtocol.h"
#include "core/ui/testing/UITestSupport.h"
#include "designer/printing/log/PrintLog.h"
#include "designer/printing/log/SQLiteHelper.h"
#include "designer/printing/preview/PreviewForm.h"
#include "designer/printing/preview/PrintWorker.h"
#include "designer/printing/preview/testing/ShippingLabel.h"
#include "designer/printing/preview/testing/UiLoop.h"
#include "platform/ports/testing/LoopbackServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

using namespace korvex;

namespace {

::testing::Environment* const kNoDisplay = ::testing::AddGlobalTestEnvironment(new uitest::NoDisplay);

// The label whose log the network test reads; the other tests print labels of their own.
constexpr const wchar_t* kGuid = L"6D2F8A10-4C3B-4E2D-9F1A-0B9C8D7E6F5A";
constexpr const wchar_t* kOtherGuid = L"6D2F8A10-4C3B-4E2D-9F1A-0B9C8D7E6F5B";
constexpr int kDpi = 203;
constexpr int kWidthDots = 640, kHeightDots = 320;

int32_t Units(int dots) { return int32_t((int64_t(dots) * 2540 + kDpi / 2) / kDpi); }

std::vector<char> ZplLabel(const wchar_t* guid = kOtherGuid) {
    DPaper paper;
    paper.width = Units(kWidthDots);
    paper.height = Units(kHeightDots);
    paper.dpi = kDpi;
    paper.language = L"ZPLII";
    paper.labelGuid = guid;
    paper.backgroundColour = 0xFFFFFF;
    ElementMap elements;
    auto code = std::make_unique<DBarcode>(&paper);
    code->x = Units(40);
    code->y = Units(40);
    EXPECT_TRUE(code->SetParameters(L"X", L"Code 128", 2, Units(160), 1, 2.0f, false, false, false, false, false,
                                    nullptr));
    code->SetDataField(L"code");
    const int32_t id = code->id;
    elements[id] = std::move(code);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SaveLabelDocument(paper, elements, bytes), 1);
    return {bytes.begin(), bytes.end()};
}

// Runs the work, what it posts and the pauses at once.
class ImmediateServices : public PreviewWindowServices {
public:
    void RunAway(std::function<void()> work) override { work(); }
    void Post(std::function<void()> fn) override { fn(); }
    void After(std::chrono::milliseconds, std::function<void()> fn) override { fn(); }
    std::optional<std::wstring> ChooseTarget(const std::wstring&) override { return std::nullopt; }
    void EndPreview(bool) override {}
};

// A print service that keeps every payload and answers success.
class PrintService {
public:
    PrintService()
        : server_([this](int fd) {
              const std::vector<uint8_t> header = portstest::ReadBytes(fd, kPrintServerHeaderSize);
              if (header.size() != kPrintServerHeaderSize) return;
              uint32_t length = 0;
              for (int i = 0; i < 4; ++i) length |= uint32_t(header[4 + i]) << (8 * i);
              const std::vector<uint8_t> payload = portstest::ReadBytes(fd, length);
              {
                  const std::lock_guard lock(mutex_);
                  payloads_.emplace_back(payload.begin(), payload.end());
              }
              portstest::WriteBytes(fd, std::vector<uint8_t>(kPrintServerReplySize, 0));
          }) {}
    uint16_t Port() const { return server_.Port(); }
    std::vector<std::string> Payloads() {
        const std::lock_guard lock(mutex_);
        return payloads_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> payloads_;
    portstest::LoopbackServer server_;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Engine calls on a worker thread; results and pauses (taken at once) come back through a
// queue the test turns, as a window's event loop would.
class ThreadServices : public PreviewWindowServices {
public:
    ~ThreadServices() override { worker_.Shutdown({}); }
    void RunAway(std::function<void()> work) override { worker_.Run(std::move(work)); }
    void Post(std::function<void()> fn) override { loop_.Post(std::move(fn)); }
    void After(std::chrono::milliseconds, std::function<void()> fn) override { loop_.Post(std::move(fn)); }
    std::optional<std::wstring> ChooseTarget(const std::wstring&) override { return std::nullopt; }
    void EndPreview(bool) override {}
    // Runs what arrives until done() holds or the time runs out.
    bool TurnUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
        return loop_.TurnUntil(done, limit);
    }

private:
    previewtest::UiLoop loop_;
    PrintWorker worker_;
};

const char* kData = R"([{"code":"SHIP-0001"},{"code":"SHIP-0002"},{"code":"SHIP-0003"}])";

} // namespace

TEST(PreviewEndToEnd, NetworkPayloadsCarryEachRecordInOrderAndAreLogged) {
    const zpltest::RendererState renderer = zpltest::FindRenderer(ZVK_ZPL_RENDERER_DIR);
    if (!renderer.ready) {
        if (renderer.registryUnreachable) ZVK_ORACLE_MISSING(renderer.message);
        FAIL() << renderer.message;
    }
    testsupport::TempDir dir;
    ClearLabelLog(kGuid); // an earlier run's entries
    PrintService service;
    std::ofstream(dir / "zvklocal.ini") << "[DEFAULT]\nPrintPort=NET1\nPrintPortType=NETWORK\n[NET1]\nAddress=127.0.0.1\n"
                                        << "Port=" << service.Port() << "\n";
    PrintJob job;
    job.labelBytes = ZplLabel(kGuid);
    job.data = kData;
    uitest::FakeHostWindow host;
    ImmediateServices services;
    PreviewForm form(&host, &job, services, MakeSingletonPreviewEngine(), CIniFile((dir / "zvklocal.ini").wstring().c_str()));
    form.Init();
    form.OnClick(form.printButton);
    ASSERT_EQ(form.StatusText(), L"打印完成！总计：3 成功：3 失败：0");

    const std::vector<std::string> payloads = service.Payloads();
    ASSERT_EQ(payloads.size(), 3u);
    std::vector<zpltest::Gray> pictures;
    ASSERT_TRUE(zpltest::Render(payloads, kWidthDots, kHeightDots, dir.path(), renderer, pictures));
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const auto found = zpltest::DecodeRegion(pictures[i], 0, 0, pictures[i].width, pictures[i].height,
                                                 ZXing::BarcodeFormat::Code128);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, "SHIP-000" + std::to_string(i + 1));
    }

    // One log row per printed sheet, holding the sheet's data.
    std::wstring database;
    ASSERT_TRUE(BuildLogDatabasePath(kGuid, database));
    const auto rows = testsupport::RunProgram({"sqlite3", std::filesystem::path(database).string(),
                                               "SELECT FData FROM b_LogDetail ORDER BY rowid;"});
    ASSERT_TRUE(rows.Succeeded()) << rows.Describe();
    EXPECT_NE(rows.out.find("SHIP-0001"), std::string::npos);
    EXPECT_NE(rows.out.find("SHIP-0003"), std::string::npos);
    EXPECT_LT(rows.out.find("SHIP-0001"), rows.out.find("SHIP-0003"));
}

// The shipping label the batch benchmark and the run tests print: an independent renderer
// draws the name in its box (nothing there when the name is empty) and the barcode below
// it decodes to the record's code.
TEST(PreviewEndToEnd, TheShippingLabelPrintsItsNameAndItsCode) {
    const zpltest::RendererState renderer = zpltest::FindRenderer(ZVK_ZPL_RENDERER_DIR);
    if (!renderer.ready) {
        if (renderer.registryUnreachable) ZVK_ORACLE_MISSING(renderer.message);
        FAIL() << renderer.message;
    }
    testsupport::TempDir dir;
    const std::vector<char> label = previewtest::ShippingLabel(L"");
    QZFContext* engine = QZFContext::GetInstance();
    ASSERT_EQ(engine->Load(label.data(), static_cast<int>(label.size())), 0);
    std::vector<std::string> jobs;
    const auto file = dir / "job.prn";
    std::ofstream(file).close();
    for (const char* name : {"收件人 0000042", ""}) {
        // Without the stored text in place of an empty value, as the batch prints.
        ASSERT_EQ(engine->PrintToUSB(0, (R"({"name": ")" + std::string(name) + R"(", "code": "SHIP-000042"})").c_str(),
                                     file.wstring()),
                  0);
        jobs.push_back(ReadAll(file));
    }
    // 60 × 40 mm at 203 dpi.
    constexpr int kWidth = 480, kHeight = 320;
    std::vector<zpltest::Gray> pictures;
    ASSERT_TRUE(zpltest::Render(jobs, kWidth, kHeight, dir.path(), renderer, pictures));
    auto dots = [](int units) { return units * 203 / 2540; };
    const korvex::RECT box = previewtest::kShippingNameBox;
    const int nameInk = pictures[0].CountDark(dots(box.left), dots(box.top), dots(box.right), dots(box.bottom));
    EXPECT_GT(nameInk, 100) << "the name is drawn in its box";
    EXPECT_EQ(pictures[1].CountDark(dots(box.left), dots(box.top), dots(box.right), dots(box.bottom)), 0);
    for (const zpltest::Gray& picture : pictures) {
        const auto found =
            zpltest::DecodeRegion(picture, 0, dots(box.bottom), kWidth, kHeight, ZXing::BarcodeFormat::Code128);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, "SHIP-000042");
    }
}

// A USB target that names a plain file holds the last label whole after a run, exactly the
// bytes PrintToFile writes for it: the labels before it were longer, and none of their
// bytes are left behind it.
TEST(PreviewEndToEnd, AUsbTargetThatIsAFileHoldsTheLastLabelWhole) {
    testsupport::TempDir dir;
    const auto device = dir / "lp0";
    std::ofstream(device).close();
    std::ofstream(dir / "zvklocal.ini") << "[DEFAULT]\nPrintPort=USB1\nPrintPortType=USB\n[USB1]\nPath="
                                        << device.string() << "\n";
    PrintJob job;
    job.labelBytes = ZplLabel();
    job.data = R"([{"code":"SHIP-0000000001"},{"code":"SHIP-00000002"},{"code":"SHIP-000003"},)"
               R"({"code":"SHIP-0004"},{"code":"S5"}])";
    uitest::FakeHostWindow host;
    ImmediateServices services;
    PreviewForm form(&host, &job, services, MakeSingletonPreviewEngine(), CIniFile((dir / "zvklocal.ini").wstring().c_str()));
    form.Init();
    form.OnClick(form.printButton);
    ASSERT_EQ(form.StatusText(), L"打印完成！总计：5 成功：5 失败：0");

    QZFContext* engine = QZFContext::GetInstance();
    ASSERT_EQ(engine->Load(job.labelBytes.data(), static_cast<int>(job.labelBytes.size())), 0);
    const auto first = dir / "first.prn", last = dir / "last.prn";
    ASSERT_EQ(engine->PrintToFile(first.wstring(), "{\n   \"code\" : \"SHIP-0000000001\"\n}\n"), 0);
    ASSERT_EQ(engine->PrintToFile(last.wstring(), "{\n   \"code\" : \"S5\"\n}\n"), 0);
    ASSERT_LT(ReadAll(last).size(), ReadAll(first).size());
    EXPECT_EQ(ReadAll(device), ReadAll(last));
}

// A record whose value is longer than any text a label takes fails its pages with the
// outcome the engine's own print call gives, without the sheet being written out; the
// other pages print.
TEST(PreviewEndToEnd, AValueBeyondTheLongestTextFailsItsPagesAsTheEngineWould) {
    testsupport::TempDir dir;
    const auto device = dir / "lp0";
    std::ofstream(device).close();
    std::ofstream(dir / "zvklocal.ini") << "[DEFAULT]\nPrintPort=USB1\nPrintPortType=USB\n[USB1]\nPath="
                                        << device.string() << "\n";
    const std::string tooLong(kMaxFilledLength + 1, '7');
    PrintJob job;
    job.labelBytes = ZplLabel();
    job.data = R"([{"code":"SHIP-0001"},{"code":")" + tooLong + R"("},{"code":"SHIP-0003"}])";
    uitest::FakeHostWindow host;
    ImmediateServices services;
    PreviewForm form(&host, &job, services, MakeSingletonPreviewEngine(), CIniFile((dir / "zvklocal.ini").wstring().c_str()));
    form.Init();
    form.sheetList->copies = 2;
    form.OnClick(form.printButton);
    ASSERT_EQ(form.StatusText(), L"打印完成！总计：6 成功：4 失败：2");

    QZFContext* engine = QZFContext::GetInstance();
    ASSERT_EQ(engine->Load(job.labelBytes.data(), static_cast<int>(job.labelBytes.size())), 0);
    const int result = engine->PrintToUSB(0, ("{\"code\": \"" + tooLong + "\"}").c_str(), device.wstring());
    EXPECT_EQ(result, -91);
    const std::wstring message = engine->GetMessage();
    EXPECT_EQ(message, L"打印失败：格式串填充后的文本超过65536个字符");
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        const std::optional<PrintStatus> status = PageStatus(form.sheetList->rows, 2, page);
        ASSERT_TRUE(status);
        if (page / 2 == 1) {
            EXPECT_EQ(*status, (PrintStatus{kPageFailed, message}));
        } else {
            EXPECT_EQ(status->code, kPagePrinted);
        }
    }
}

// A printer that takes nothing: the pipe to it is full. Stop ends the call that waits for
// it, so the window can always close.
TEST(PreviewEndToEnd, StopEndsACallStuckOnADeviceThatNeverDrains) {
    testsupport::TempDir dir;
    const auto device = dir / "lp0";
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    const int idle = open(device.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(idle, 0);
    const int filler = open(device.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'x');
    while (write(filler, block.data(), block.size()) > 0) {
    }
    std::ofstream(dir / "zvklocal.ini") << "[DEFAULT]\nPrintPort=USB1\nPrintPortType=USB\nPrintInterval=0\n[USB1]\nPath="
                                        << device.string() << "\n";
    PrintJob job;
    job.labelBytes = ZplLabel();
    job.data = kData;
    uitest::FakeHostWindow host;
    ThreadServices services;
    PreviewForm form(&host, &job, services, MakeSingletonPreviewEngine(), CIniFile((dir / "zvklocal.ini").wstring().c_str()));
    form.Init();
    form.OnClick(form.printButton);
    ASSERT_TRUE(form.IsPrinting());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    form.OnClick(form.stopButton);
    ASSERT_TRUE(services.TurnUntil([&] { return !form.IsPrinting(); }, std::chrono::seconds(30)));
    EXPECT_EQ(form.StatusText(), L"打印已停止！");
    ASSERT_TRUE(PageStatus(form.sheetList->rows, 1, 0));
    EXPECT_EQ(PageStatus(form.sheetList->rows, 1, 0)->code, kPageFailed);
    EXPECT_FALSE(PageStatus(form.sheetList->rows, 1, 1)); // nothing sent after the stop
    close(filler);
    close(idle);
}
