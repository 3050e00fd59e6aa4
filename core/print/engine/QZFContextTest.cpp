#include "core/print/engine/QZFContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "base/TextConvert.h"
#include "core/print/encoders/BaseEncoder.h"
#include "platform/ports/testing/LoopbackServer.h"
#include "platform/ports/testing/ProcessLimits.h"
#include "platform/ports/testing/PseudoTerminal.h"
#include "platform/printing/BitmapPageDevice.h"
#include "platform/printing/testing/SharedPageDevice.h"
#include "testsupport/TempDir.h"

namespace korvex {
namespace {

using labeltest::LabelImageBuilder;
using portstest::LoopbackServer;
using portstest::PseudoTerminal;
using printing::BitmapPageDevice;
using testsupport::TempDir;

// Pairs a result with its message so one expectation compares both, and prints the message as
// UTF-8 when it fails.
struct Outcome {
    int result;
    std::wstring message;
    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << o.result << " \"" << WideToUtf8(o.message) << "\"";
    }
};

Outcome Last(const QZFContext& context, int result) {
    // Checks that the stored result matches the one expected, then returns it with the stored
    // message for a whole-outcome comparison.
    EXPECT_EQ(context.GetLastResult(), result);
    return {result, context.GetMessage()};
}

const Outcome kPrinted{0, L"打印成功！"};

// A one-label ZPL label with a Code 128 bound to "name" (stored "stored"); the encoder sends
// its content as field data, so a test finds the bound value in the job.
std::vector<uint8_t> TextLabel(int32_t version = 6) {
    labeltest::Page page;
    // The version is written into the image so that LoadResults can build images that the loader
    // rejects as too old or too new.
    page.version = version;
    page.dpi = 203;
    LabelImageBuilder b(page);
    b.Record(8, labeltest::BarcodeRecord(500, 500, 2, 1000, 0, "Code 128", "stored").str(186, "name"));
    return b.Build();
}

void Load(QZFContext& context, const std::vector<uint8_t>& image = TextLabel()) {
    // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
    // failed load.
    ASSERT_EQ(context.Load(image.data(), int(image.size())), 0);
}

std::wstring Wide(const std::filesystem::path& path) { return Utf8ToWide(path.string()); }

// rfind from position 0 matches only at the start, so this checks that the job opens with the
// prefix the ZPL encoder writes.
bool StartsWithZpl(const std::string& bytes) { return bytes.rfind("\xEF\xBB\xBF\x10", 0) == 0; }

// The job the first print of the data after Load makes without defaults, as a plain file
// receives it (later prints of a loaded label may recall graphics sent before).
std::string FirstJobOf(const char* data) {
    // A fresh context gives the first job after Load, which has no graphics recalled from an
    // earlier print, so it can be compared byte for byte.
    QZFContext context;
    Load(context);
    TempDir dir;
    // The file is created first because the USB target does not create a missing device, as
    // PrintToUSB checks.
    testsupport::WriteFile(dir / "job.prn", "");
    EXPECT_EQ(context.PrintToUSB(0, data, Wide(dir / "job.prn")), 0);
    return testsupport::ReadFile(dir / "job.prn");
}

// An encoder whose job is a fixed run of bytes, for jobs larger than any label makes.
class FixedJobEncoder : public BaseEncoder {
public:
    explicit FixedJobEncoder(size_t size) : size_(size) {}
    void Begin(const KPaper&) override {}
    void End() override {}
    void EncodeLine(const KLine&) override {}
    void EncodeBox(const KBox&) override {}
    void EncodeEllipse(const KEllipse&) override {}
    void EncodeText(const KLabel&) override {}
    void EncodeImage(const KImage&) override {}
    void EncodeTable(const KTable&) override {}
    void EncodeBarcode(const KBarcode&) override {}
    void EncodeBarcode2D(const KBarcode2D&) override {}
    void EncodeDiamond(const KDiamond&) override {}
    void EncodePath(const KPath&) override {}
    // Every drawing call is ignored; the job is always size_ bytes of 'Z', whatever the label
    // holds.
    void GetBytes(std::vector<char>& out) override { out.assign(size_, 'Z'); }

private:
    size_t size_;
};

void UseJobsOf(QZFContext& context, size_t size) {
    // The factory stays on the context for later calls too, so every print after this one sends
    // jobs of this size.
    context.SetEncoderFactory([size](const KPaper&) { return std::make_unique<FixedJobEncoder>(size); });
}

TEST(QZFContext, OneInstanceForTheProcess) {
    // Several threads racing on the first call all get the one instance.
    constexpr int kThreads = 4;
    // The latch releases all threads together, so they race on the first GetInstance.
    std::latch start(kThreads);
    std::vector<QZFContext*> seen(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&start, &seen, i] {
            start.arrive_and_wait();
            seen[size_t(i)] = QZFContext::GetInstance();
        });
    }
    for (std::thread& thread : threads) thread.join();
    QZFContext* first = QZFContext::GetInstance();
    ASSERT_NE(first, nullptr);
    for (QZFContext* instance : seen) EXPECT_EQ(instance, first);
    // A context made directly is separate from the instance and starts with result 0 and an empty
    // message.
    QZFContext fresh;
    EXPECT_STREQ(fresh.GetMessage(), L"");
    EXPECT_EQ(fresh.GetLastResult(), 0);
}

