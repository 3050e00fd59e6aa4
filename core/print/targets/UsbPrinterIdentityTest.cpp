#include "core/print/targets/UsbPrinterIdentity.h"

#include <gtest/gtest.h>

#include "base/TextConvert.h"

namespace {

using korvex::ResolveUsbPrinterPath;
using korvex::UsbPrinterPath;
using ports::UsbPrinterDevice;

UsbPrinterDevice Printer(const char* node, const char* vendor, const char* product, const char* serial) {
    return {node, {}, {vendor, product, serial}};
}

TEST(UsbPrinterIdentity, PathsNameTheDeviceAndHintAtItsNode) {
    EXPECT_EQ(UsbPrinterPath(Printer("/dev/usb/lp3", "1a2b", "3c4d", "SN0042")), L"usb:1a2b:3c4d:SN0042:/dev/usb/lp3");
    EXPECT_EQ(UsbPrinterPath(Printer("/dev/usb/lp0", "1a2b", "3c4d", "A B:C/%\n")),
              L"usb:1a2b:3c4d:A%20B%3AC%2F%25%0A:/dev/usb/lp0");
    EXPECT_EQ(UsbPrinterPath(Printer("/dev/usb/lp0", "", "3c4d", "SN")), L"/dev/usb/lp0");
    EXPECT_EQ(UsbPrinterPath(Printer("/dev/usb/lp0", "1a2b", "", "SN")), L"/dev/usb/lp0");
}

TEST(UsbPrinterIdentity, ResolvesToThePrinterOfTheMoment) {
    const std::wstring withSerial = L"usb:1a2b:3c4d:SN%3A42:/dev/usb/lp0";
    const std::wstring withoutSerial = L"usb:1a2b:3c4d::/dev/usb/lp0";
    struct Case {
        const char* label;
        std::wstring path;
        std::vector<UsbPrinterDevice> present;
        std::wstring expected;
    };
    const Case cases[] = {
        {"same node", withSerial, {Printer("/dev/usb/lp0", "1a2b", "3c4d", "SN:42")}, L"/dev/usb/lp0"},
        {"plugged back under another node",
         withSerial,
         {Printer("/dev/usb/lp0", "1a2b", "3c4d", "OTHER"), Printer("/dev/usb/lp2", "1A2B", "3C4D", "SN:42")},
         L"/dev/usb/lp2"},
        {"another printer on the old node", withSerial, {Printer("/dev/usb/lp0", "1a2b", "3c4d", "OTHER")}, L""},
        {"another model on the old node", withSerial, {Printer("/dev/usb/lp0", "9999", "3c4d", "SN:42")}, L""},
        {"not attached", withSerial, {}, L""},
        {"no serial, same node",
         withoutSerial,
         {Printer("/dev/usb/lp1", "1a2b", "3c4d", ""), Printer("/dev/usb/lp0", "1a2b", "3c4d", "")},
         L"/dev/usb/lp0"},
        {"no serial, moved", withoutSerial, {Printer("/dev/usb/lp1", "1a2b", "3c4d", "")}, L""},
        {"device path", L"/dev/usb/lp5", {}, L"/dev/usb/lp5"},
        {"malformed identity is a path", L"usb:zz:3c4d:SN:/dev/usb/lp0", {}, L"usb:zz:3c4d:SN:/dev/usb/lp0"},
        {"bad escape is a path", L"usb:1a2b:3c4d:SN%4:/dev/usb/lp0", {}, L"usb:1a2b:3c4d:SN%4:/dev/usb/lp0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveUsbPrinterPath(c.path, c.present), c.expected) << c.label;
    }
}

} // namespace
