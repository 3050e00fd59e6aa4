// A sheet printed through a real print scheduler: the test process's private cupsd on
// 127.0.0.1, whose queues write their jobs into files, read back with an independent PDF
// renderer; and a label printer on the network that takes raw jobs, reached through a
// queue on the scheduler's own ZPL label driver, whose commands an independent ZPL renderer
// draws. Each case adds the queues it needs under names of its own.

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "base/TextConvert.h"
#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/print/encoders/testing/ZplRendering.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/ports/testing/LoopbackServer.h"
#include "platform/printing/testing/PdfRaster.h"
#include "platform/printing/testing/PrivateCupsServer.h"
#include "testsupport/Oracle.h"
#include "testsupport/TempDir.h"

namespace korvex {
namespace {

using labeltest::LabelImageBuilder;
using printingtest::PrivateCupsServer;
using printingtest::SharedCupsServer;
using printingtest::UseCupsServer;

// A sheet of two 50 x 30 mm labels across at 203 dpi, each with a QR Code bound to "id".
std::vector<uint8_t> SheetLabel() {
    labeltest::Page page;
    page.dpi = 203;
    page.columns = 2, page.rows = 1;
    page.width = 5000, page.height = 3000, page.columnSpacing = 200;
    page.marginLeft = page.marginTop = 100;
    LabelImageBuilder b(page);
    b.Record(9, labeltest::Barcode2DRecord(500, 300, 6, 6, 0, "QR Code", "stored").str(94, "id"));
    b.Record(3, labeltest::RectangleRecord(100, 100, 4800, 2800, 40, 0, 0, -1, 0, 0));
    return b.Build();
}

printtest::GreyImage Grey(const printingtest::GreyPage& page) {
    return {page.width, page.height, page.pixels};
}

TEST(PrintToDriverThroughCups, TheSheetArrivesAsAPageInTheQueuesFile) {
    PrivateCupsServer& server = SharedCupsServer();
    ASSERT_TRUE(server.Running()) << "the private print scheduler did not start, so nothing was printed: "
                                  << server.Error();
    const std::filesystem::path output = server.Folder() / "out" / "sheet.prn";
    // 4 x 2 inch media at 203 dpi: 812 x 406 device pixels.
    ASSERT_TRUE(server.AddFileQueue("sheets", output, 288, 144, 203)) << server.Error();
    UseCupsServer use(server.Address());

    QZFContext context;
    const std::vector<uint8_t> image = SheetLabel();
    ASSERT_EQ(context.Load(image.data(), int(image.size())), 0);
    ASSERT_EQ(context.PrintToDriver(0, R"([{"id": "left-1"}, {"id": "right-2"}])", L"sheets", 0, 1), 0)
        << WideToUtf8(context.GetMessage());
    EXPECT_STREQ(context.GetMessage(), L"打印成功！");
    ASSERT_TRUE(server.WaitUntilIdle("sheets")) << server.Log();

    const printingtest::GreyPage page = printingtest::RenderPdfPage(output, 203);
    ASSERT_TRUE(page.error.empty()) << page.error << "\n" << server.Log();
    ASSERT_EQ(page.width, 812);
    ASSERT_EQ(page.height, 406);
    // Each label is 400 x 240 dots, the second 16 dots after the first.
    const printtest::GreyImage grey = Grey(page);
    EXPECT_EQ(printtest::ReadSymbols(grey, 8, 8, 400, 240), std::vector<std::string>{"left-1"});
    EXPECT_EQ(printtest::ReadSymbols(grey, 424, 8, 400, 240), std::vector<std::string>{"right-2"});
    // The frame of the first label lies 8 dots inside the label, which lies 8 dots from the
    // page's corner.
    EXPECT_LT(page.At(60, 16), 128);
    EXPECT_GT(page.At(60, 12), 128);
    EXPECT_LT(page.At(16, 60), 128);
    EXPECT_GT(page.At(12, 60), 128);
}

// Everything a printer on port 9100 receives on one connection, until the sender closes it.
class RawPrinter {
public:
    RawPrinter()
        : server_([this](int connection) {
              std::string job;
              char chunk[65536];
              for (;;) {
                  pollfd ready{connection, POLLIN, 0};
                  if (::poll(&ready, 1, 60000) <= 0) break;
                  const ssize_t n = ::read(connection, chunk, sizeof chunk);
                  if (n <= 0) break;
                  job.append(chunk, size_t(n));
              }
              if (!delivered_) {
                  delivered_ = true;
                  job_.set_value(job);
              }
          }) {}

