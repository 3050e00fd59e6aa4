#include "testsupport/Oracle.h"
#include "testsupport/Subprocess.h"

#include <gtest/gtest.h>

#include <unistd.h>

// A mock device tree with one usblp printer under its USB device and one hub: the list
// shows the printer with its strings and its identity, and never the hub.
TEST(UsbDeviceList, ListsAMockPrinterWithItsStrings) {
    if (::access("/usr/bin/umockdev-run", X_OK) != 0) ZVK_ORACLE_MISSING("umockdev-run is not installed");
    testsupport::RunOptions options;
    // The mock tree is preloaded ahead of the sanitizer's runtime.
    options.environment["ASAN_OPTIONS"] = "verify_asan_link_order=0:detect_leaks=0";
    testsupport::RunResult result =
        testsupport::RunProgram({"umockdev-run", "--device", ZVK_USB_FIXTURE, "--", ZVK_USB_ROWS}, options);
    ASSERT_TRUE(result.Succeeded()) << result.Describe();
    EXPECT_EQ(result.out, "1\tAcme Label Writer 4\tusb:1a2b:3c4d:SN0042:/dev/usb/lp3\n");
}
