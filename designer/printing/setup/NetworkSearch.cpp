/*
 * Backs the network-printer page of port setup. The discovery settings come from the settings
 * file, with invalid values left at their defaults. StartSearch listens for broadcast replies and
 * delivers each decoded one tagged with a search number, and Add keeps one row per address and
 * port for the current search only. SelectRow copies a row into the editable address fields and
 * port text. Accept checks those fields, identifies the print service over TCP, then stops the
 * search and writes a new network port section.
 */
#include "designer/printing/setup/NetworkSearch.h"

#include <optional>

#include "base/TextConvert.h"
#include "core/print/targets/DiscoveryProtocol.h"
#include "core/print/targets/PrintServiceProtocol.h"
#include "designer/printing/setup/PortForms.h"
#include "designer/printing/setup/PrintTargetKeys.h"
#include "platform/ports/TcpClient.h"

namespace printsetup {

using korvex::CIniFile;

// Messages shown through the feedback when a check or the identification fails.
const wchar_t kAddressEmpty[] = L"IP地址不能为空！";
const wchar_t kPortEmpty[] = L"端口号不能为空！";
const wchar_t kNoClientSocket[] = L"创建客户端socket失败！";
const wchar_t kCannotConnect[] = L"无法连接到打印机！";
const wchar_t kSendFailed[] = L"指令发送失败！";
const wchar_t kNotAPrinter[] = L"目标主机不是打印机！";

namespace {

// Values outside 1-65535 keep the fallback: 0 or 70000 give the fallback, and 9100 is kept.
uint16_t PortSetting(const CIniFile& ini, const wchar_t* key, uint16_t fallback) {
    int value = ini.ReadInt(kDiscoverySection, key, fallback);
    return value >= 1 && value <= 65535 ? static_cast<uint16_t>(value) : fallback;
}

// A field of the address control: 0-255, blank counting as 0; -1 when it is neither.
int AddressField(const std::wstring& text) {
    // "" gives 0, "007" gives 7, and "256" or "1a" give -1.
    if (text.empty()) return 0;
    // Rejecting more than three characters keeps the sum small, so "0255" is -1.
    if (text.size() > 3) return -1;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return -1;
        value = value * 10 + (c - L'0');
    }
    return value <= 255 ? value : -1;
}

// The port edit's number; nullopt when it is not 1-65535.
std::optional<uint16_t> PortNumber(const std::wstring& text) {
    // At most five digits keeps the value within int. "0" and "65536" are refused, and "65535" is
    // accepted.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
    }
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

} // namespace

DiscoverySettings ReadDiscoverySettings(const CIniFile& ini) {
    DiscoverySettings settings;
    std::wstring address;
    ini.ReadString(kDiscoverySection, kBroadcastAddress, address);
    std::string narrow = korvex::WideToUtf8(address);
    // Only a valid IPv4 text replaces the default broadcast address. The listen address below
    // follows the same rule.
    if (ports::IsIPv4Address(narrow)) settings.broadcastAddress = narrow;
    settings.requestPort = PortSetting(ini, kRequestPort, settings.requestPort);
    settings.replyPort = PortSetting(ini, kReplyPort, settings.replyPort);
    std::wstring listen;
    ini.ReadString(kDiscoverySection, kListenAddress, listen);
    if (ports::IsIPv4Address(korvex::WideToUtf8(listen))) settings.listenAddress = korvex::WideToUtf8(listen);
    return settings;
}

bool NetworkSearch::StartSearch(Deliver deliver) {
    // Stopping first bumps the number, and the new search bumps it again. From 4, StopSearch makes
    // 5 and this search takes 6, so late records from search 5 fail the check in Add.
    StopSearch();
    unsigned number = ++searchNumber_;
    auto onDatagram = [deliver = std::move(deliver), number](const ports::Datagram& datagram) {
        std::optional<korvex::DiscoveryReply> reply = korvex::DecodeDiscoveryReply(datagram.bytes);
        // Datagrams that do not decode as a discovery reply are dropped.
        if (!reply) return;
        // The record carries the reply's name, the sender's address and the reply's port as text.
        // Its number is checked later by Add.
        deliver({reply->name, korvex::Utf8ToWide(datagram.sender), std::to_wstring(reply->port)}, number);
    };
    // If the listener cannot start, no request is sent, but the number has already advanced.
    if (!listener_.Start(settings_.listenAddress, settings_.replyPort, std::move(onDatagram))) return false;
    // The send result is ignored, so a failed broadcast still counts as a started search.
    SendDiscoveryRequest();
    return true;
}

bool NetworkSearch::SendDiscoveryRequest() const {
    return ports::SendDatagram(settings_.broadcastAddress, settings_.requestPort, korvex::EncodeDiscoveryRequest());
}

void NetworkSearch::StopSearch() {
    listener_.Stop();
    // Records already posted by the ended search are refused by their number.
    ++searchNumber_;
}

