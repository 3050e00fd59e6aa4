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
using printingtest::UseCupsServer;

// One scheduler for the cases of this suite: starting one takes a moment.
class CupsPrinters : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new PrivateCupsServer();
        if (server_->Running()) server_->AddFileQueue("labels", server_->Folder() / "out" / "labels.prn", 288, 432, 203);
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        // A scheduler that cannot start here is a failure, never a silent pass.
        ASSERT_TRUE(server_->Running()) << "the private print scheduler did not start: " << server_->Error();
        ASSERT_TRUE(server_->Error().empty()) << server_->Error();
    }

    static fs::path Output() { return server_->Folder() / "out" / "labels.prn"; }

    static PrivateCupsServer* server_;
};

PrivateCupsServer* CupsPrinters::server_ = nullptr;

TEST_F(CupsPrinters, ListsTheQueues) {
    UseCupsServer use(server_->Address());
    const std::vector<PrinterDestination> found = ListPrinterDestinations();
    const auto labels = std::find_if(found.begin(), found.end(), [](const auto& d) { return d.name == L"labels"; });
    ASSERT_NE(labels, found.end());
    EXPECT_EQ(labels->makeAndModel, L"Page Sink");
}

TEST_F(CupsPrinters, UnknownPrinterHasNoDevice) {
    UseCupsServer use(server_->Address());
    EXPECT_EQ(OpenCupsPageDevice(L"no-such-printer", 203.0f), nullptr);
    EXPECT_EQ(OpenCupsPageDevice(L"", 203.0f), nullptr);
}

TEST_F(CupsPrinters, PagePrintsIntoTheQueuesFile) {
    UseCupsServer use(server_->Address());
    std::error_code ignored;
    fs::remove(Output(), ignored);
    std::unique_ptr<PageDevice> device = OpenCupsPageDevice(L"labels", 300.0f);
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
    ASSERT_TRUE(server_->WaitUntilIdle("labels")) << server_->Log();

    const printingtest::GreyPage page = printingtest::RenderPdfPage(Output(), 203);
    ASSERT_TRUE(page.error.empty()) << page.error << "\n" << server_->Log();
    EXPECT_EQ(page.width, 812);
    EXPECT_EQ(page.height, 1218);
    // The bar, one device pixel per page pixel, and nothing beside it.
    EXPECT_GE(page.DarkCount(101, 201, 399, 249), 297 * 47);
    EXPECT_EQ(page.DarkCount(0, 0, 812, 198), 0);
    EXPECT_EQ(page.DarkCount(0, 252, 812, 1218), 0);
    EXPECT_EQ(page.DarkCount(0, 0, 98, 1218), 0);
    EXPECT_EQ(page.DarkCount(402, 0, 812, 1218), 0);
}

TEST_F(CupsPrinters, AbortedJobPrintsNothing) {
    UseCupsServer use(server_->Address());
    std::error_code ignored;
    fs::remove(Output(), ignored);
    std::unique_ptr<PageDevice> device = OpenCupsPageDevice(L"labels", 203.0f);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->StartJob("Bitmap Printing"));
    const gfx::SolidBrush black(gfx::Color(0, 0, 0));
    device->Page()->FillRectangle(&black, 0, 0, 100, 100);
    device->AbortJob();
    EXPECT_EQ(device->Page(), nullptr);
    ASSERT_TRUE(server_->WaitUntilIdle("labels"));
    EXPECT_FALSE(fs::exists(Output()) && fs::file_size(Output()) > 0);
}

} // namespace
} // namespace printing