TEST(QZFContext, LoadResults) {
    std::vector<uint8_t> good = TextLabel();
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 'X';
    std::vector<uint8_t> shortLength = good;
    // The length at offset 4 is set one short of the real size, which the loader must reject.
    labeltest::PutInt32(shortLength, 4, int32_t(good.size() - 1));
    struct Case {
        const char* name;
        std::vector<uint8_t> image;
        int result;
    };
    const Case cases[] = {
        {"bad magic", badMagic, -1},
        {"stored length differs", shortLength, -1},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 100), -1},
        {"version 5", TextLabel(5), -2},
        {"version 7", TextLabel(7), -3},
        {"index entries sharing a record",
         labeltest::ImageWithIndex({{0, 1}, {28, 1}},
                                   labeltest::LineRecord(0, 0, 100, 100, 2).append(std::vector<uint8_t>(28, 0))),
         -1},
    };
    for (const Case& c : cases) {
        QZFContext context;
        // A good label is loaded first, so the print below shows that a rejected image also
        // unloads the label held before.
        Load(context);
        EXPECT_EQ(context.Load(c.image.data(), int(c.image.size())), c.result) << c.name;
        EXPECT_EQ(Last(context, c.result), (Outcome{c.result, L"加载失败：QZF格式不正确！"})) << c.name;
        // The rejected image leaves nothing loaded, whatever was loaded before.
        TempDir dir;
        // With nothing loaded, the file target reports the no-elements failure.
        EXPECT_EQ(context.PrintToFile(Wide(dir / "out.prn"), "{}"), -61) << c.name;
        EXPECT_EQ(Last(context, -61), (Outcome{-61, L"打印失败：没有打印元素"})) << c.name;
    }
    QZFContext context;
    // A null image of size 0 counts as damaged rather than crashing.
    EXPECT_EQ(context.Load(nullptr, 0), -1);

    // A good load keeps the last message and loads one copy of the elements.
    QZFContext twice;
    // The failed load leaves its message; the two good loads after it keep that message but reset
    // the result to 0.
    EXPECT_EQ(twice.Load(nullptr, 0), -1);
    Load(twice);
    Load(twice);
    EXPECT_EQ(twice.GetLastResult(), 0);
    EXPECT_STREQ(twice.GetMessage(), L"加载失败：QZF格式不正确！");
    TempDir dir;
    ASSERT_EQ(twice.PrintToFile(Wide(dir / "out.prn"), R"({"name": "once"})"), 0);
    const std::string job = testsupport::ReadFile(dir / "out.prn");
    EXPECT_NE(job.find("once"), std::string::npos);
    // find and rfind agree only when "once" occurs exactly once, so the second Load replaced the
    // elements instead of adding a second copy.
    EXPECT_EQ(job.find("once"), job.rfind("once"));
}

// A text whose template, "{0} " 20,000 times, is bound to "name".
std::vector<uint8_t> ManyPlaceholdersLabel() {
    std::string stored;
    // 20,000 copies of the four-character "{0} " give an 80,000-character template. Filled with a
    // 40-character value, it becomes 20,000 × 41 = 820,000 characters, far over the 65,536 limit.
    for (int i = 0; i < 20000; ++i) stored += "{0} ";
    LabelImageBuilder b;
    b.Record(7, labeltest::TextRecord(500, 500, 3000, 1000, 0, 300, stored, "name").u8(1, 1));
    return b.Build();
}

