#pragma once
// The network search dialog without its window: discovery passes, the listener of
// replies, the rows found, and OK, which identifies the chosen print service and creates
// its NETWORK section.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/model/settings/IniFile.h"
#include "designer/dialogs/Feedback.h"
#include "designer/printing/setup/PortSettings.h"
#include "platform/ports/UdpDatagrams.h"

namespace printsetup {

extern const wchar_t kAddressEmpty[];
extern const wchar_t kPortEmpty[];
extern const wchar_t kNoClientSocket[];
extern const wchar_t kCannotConnect[];
extern const wchar_t kSendFailed[];
extern const wchar_t kNotAPrinter[];

// Where discovery requests go and replies come back; settings with these defaults.
struct DiscoverySettings {
    std::string broadcastAddress = "255.255.255.255";
    uint16_t requestPort = 52000;
    uint16_t replyPort = 52001;
    // The local address the listener binds; every address of this machine by default.
    std::string listenAddress = "0.0.0.0";
};
DiscoverySettings ReadDiscoverySettings(const korvex::CIniFile& ini);

// What the listener hands to the dialog: copied, so it outlives the datagram.
struct FoundPrinter {
    std::wstring name;
    std::wstring address;
    std::wstring port; // "%d"
    friend bool operator==(const FoundPrinter&, const FoundPrinter&) = default;
};

struct IdentifyLimits {
    std::chrono::milliseconds connect{3000};
    std::chrono::milliseconds reply{3000};
};

class NetworkSearch {
public:
    // deliver runs on the listener's thread with each valid reply; the window form posts
    // it to the user-interface thread, which then calls Add.
    using Deliver = std::function<void(const FoundPrinter&, unsigned searchNumber)>;

    explicit NetworkSearch(DiscoverySettings settings) : settings_(std::move(settings)) {}

    // "开始搜索": starts the listener and sends the first request. False when the reply
    // port cannot be listened on; the search is then not running.
    bool StartSearch(Deliver deliver);
    // One discovery request (the dialog's timer calls it every 5000 ms while searching).
    bool SendDiscoveryRequest() const;
    // "停止搜索" and closing: joins the listener. Records of an ended search are ignored.
    void StopSearch();
    bool Searching() const { return listener_.Running(); }
    unsigned SearchNumber() const { return searchNumber_; }

    // A record on the user-interface thread: a new row unless the same address and port
    // are listed already, or the record belongs to a search that has ended. True when a
    // row was added.
    bool Add(const FoundPrinter& found, unsigned searchNumber);
    const std::vector<FoundPrinter>& Rows() const { return rows_; }

    // The address control's four fields and the port edit.
    std::array<std::wstring, 4> addressFields;
    std::wstring portText;
    // Selecting a row puts its address and port into the fields.
    void SelectRow(size_t row);

    // OK: checks the fields, identifies the service and creates its section. Every
    // refusal and failure is a message and false; the fields stay for another try.
    bool Accept(const korvex::CIniFile& ini, const Clock& clock, const IdentifyLimits& limits,
                dialogs::Feedback& feedback, std::wstring& section);

private:
    DiscoverySettings settings_;
    ports::DatagramListener listener_;
    std::vector<FoundPrinter> rows_;
    unsigned searchNumber_ = 0;
};

// Asks the service at address:port for its name: identify request, then up to 104 bytes
// until they are all there, the peer closes or the reply time-out ends. On failure the
// message to show.
struct IdentifyOutcome {
    bool ok = false;
    std::wstring printerName;
    const wchar_t* message = nullptr;
};
IdentifyOutcome IdentifyPrintService(const std::string& address, uint16_t port, const IdentifyLimits& limits);

// The NETWORK section for an identified service, keys in their order, written whole; a
// failed write shows kPortWriteFailed and leaves no section.
bool CreateNetworkPort(const korvex::CIniFile& ini, const std::wstring& printerName, const std::string& address,
                       uint16_t port, const Clock& clock, dialogs::Feedback& feedback, std::wstring& section);

} // namespace printsetup
