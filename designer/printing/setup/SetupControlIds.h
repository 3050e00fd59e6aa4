#pragma once
// The control ids of the print-setting dialog and of the port dialogs, one enum per
// dialog; the views create their controls with them and tests find the controls by them.

namespace printsetup {

namespace print_setting_ids {
enum ControlId : int {
    kIdTabs = 13208,
    // The printer page.
    kIdPrinterPage = 13012,
    kIdPrinterProperties = 13013,
    kIdAutoAdaptive = 13014,
    kIdRefreshPrinters = 13015,
    kIdSingleColour = 15044,
    // The port page.
    kIdPortPage = 13011,
    kIdPortList = 13241,
    kIdAddPort = 13242,
    kIdRemovePort = 13243,
    kIdConfigurePort = 13244,
};
} // namespace print_setting_ids

namespace new_port_ids {
enum ControlId : int {
    kIdUsb = 13009,
    kIdTcp = 13010,
};
} // namespace new_port_ids

namespace usb_list_ids {
enum ControlId : int {
    kIdDeviceList = 13007,
    kIdRefresh = 13008,
};
} // namespace usb_list_ids

namespace search_ids {
enum ControlId : int {
    kIdPort = 13212,
    kIdFound = 13268,
    kIdStart = 13269,
    kIdStop = 13270,
    kIdAddress = 13275,
    kIdAdvanced = 13276,
};
} // namespace search_ids

// The four port editors share their note.
namespace port_editor_ids {
enum ControlId : int {
    kIdNote = 13271,
    // Parallel port.
    kIdRetry = 13210,
    // Serial port: rate, byte size, parity and stop bits in a row of ids.
    kIdComRate = 14013,
    kIdComByteSize = 14014,
    kIdComParity = 14015,
    kIdComStopBits = 14016,
    kIdComRestore = 14018,
    // Network port.
    kIdTcpAddress = 13270,
    kIdTcpPort = 13212,
    // USB port.
    kIdUsbPath = 14047,
};
} // namespace port_editor_ids

} // namespace printsetup