TEST(QZFContext, EveryTargetReportsAFailedEncodeWithItsCode) {
    struct Case {
        std::string data;
        const wchar_t* error;
        std::vector<uint8_t> label; // none: nothing loaded
    };
    const Case cases[] = {
        {"{}", L"没有打印元素", {}},
        {"{\"name\": ", L"JSON格式不正确", TextLabel()},
        {"[{}]", L"打印数据必须的JSON对象", TextLabel()},
        // Filled, the template would make 820,000 characters.
        {R"({"name": ")" + std::string(40, 'n') + R"("})", L"格式串填充后的文本超过65536个字符", ManyPlaceholdersLabel()},
    };
    for (const Case& c : cases) {
        QZFContext context;
        if (!c.label.empty()) Load(context, c.label);
        TempDir dir;
        const std::wstring expected = std::wstring(L"打印失败：") + c.error;
        // Each target reports the same encode failure with its own code: file -61, LPT and COM
        // -71, TCP -81, USB -91.
        EXPECT_EQ(context.PrintToFile(Wide(dir / "out.prn"), c.data.c_str()), -61);
        EXPECT_EQ(Last(context, -61), (Outcome{-61, expected}));
        // The encode failed before delivery, so the file was never created.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.prn")) << "nothing reaches the target";
        EXPECT_EQ(context.PrintToLPT(0, c.data.c_str(), Wide(dir / "lp")), -71);
        EXPECT_EQ(Last(context, -71), (Outcome{-71, expected}));
        EXPECT_EQ(context.PrintToCOM(0, c.data.c_str(), Wide(dir / "com"), 9600, 8, 0, 0), -71);
        EXPECT_EQ(Last(context, -71), (Outcome{-71, expected}));
        // Port 9 is never contacted, because encoding fails before any connection is tried.
        EXPECT_EQ(context.PrintToTCP(0, c.data.c_str(), L"127.0.0.1", 9), -81);
        EXPECT_EQ(Last(context, -81), (Outcome{-81, expected}));
        EXPECT_EQ(context.PrintToUSB(0, c.data.c_str(), Wide(dir / "usb")), -91);
        EXPECT_EQ(Last(context, -91), (Outcome{-91, expected}));
    }
}

TEST(QZFContext, PrintToFile) {
    QZFContext context;
    Load(context);
    TempDir dir;
    // The file is filled with 100,000 'x' first, so a job written over it without truncation would
    // leave some behind.
    testsupport::WriteFile(dir / "out.prn", std::string(100000, 'x'));
    // Files always print with defaults: the stored text stands in for the missing value.
    ASSERT_EQ(context.PrintToFile(Wide(dir / "out.prn"), "{}"), 0);
    EXPECT_EQ(Last(context, 0), kPrinted);
    const std::string job = testsupport::ReadFile(dir / "out.prn");
    EXPECT_TRUE(StartsWithZpl(job));
    EXPECT_NE(job.find("stored"), std::string::npos);
    EXPECT_EQ(job.find('x'), std::string::npos) << "the file is replaced";

    // A missing directory is reported as a file that cannot be written.
    EXPECT_EQ(context.PrintToFile(Wide(dir / "missing" / "out.prn"), "{}"), -62);
    EXPECT_EQ(Last(context, -62), (Outcome{-62, L"打印失败：无法写入文件！"}));

    // A disk that fills up in the middle of the job.
    portstest::ScopedFileSizeLimit limit(10);
    EXPECT_EQ(context.PrintToFile(Wide(dir / "short.prn"), "{}"), -62);
}

TEST(QZFContext, PrintToLPT) {
    QZFContext context;
    Load(context);
    PseudoTerminal port;
    // Raw mode makes the terminal pass the job's bytes unchanged, so they can equal FirstJobOf's.
    port.MakeRaw();
    ASSERT_EQ(context.PrintToLPT(0, R"({"name": "Ann"})", Utf8ToWide(port.Path())), 0);
    EXPECT_EQ(Last(context, 0), kPrinted);
    // The whole job arrives, however long the terminal takes to pass it on.
    const std::string expected = FirstJobOf(R"({"name": "Ann"})");
    // Waits until exactly as many bytes as the reference job have arrived, or until 60 seconds
    // pass.
    const std::vector<uint8_t> received = port.Read(expected.size(), std::chrono::seconds(60));
    const std::string job(received.begin(), received.end());
    EXPECT_TRUE(StartsWithZpl(job));
    EXPECT_NE(job.find("Ann"), std::string::npos);
    EXPECT_EQ(job, expected);

    EXPECT_EQ(context.PrintToLPT(0, "{}", L"/nonexistent/lp0"), -72);
    EXPECT_EQ(Last(context, -72), (Outcome{-72, L"打印失败：无法打开LPT端口！"}));
    // Opening /dev/full succeeds but every write fails, which separates -73 from the open failure
    // above.
    EXPECT_EQ(context.PrintToLPT(0, "{}", L"/dev/full"), -73);
    EXPECT_EQ(Last(context, -73), (Outcome{-73, L"打印失败：写入数据到LPT端口失败！"}));
    TempDir dir;
    testsupport::WriteFile(dir / "lp", "");
    portstest::ScopedFileSizeLimit limit(10);
    // The size limit lets only part of the job through, which counts as a failed write.
    EXPECT_EQ(context.PrintToLPT(0, "{}", Wide(dir / "lp")), -73) << "a port that took part of the job";
}

