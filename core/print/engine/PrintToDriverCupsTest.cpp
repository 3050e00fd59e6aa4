// A sheet printed through a real print scheduler: the test process's private cupsd on
// 127.0.0.1, whose queues write their jobs into files, read back with an independent PDF
// renderer. Each case adds the queues it needs under names of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/model/labelfile/testing/LabelImageBuilder.h"
#include "core/print/engine/QZFContext.h"
#include "core/print/testing/SymbolReading.h"
#include "platform/printing/testing/PdfRaster.h"
#include "platform/printing/testing/PrivateCupsServer.h"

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
