// Prints the rows of the USB device list, one per line, fields separated by tabs: the
// test runs it inside a mock device tree.
#include <cstdio>

#include "base/TextConvert.h"
#include "designer/printing/setup/PortForms.h"

int main() {
    for (const printsetup::UsbDeviceRow& row : printsetup::ListUsbDeviceRows()) {
        std::printf("%s\t%s\t%s\n", korvex::WideToUtf8(row.number).c_str(), korvex::WideToUtf8(row.description).c_str(),
                    korvex::WideToUtf8(row.path).c_str());
    }
    return 0;
}