TEST(QZFContext, PrintToCOM) {
    QZFContext context;
    Load(context);
    {
        PseudoTerminal port;
        ASSERT_EQ(context.PrintToCOM(0, R"({"name": "Bob"})", Utf8ToWide(port.Path()), 9600, 8, 0, 0), 0);
        EXPECT_EQ(Last(context, 0), kPrinted);
        const std::string expected = FirstJobOf(R"({"name": "Bob"})");
        const std::vector<uint8_t> received = port.Read(expected.size(), std::chrono::seconds(60));
        EXPECT_NE(std::string(received.begin(), received.end()).find("Bob"), std::string::npos);
        EXPECT_EQ(std::string(received.begin(), received.end()), expected);
    }
    EXPECT_EQ(context.PrintToCOM(0, "{}", L"/nonexistent/ttyS0", 9600, 8, 0, 0), -72);
    EXPECT_EQ(Last(context, -72), (Outcome{-72, L"打印失败：无法打开COM端口！"}));
    {
        PseudoTerminal port;
        // On a pseudo-terminal, 57600 baud is rejected with the baud-rate failure.
        EXPECT_EQ(context.PrintToCOM(0, "{}", Utf8ToWide(port.Path()), 57600, 8, 0, 0), -73);
        EXPECT_EQ(Last(context, -73), (Outcome{-73, L"打印失败：波特率无效！"}));
    }
    // /dev/null opens but is not a terminal, so setting the line parameters fails with -74.
    EXPECT_EQ(context.PrintToCOM(0, "{}", L"/dev/null", 9600, 8, 0, 0), -74);
    EXPECT_EQ(Last(context, -74), (Outcome{-74, L"打印失败：COM参数不正确！"}));
    {
        // The line goes away while a large job is on its way.
        PseudoTerminal port;
        // A 1 MiB job cannot pass at once, so the controller closes after reading 100 bytes while
        // the write is still going on.
        UseJobsOf(context, 1 << 20);
        std::thread unplug([&] {
            port.Read(100);
            port.CloseController();
        });
        EXPECT_EQ(context.PrintToCOM(0, "{}", Utf8ToWide(port.Path()), 9600, 8, 0, 0), -75);
        unplug.join();
        EXPECT_EQ(Last(context, -75), (Outcome{-75, L"打印失败：写入数据到COM端口失败！"}));
    }
}

std::vector<uint8_t> Reply(int32_t status, const std::string& text) {
    std::vector<uint8_t> reply(104, 0);
    // The status goes into the first four bytes, least significant byte first; status 2 gives 02
    // 00 00 00. The text follows at offset 4, and the rest of the 104 bytes stay zero.
    for (int i = 0; i < 4; ++i) reply[size_t(i)] = uint8_t(uint32_t(status) >> (8 * i));
    std::memcpy(reply.data() + 4, text.data(), text.size());
    return reply;
}

// A print service that reads one request and answers with the reply (none when empty).
std::function<void(int)> Service(std::vector<uint8_t> reply, std::string* payload = nullptr) {
    return [reply, payload](int fd) {
        // The request has an 8-byte header whose bytes 4 to 7 hold the body length, least
        // significant first. The service reads exactly that many body bytes.
        const std::vector<uint8_t> header = portstest::ReadBytes(fd, 8);
        if (header.size() != 8) return;
        uint32_t length = 0;
        for (int i = 0; i < 4; ++i) length |= uint32_t(header[size_t(4 + i)]) << (8 * i);
        const std::vector<uint8_t> body = portstest::ReadBytes(fd, length);
        if (payload) payload->assign(body.begin(), body.end());
        // Without a reply the service just returns, so the client waits for a result that never
        // comes.
        if (!reply.empty()) portstest::WriteBytes(fd, reply);
    };
}