    std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(server_.Port()); }
    // The first job, once it has arrived whole; empty when none came within the wait.
    std::string Job(std::chrono::seconds wait) {
        std::future<std::string> job = job_.get_future();
        return job.wait_for(wait) == std::future_status::ready ? job.get() : std::string();
    }

private:
    std::promise<std::string> job_;
    bool delivered_ = false;
    portstest::LoopbackServer server_;
};

// A 50 x 30 mm label at 203 dpi with a Code 128 symbol bound to "code".
std::vector<uint8_t> ShippingLabel() {
    labeltest::Page page;
    page.dpi = 203;
    page.width = 5000, page.height = 3000;
    LabelImageBuilder b(page);
    b.Record(8, labeltest::BarcodeRecord(300, 500, 3, 1200, 0, "Code 128", "stored").str(186, "code"));
    return b.Build();
}

TEST(PrintToDriverThroughCups, ANetworkLabelPrinterOnTheZplDriverGetsALabelThatScans) {
    const zpltest::RendererState renderer = zpltest::FindRenderer(ZVK_ZPL_RENDERER_DIR);
    if (!renderer.ready) {
        if (renderer.registryUnreachable) ZVK_ORACLE_MISSING(renderer.message);
        FAIL() << renderer.message;
    }
    PrivateCupsServer& server = SharedCupsServer();
    ASSERT_TRUE(server.Running()) << server.Error();
    // The driver is found by what it is, as a user finds it with lpinfo -m.
    const std::string model = server.FindModel("ZPL");
    ASSERT_FALSE(model.empty()) << server.Error();
    RawPrinter printer;
    ASSERT_TRUE(server.AddQueue("label-printer", printer.Uri(), model)) << server.Error();
    UseCupsServer use(server.Address());

    QZFContext context;
    const std::vector<uint8_t> image = ShippingLabel();
    ASSERT_EQ(context.Load(image.data(), int(image.size())), 0);
    ASSERT_EQ(context.PrintToDriver(0, R"({"code": "ZVK-0042"})", L"label-printer", 0, 1), 0)
        << WideToUtf8(context.GetMessage());
    const std::string zpl = printer.Job(std::chrono::seconds(120));
    ASSERT_FALSE(zpl.empty()) << "nothing reached the printer\n" << server.Log();
    EXPECT_NE(zpl.find("^XA"), std::string::npos);
    EXPECT_NE(zpl.find("^XZ"), std::string::npos);

    // The driver's default media, 4 x 5 inches at 203 dpi: 812 x 1015 dots.
    testsupport::TempDir dir;
    std::vector<zpltest::Gray> pictures;
    ASSERT_TRUE(zpltest::Render({zpl}, 812, 1016, dir.path(), renderer, pictures));
    ASSERT_EQ(pictures.size(), 1u);
    const zpltest::Gray& label = pictures[0];
    // The label lies in the media's top-left corner: 400 x 240 dots.
    EXPECT_GT(label.CountDark(0, 0, 400, 240), 1000);
    EXPECT_EQ(label.CountDark(0, 300, label.width, label.height), 0);
    const printtest::GreyImage grey{label.width, label.height, label.pixels};
    EXPECT_EQ(printtest::ReadSymbols(grey, 0, 0, 400, 240), std::vector<std::string>{"ZVK-0042"});
}

TEST(PrintToDriverThroughCups, UnknownPrinterIsNoPrinter) {
    PrivateCupsServer& server = SharedCupsServer();
    ASSERT_TRUE(server.Running()) << server.Error();
    UseCupsServer use(server.Address());
    QZFContext context;
    const std::vector<uint8_t> image = SheetLabel();
    ASSERT_EQ(context.Load(image.data(), int(image.size())), 0);
    EXPECT_EQ(context.PrintToDriver(0, "[]", L"nowhere", 0, 0), -101);
    EXPECT_STREQ(context.GetMessage(), L"打印失败：无法访问目标打印机！");
}

} // namespace
} // namespace korvex
