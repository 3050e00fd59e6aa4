#include "platform/ports/UsbPrinterDevices.h"

#include <gtest/gtest.h>

#include "testsupport/TempDir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

TEST(UsbPrinterDevices, ListsWhatTheDeviceManagerKnows) {
    std::vector<ports::UsbPrinterDevice> devices{{"/keep/me", {}}};
    ASSERT_TRUE(ports::ListUsbPrinterDevices(devices));
    ASSERT_GE(devices.size(), 1u);
    EXPECT_EQ(devices.front().devicePath, "/keep/me");
    for (size_t i = 1; i < devices.size(); ++i) EXPECT_EQ(devices[i].devicePath.rfind("/dev/", 0), 0u);
}

TEST(UsbPrinterDevices, ReadsTheStringsOfADeviceFolder) {
    struct Case {
        const char* manufacturer; // nullptr: no such file
        const char* product;
        ports::UsbDeviceStrings expected;
    };
    const Case cases[] = {
        {"Acme Labels\n", "LP-200 Thermal\n", {"Acme Labels", "LP-200 Thermal"}},
        {"Acme\n", nullptr, {"Acme", ""}},
        {nullptr, "Printer\n", {"", "Printer"}},
        {nullptr, nullptr, {"", ""}},
        {"  padded \t\n", "\n", {"padded", ""}},
        {"标签打印机厂\n", "条码机 X1\n", {"标签打印机厂", "条码机 X1"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (c.manufacturer) WriteFile(dir / "manufacturer", c.manufacturer);
        if (c.product) WriteFile(dir / "product", c.product);
        auto strings = ports::ReadUsbDeviceStrings(dir.path());
        EXPECT_EQ(strings.manufacturer, c.expected.manufacturer);
        EXPECT_EQ(strings.product, c.expected.product);
    }
}

TEST(UsbPrinterDevices, StringsStopAtANulAndAtTheSizeLimit) {
    TempDir dir;
    WriteFile(dir / "manufacturer", std::string("Acme\0hidden\n", 12));
    WriteFile(dir / "product", std::string(5000, 'P'));
    auto strings = ports::ReadUsbDeviceStrings(dir.path());
    EXPECT_EQ(strings.manufacturer, "Acme");
    EXPECT_EQ(strings.product, std::string(1024, 'P'));
    EXPECT_EQ(ports::ReadUsbDeviceStrings({}).manufacturer, "");
}

TEST(UsbPrinterDevices, ReadsTheIdentityOfADeviceFolder) {
    TempDir dir;
    WriteFile(dir / "idVendor", "1a2b\n");
    WriteFile(dir / "idProduct", "3c4d\n");
    auto identity = ports::ReadUsbDeviceIdentity(dir.path());
    EXPECT_EQ(identity.vendorId, "1a2b");
    EXPECT_EQ(identity.productId, "3c4d");
    EXPECT_EQ(identity.serial, ""); // a device without a serial number has no such file
    WriteFile(dir / "serial", "SN0042\n");
    EXPECT_EQ(ports::ReadUsbDeviceIdentity(dir.path()).serial, "SN0042");
    EXPECT_EQ(ports::ReadUsbDeviceIdentity({}).vendorId, "");
}

} // namespace