TEST(QZFContext, PrintToTCP) {
    QZFContext context;
    Load(context);
    std::string payload;
    {
        LoopbackServer server(Service(Reply(0, "OK"), &payload));
        EXPECT_EQ(context.PrintToTCP(0, R"({"name": "Cy"})", L"127.0.0.1", server.Port()), 0);
        // On success the result and message come from the service's reply, not from the engine's
        // own success text.
        EXPECT_EQ(Last(context, 0), (Outcome{0, L"OK"}));
    }
    EXPECT_TRUE(StartsWithZpl(payload));
    EXPECT_NE(payload.find("Cy"), std::string::npos);
    {
        LoopbackServer server(Service(Reply(2, "缺纸")));
        // A nonzero status is passed back as the result, with the service's text as the message.
        EXPECT_EQ(context.PrintToTCP(0, "{}", L"127.0.0.1", server.Port()), 2);
        EXPECT_EQ(Last(context, 2), (Outcome{2, L"缺纸"}));
    }
    // 300 is not a valid IPv4 octet, so the address is refused before any connection.
    EXPECT_EQ(context.PrintToTCP(0, "{}", L"192.168.1.300", 9100), -84);
    EXPECT_EQ(Last(context, -84), (Outcome{-84, L"IP地址格式不正确！"}));
    {
        portstest::RefusingPort closed;
        EXPECT_EQ(context.PrintToTCP(0, "{}", L"127.0.0.1", closed.Port()), -85);
        EXPECT_EQ(Last(context, -85), (Outcome{-85, L"无法连接目标打印机！"}));
    }
    {
        LoopbackServer server(Service({}));
        EXPECT_EQ(context.PrintToTCP(0, "{}", L"127.0.0.1", server.Port()), -88);
        EXPECT_EQ(Last(context, -88), (Outcome{-88, L"获取打印结果异常！"}));
    }
    {
        // The service hangs up after the header of a large job.
        LoopbackServer server([](int fd) { portstest::ReadBytes(fd, 8); });
        UseJobsOf(context, 64 << 20);
        EXPECT_EQ(context.PrintToTCP(0, "{}", L"127.0.0.1", server.Port()), -87);
        EXPECT_EQ(Last(context, -87), (Outcome{-87, L"打印数据传输失败！"}));
    }
    {
        // A service that closes at once: the small job either meets the reset while it is
        // sent or only when the reply is awaited.
        LoopbackServer server([](int) {});
        UseJobsOf(context, 16);
        const int result = context.PrintToTCP(0, "{}", L"127.0.0.1", server.Port());
        // Either outcome is accepted because which one happens depends on timing; Last still
        // checks that the message matches the code.
        const Outcome expected = result == -87 ? Outcome{-87, L"打印数据传输失败！"} : Outcome{-88, L"获取打印结果异常！"};
        EXPECT_EQ(Last(context, result), expected);
    }
}

TEST(QZFContext, PrintToUSB) {
    QZFContext context;
    Load(context);
    TempDir dir;
    testsupport::WriteFile(dir / "lp0", "");
    ASSERT_EQ(context.PrintToUSB(0, R"({"name": "Di"})", Wide(dir / "lp0")), 0);
    EXPECT_EQ(Last(context, 0), kPrinted);
    EXPECT_NE(testsupport::ReadFile(dir / "lp0").find("Di"), std::string::npos);

    // A missing device path fails to open and must not be created.
    EXPECT_EQ(context.PrintToUSB(0, "{}", Wide(dir / "lp1")), -92);
    EXPECT_EQ(Last(context, -92), (Outcome{-92, L"打印失败：无法打开USB端口！"}));
    EXPECT_FALSE(std::filesystem::exists(dir / "lp1")) << "a missing device is not created";
    EXPECT_EQ(context.PrintToUSB(0, "{}", L"/dev/full"), -93);
    EXPECT_EQ(Last(context, -93), (Outcome{-93, L"打印失败：写入数据到USB端口失败！"}));
    portstest::ScopedFileSizeLimit limit(10);
    EXPECT_EQ(context.PrintToUSB(0, "{}", Wide(dir / "lp0")), -93) << "a device that took part of the job";
}