bool NetworkSearch::Add(const FoundPrinter& found, unsigned searchNumber) {
    // Records from an earlier search, or that arrive after stopping, are refused. A duplicate is
    // judged by address and port alone, so a new name for the same pair adds no row.
    if (searchNumber != searchNumber_ || !Searching()) return false;
    for (const FoundPrinter& row : rows_) {
        if (row.address == found.address && row.port == found.port) return false;
    }
    rows_.push_back(found);
    return true;
}

void NetworkSearch::SelectRow(size_t row) {
    // An out-of-range row leaves the fields untouched.
    if (row >= rows_.size()) return;
    std::wstring address = rows_[row].address;
    // Each field takes the text up to the next dot. Once the text runs out, later fields become
    // blank, and text past the last field is dropped. "10.0.5" fills 10, 0 and 5, then blanks.
    for (std::wstring& field : addressFields) {
        size_t dot = address.find(L'.');
        field = address.substr(0, dot);
        address = dot == std::wstring::npos ? L"" : address.substr(dot + 1);
    }
    portText = rows_[row].port;
}

bool NetworkSearch::Accept(const CIniFile& ini, const Clock& clock, const IdentifyLimits& limits,
                           dialogs::Feedback& feedback, std::wstring& section) {
    bool addressBlank = true;
    // Only an address with every field empty counts as missing. A partly filled one goes on, with
    // its blank fields counting as 0.
    for (const std::wstring& field : addressFields) addressBlank = addressBlank && field.empty();
    if (addressBlank) {
        dialogs::ShowMessage(feedback, kAddressEmpty);
        return false;
    }
    if (portText.empty()) {
        dialogs::ShowMessage(feedback, kPortEmpty);
        return false;
    }
    std::string address;
    for (const std::wstring& field : addressFields) {
        int value = AddressField(field);
        if (value < 0) {
            dialogs::ShowMessage(feedback, kAddressNotIPv4);
            return false;
        }
        address += (address.empty() ? "" : ".") + std::to_string(value);
    }
    std::optional<uint16_t> port = PortNumber(portText);
    if (!port) {
        dialogs::ShowMessage(feedback, kPortOutOfRange);
        return false;
    }
    IdentifyOutcome outcome = IdentifyPrintService(address, *port, limits);
    if (!outcome.ok) {
        dialogs::ShowMessage(feedback, outcome.message);
        return false;
    }
    // The search stops only after the printer answers, so a failed check leaves it running.
    StopSearch();
    return CreateNetworkPort(ini, outcome.printerName, address, *port, clock, feedback, section);
}

IdentifyOutcome IdentifyPrintService(const std::string& address, uint16_t port, const IdentifyLimits& limits) {
    std::optional<ports::TcpConnection> connection;
    // Connecting is bounded by limits.connect, and sending and receiving by limits.reply.
    ports::NetStatus status = ports::TcpConnection::Connect(address, port, limits.connect, connection);
    // Failing to create a socket is reported apart from every other connect failure.
    if (status == ports::NetStatus::NoSocket) return {false, L"", kNoClientSocket};
    if (status != ports::NetStatus::Ok) return {false, L"", kCannotConnect};
    auto header = korvex::EncodePrintServerHeader(korvex::kPrintServerIdentify, 0);
    if (connection->SendAll(header, limits.reply) != ports::NetStatus::Ok) return {false, L"", kSendFailed};
    std::array<uint8_t, korvex::kPrintServerReplySize> reply{};
    size_t received = 0;
    // A reply shorter than the fixed size counts as not a printer, as does a non-zero status.
    if (connection->ReceiveExactly(reply, limits.reply, received) != ports::NetStatus::Ok) {
        return {false, L"", kNotAPrinter};
    }
    korvex::PrintServerReply decoded = korvex::DecodePrintServerReply(reply);
    if (decoded.status != 0) return {false, L"", kNotAPrinter};
    // The name goes into the settings file: the same rules as a name from discovery.
    std::span<const uint8_t> text(reply.data() + 4, korvex::kPrintServerReplyTextSize);
    // On success the message is null, and the name comes from the reply's text field.
    return {true, korvex::SafeFieldText(text), nullptr};
}

bool CreateNetworkPort(const CIniFile& ini, const std::wstring& printerName, const std::string& address, uint16_t port,
                       const Clock& clock, dialogs::Feedback& feedback, std::wstring& section) {
    // The section name is assigned before writing, so the caller holds it even when
    // WritePortSection fails.
    section = NewPortSectionName(ini, kTypeNetwork, clock);
    return WritePortSection(ini, section,
                            {{kType, kTypeNetwork},
                             {kDesc, kNetworkDesc},
                             {kName, printerName},
                             {kAddress, korvex::Utf8ToWide(address)},
                             {kPort, std::to_wstring(port)}},
                            feedback);
}

} // namespace printsetup
