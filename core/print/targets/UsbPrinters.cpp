#include "core/print/targets/UsbPrinters.h"

#include "base/TextCase.h"
#include "base/TextConvert.h"
#include "core/print/targets/UsbPrinterIdentity.h"

namespace korvex {

namespace {

bool ListsPrinters(const GUID& interfaceClass) {
    return interfaceClass == GUID_DEVINTERFACE_USB_DEVICE || interfaceClass == GUID_DEVINTERFACE_USBPRINT;
}

bool BeginsWithWord(const std::wstring& text, const std::wstring& word) {
    if (text.size() < word.size() || !EqualsNoCase(text.substr(0, word.size()), word)) return false;
    return text.size() == word.size() || text[word.size()] == L' ';
}

} // namespace

std::wstring DescribeUsbPrinter(const ports::UsbDeviceStrings& strings) {
    std::wstring manufacturer = Utf8ToWide(strings.manufacturer);
    std::wstring product = Utf8ToWide(strings.product);
    if (manufacturer.empty()) return product;
    if (product.empty()) return manufacturer;
    if (BeginsWithWord(product, manufacturer)) return product;
    return manufacturer + L" " + product;
}

void AppendUsbDeviceInfos(const std::vector<ports::UsbPrinterDevice>& found, std::list<UsbDeviceInfo>& devices) {
    for (const ports::UsbPrinterDevice& device : found) {
        devices.emplace_back(UsbPrinterPath(device), DescribeUsbPrinter(device.strings));
    }
}

int EnumUsbPrinters(const GUID& interfaceClass, std::list<UsbDeviceInfo>& devices) {
    if (!ListsPrinters(interfaceClass)) return 1;
    std::vector<ports::UsbPrinterDevice> found;
    if (!ports::ListUsbPrinterDevices(found)) return 0;
    AppendUsbDeviceInfos(found, devices);
    return 1;
}

} // namespace korvex