// Opens one bitmap page per print call on the printer of that name and keeps the last.
struct Pages {
    // shared_ptr lets the test inspect the last device after the context has dropped its own
    // handle to it.
    std::shared_ptr<BitmapPageDevice> last;
    bool refuse = false;
    bool failDelivery = false;
    printing::PageDeviceOpener Opener(const std::wstring& known) {
        return [this, known](const std::wstring& name) -> std::unique_ptr<printing::PageDevice> {
            // Any name but the known one opens nothing, which the context reports as -101.
            if (name != known) return nullptr;
            last = std::make_shared<BitmapPageDevice>(600, 400, 203.0f);
            // refuse makes StartJob fail, and failDelivery makes the final delivery fail; both are
            // reported as -102.
            if (refuse) last->RefuseJobs();
            if (failDelivery) last->FailDelivery();
            return std::make_unique<printingtest::SharedPageDevice>(last);
        };
    }
};

TEST(QZFContext, PrintToDriver) {
    QZFContext context;
    Pages pages;
    context.SetPageDeviceOpener(pages.Opener(L"Label Printer"));

    // With no label loaded the job was already started, so the render failure aborts it. The
    // driver's codes, from -1 onward, differ from the port targets' codes.
    EXPECT_EQ(context.PrintToDriver(1, "{}", L"Label Printer", 0, 0), -1);
    EXPECT_EQ(Last(context, -1), (Outcome{-1, L"打印失败：没有打印元素"}));
    EXPECT_EQ(pages.last->JobState(), BitmapPageDevice::State::Aborted) << "nothing reaches the printer";

    Load(context);
    EXPECT_EQ(context.PrintToDriver(1, "{}", L"Label Printer", 0, 0), 0);
    EXPECT_EQ(Last(context, 0), kPrinted);
    EXPECT_EQ(pages.last->JobState(), BitmapPageDevice::State::Ended);
    EXPECT_EQ(pages.last->DocumentName(), "Bitmap Printing");

    EXPECT_EQ(context.PrintToDriver(1, "{}", L"Other Printer", 0, 0), -101);
    EXPECT_EQ(Last(context, -101), (Outcome{-101, L"打印失败：无法访问目标打印机！"}));

    pages.refuse = true;
    EXPECT_EQ(context.PrintToDriver(1, "{}", L"Label Printer", 0, 0), -102);
    EXPECT_EQ(Last(context, -102), (Outcome{-102, L"打印失败：无法启动打印！"}));
    pages.refuse = false;

    // A page the printer did not get is no success either.
    pages.failDelivery = true;
    EXPECT_EQ(context.PrintToDriver(1, "{}", L"Label Printer", 0, 0), -102);
    EXPECT_EQ(Last(context, -102), (Outcome{-102, L"打印失败：无法启动打印！"}));
    pages.failDelivery = false;

    // Invalid print data is refused here as on every other target.
    EXPECT_EQ(context.PrintToDriver(1, "{\"name\"", L"Label Printer", 0, 0), -2);
    EXPECT_EQ(Last(context, -2), (Outcome{-2, L"打印失败：JSON格式不正确"}));
    EXPECT_EQ(pages.last->JobState(), BitmapPageDevice::State::Aborted);
    EXPECT_EQ(context.PrintToDriver(1, "[{}]", L"Label Printer", 0, 0), -3);
    EXPECT_EQ(Last(context, -3), (Outcome{-3, L"打印失败：打印数据必须的JSON对象"}));
    Load(context, ManyPlaceholdersLabel());
    EXPECT_EQ(context.PrintToDriver(1, R"({"name": "forty characters of one value, forty!"})", L"Label Printer", 0, 0), -4);
    EXPECT_EQ(Last(context, -4), (Outcome{-4, L"打印失败：格式串填充后的文本超过65536个字符"}));
    EXPECT_EQ(pages.last->JobState(), BitmapPageDevice::State::Aborted);

    // A sheet too large for a bitmap.
    labeltest::Page huge;
    // A width of 2,000,000 leaves no bitmap that can be created, which is reported as -2 with its
    // own message.
    huge.width = 2000000;
    LabelImageBuilder b(huge);
    b.Record(1, labeltest::LineRecord(0, 0, 1000, 0, 10));
    Load(context, b.Build());
    EXPECT_EQ(context.PrintToDriver(1, "{}", L"Label Printer", 0, 0), -2);
    EXPECT_EQ(Last(context, -2), (Outcome{-2, L"打印失败：创建位图失败"}));
}

} // namespace
} // namespace korvex
