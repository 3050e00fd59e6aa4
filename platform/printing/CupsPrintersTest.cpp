#include "platform/printing/CupsPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Graphics.h"
#include "platform/printing/testing/PdfRaster.h"
#include "platform/printing/testing/PrivateCupsServer.h"
#include "testsupport/TempDir.h"

namespace printing {
namespace {

namespace fs = std::filesystem;
using printingtest::PrivateCupsServer;
using printingtest::SharedCupsServer;
using printingtest::UseCupsServer;

// The cases share the scheduler of the test process (starting one takes a moment); each
// prints through a queue of its own, 4 x 6 inches at 203 dpi, into its own file.
class CupsPrinters : public ::testing::Test {
protected:
    void SetUp() override {
        // A scheduler that cannot start here is a failure, never a silent pass.
        ASSERT_TRUE(server_.Running()) << "the private print scheduler did not start: " << server_.Error();
    }

    fs::path Output(const std::string& queue) const { return server_.Folder() / "out" / (queue + ".prn"); }
    ::testing::AssertionResult AddQueue(const std::string& queue) {
        if (server_.AddFileQueue(queue, Output(queue), 288, 432, 203)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << server_.Error();
    }

    PrivateCupsServer& server_ = SharedCupsServer();
};

TEST_F(CupsPrinters, ListsTheQueues) {
    ASSERT_TRUE(AddQueue("listed"));
    UseCupsServer use(server_.Address());
    const std::vector<PrinterDestination> found = ListPrinterDestinations();
    const auto listed = std::find_if(found.begin(), found.end(), [](const auto& d) { return d.name == L"listed"; });
    ASSERT_NE(listed, found.end());
    EXPECT_EQ(listed->makeAndModel, L"Page Sink");
}

TEST_F(CupsPrinters, UnknownPrinterHasNoDevice) {
    UseCupsServer use(server_.Address());
    EXPECT_EQ(OpenCupsPageDevice(L"no-such-printer", 203.0f), nullptr);
    EXPECT_EQ(OpenCupsPageDevice(L"", 203.0f), nullptr);
}

TEST_F(CupsPrinters, PagePrintsIntoTheQueuesFile) {
    ASSERT_TRUE(AddQueue("page"));
    UseCupsServer use(server_.Address());
    std::unique_ptr<PageDevice> device = OpenCupsPageDevice(L"page", 300.0f);
    ASSERT_NE(device, nullptr);
    // 4 x 6 inches at the queue's 203 dpi.
    EXPECT_EQ(device->Dpi(), 203.0f);
    EXPECT_EQ(device->PrintableWidth(), 812);
    EXPECT_EQ(device->PrintableHeight(), 1218);
    ASSERT_TRUE(device->StartJob("Bitmap Printing"));
    ASSERT_NE(device->Page(), nullptr);
    const gfx::SolidBrush black(gfx::Color(0, 0, 0));
    device->Page()->FillRectangle(&black, 100, 200, 300, 50);
    ASSERT_TRUE(device->EndJob());
    ASSERT_TRUE(server_.WaitUntilIdle("page")) << server_.Log();

    const printingtest::GreyPage page = printingtest::RenderPdfPage(Output("page"), 203);
    ASSERT_TRUE(page.error.empty()) << page.error << "\n" << server_.Log();
    EXPECT_EQ(page.width, 812);
    EXPECT_EQ(page.height, 1218);
    // The bar, one device pixel per page pixel, and nothing beside it.
    EXPECT_GE(page.DarkCount(101, 201, 399, 249), 297 * 47);
    EXPECT_EQ(page.DarkCount(0, 0, 812, 198), 0);
    EXPECT_EQ(page.DarkCount(0, 252, 812, 1218), 0);
    EXPECT_EQ(page.DarkCount(0, 0, 98, 1218), 0);
    EXPECT_EQ(page.DarkCount(402, 0, 812, 1218), 0);
}

// Every size of the print system's own label driver is a custom size; its default is
// 4 x 5 inches at 203 dpi, with no margins.
TEST_F(CupsPrinters, PageOfALabelDriversDefaultCustomMedia) {
    const std::string model = server_.FindModel("ZPL");
    ASSERT_FALSE(model.empty()) << server_.Error();
    ASSERT_TRUE(server_.AddQueue("label", "file://" + Output("label").string(), model)) << server_.Error();
    UseCupsServer use(server_.Address());
    std::unique_ptr<PageDevice> device = OpenCupsPageDevice(L"label", 300.0f);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Dpi(), 203.0f);
    EXPECT_EQ(device->PrintableWidth(), 812);
    EXPECT_EQ(device->PrintableHeight(), 1015);
}

TEST_F(CupsPrinters, AbortedJobPrintsNothing) {
    ASSERT_TRUE(AddQueue("aborted"));
    UseCupsServer use(server_.Address());
    std::unique_ptr<PageDevice> device = OpenCupsPageDevice(L"aborted", 203.0f);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->StartJob("Bitmap Printing"));
    const gfx::SolidBrush black(gfx::Color(0, 0, 0));
    device->Page()->FillRectangle(&black, 0, 0, 100, 100);
    device->AbortJob();
    EXPECT_EQ(device->Page(), nullptr);
    ASSERT_TRUE(server_.WaitUntilIdle("aborted"));
    EXPECT_FALSE(fs::exists(Output("aborted")) && fs::file_size(Output("aborted")) > 0);
}

} // namespace
} // namespace printing
