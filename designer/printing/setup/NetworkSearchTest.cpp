/*
 * Exercises the network search over real loopback sockets and the OK path against scripted TCP
 * peers. A DiscoveryResponder answers each discovery request with fixed datagrams. PostedRecords
 * collects what the listener thread delivers and later feeds it to Add on the test's thread, in
 * the same way the window's queued events would. The identify cases each run their own
 * LoopbackServer, and the tests check the resulting messages, section names and key order through
 * the fixture's ini, file, Write and ReadBack.
 */
#include "designer/printing/setup/NetworkSearch.h"
#include "designer/printing/setup/PortForms.h"

#include "base/FileUtil.h"
#include "testsupport/Oracle.h"
#include "core/print/targets/DiscoveryProtocol.h"
#include "core/print/targets/PrintServiceProtocol.h"
#include "designer/dialogs/testing/FeedbackRecorder.h"
#include "designer/printing/setup/testing/SetupFixture.h"
#include "platform/ports/UdpDatagrams.h"
#include "platform/ports/testing/LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace printsetup;
using namespace std::chrono_literals;
using dialogstest::FeedbackRecorder;
using dialogstest::MessageEvent;
using printsetuptest::SetupFixture;

namespace {

// Broadcasting to the loopback range keeps every request and reply on this machine;
// LoopbackSettings points the search at the same address.
constexpr char kLoopbackBroadcast[] = "127.255.255.255";

// Copies the encoded reply into a mutable vector so that a case can flip, append or drop bytes
// before it is sent.
std::vector<uint8_t> Reply(const std::string& name, int32_t port) {
    auto bytes = korvex::EncodeDiscoveryReply(name, port);
    return {bytes.begin(), bytes.end()};
}

// The print service's discovery side: answers each request that reaches the request port
// on the loopback broadcast address with the datagrams it was given, sent to the
// requester's address on the reply port.
class DiscoveryResponder {
public:
    explicit DiscoveryResponder(std::vector<std::vector<uint8_t>> answers) : answers_(std::move(answers)) {
        // Port 52000 is the default request port that LoopbackSettings keeps; Start's result is
        // stored so a test can assert on Listening before it searches.
        ok_ = listener_.Start(kLoopbackBroadcast, 52000, [this](const ports::Datagram& request) {
            auto expected = korvex::EncodeDiscoveryRequest();
            // Only a byte-exact discovery request is answered or counted, so requests tells
            // exactly how many passes reached the service.
            if (request.bytes != std::vector<uint8_t>(expected.begin(), expected.end())) return;
            ++requests;
            // Each request gets the whole list in order, sent to the requester's address on the
            // default reply port 52001; the tests wait for the name listed last.
            for (const auto& answer : answers_) ports::SendDatagram(request.sender, 52001, answer);
        });
    }
    bool Listening() const { return ok_; }
    // Atomic because the responder's listener thread increments it while the test's thread reads
    // it.
    std::atomic<int> requests{0};

private:
    std::vector<std::vector<uint8_t>> answers_;
    ports::DatagramListener listener_;
    bool ok_ = false;
};

// Records posted from the listener's thread, taken on the test's thread as the dialog
// takes them.
class PostedRecords {
public:
    NetworkSearch::Deliver Poster() {
        // Runs on the search's listener thread, so it appends under the mutex and wakes any
        // DeliverUntil that is waiting.
        return [this](const FoundPrinter& found, unsigned number) {
            std::lock_guard lock(mutex_);
            posted_.push_back({found, number});
            arrived_.notify_all();
        };
    }
    // Waits until a record with this name was posted (or 5 s) and hands all posted so
    // far to the search.
    bool DeliverUntil(NetworkSearch& search, const std::wstring& lastName) {
        // The lock is held while the records are handed over, so records posted meanwhile wait for
        // the next call. On timeout everything posted so far is still handed over, and the result
        // is false.
        std::unique_lock lock(mutex_);
        bool seen = arrived_.wait_for(lock, 5s, [&] {
            for (const auto& [found, number] : posted_) {
                if (found.name == lastName) return true;
            }
            return false;
        });
        // Each record keeps the search number it was posted with, which lets Add reject records
        // from a search that has ended.
        for (const auto& [found, number] : posted_) search.Add(found, number);
        posted_.clear();
        return seen;
    }
    // Lets a test wait until a record has arrived without handing it to the search.
    size_t Count() {
        std::lock_guard lock(mutex_);
        return posted_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::pair<FoundPrinter, unsigned>> posted_;
};

DiscoverySettings LoopbackSettings() {
    DiscoverySettings settings;
    settings.broadcastAddress = kLoopbackBroadcast;
    settings.listenAddress = "127.0.0.1";
    return settings;
}

class NetworkSearchTest : public SetupFixture {};

} // namespace

// Rows keep their arrival order. Malformed replies are dropped, and so is a name-and-port pair
// already listed ("Alpha again" on 9100 keeps the first name). The same name on another port
// (9101) becomes a new row, a 200-character name is kept whole, and CR and LF in a name become
// spaces.
TEST_F(NetworkSearchTest, DiscoveryKeepsValidRepliesOncePerAddressAndPort) {
    std::vector<uint8_t> wrongTag = Reply("Wrong", 1);
    // With its first byte changed, the reply no longer validates and never becomes a row.
    wrongTag[0] ^= 0xFF;
    std::vector<uint8_t> tooLong = Reply("Long", 2);
    // One byte more or one byte fewer than an encoded reply is refused, so the reply length has to
    // match exactly.
    tooLong.push_back(0);
    std::vector<uint8_t> tooShort = Reply("Short", 3);
    tooShort.pop_back();
    DiscoveryResponder service({
        tooShort,
        Reply("Alpha", 9100),
        tooLong,
        wrongTag,
        {'s', 't', 'o', 'p', 0},
        Reply(std::string(200, 'N'), 9200),
        Reply("Evil\r\n[DEFAULT]\r\nPrintPort=x", 9300),
        Reply("Alpha again", 9100),
        Reply("Alpha", 9101),
        Reply("End", 1),
    });
    ASSERT_TRUE(service.Listening());

    NetworkSearch search(LoopbackSettings());
    PostedRecords posted;
    ASSERT_TRUE(search.StartSearch(posted.Poster()));
    ASSERT_TRUE(posted.DeliverUntil(search, L"End"));
    EXPECT_EQ(search.Rows(), (std::vector<FoundPrinter>{
                                 {L"Alpha", L"127.0.0.1", L"9100"},
                                 {std::wstring(200, L'N'), L"127.0.0.1", L"9200"},
                                 {L"Evil  [DEFAULT]  PrintPort=x", L"127.0.0.1", L"9300"},
                                 {L"Alpha", L"127.0.0.1", L"9101"},
                                 {L"End", L"127.0.0.1", L"1"},
                             }));

    // A second pass answered again adds nothing new.
    ASSERT_TRUE(search.SendDiscoveryRequest());
    // The responder sends the same ten answers again; Add finds every valid one listed already, so
    // the count stays 5. Two requests in total means StartSearch sent one and this call sent the
    // second.
    ASSERT_TRUE(posted.DeliverUntil(search, L"End"));
    EXPECT_EQ(search.Rows().size(), 5u);
    EXPECT_EQ(service.requests.load(), 2);

    search.SelectRow(1);
    EXPECT_EQ(search.addressFields, (std::array<std::wstring, 4>{L"127", L"0", L"0", L"1"}));
    EXPECT_EQ(search.portText, L"9200");
}

TEST_F(NetworkSearchTest, StopJoinsTheListenerAndLaterRecordsAreIgnored) {
    DiscoveryResponder service({Reply("Alpha", 9100)});
    ASSERT_TRUE(service.Listening());
    NetworkSearch search(LoopbackSettings());
    PostedRecords posted;
    ASSERT_TRUE(search.StartSearch(posted.Poster()));
    // Wait for the record but keep it queued, as an event not yet handled by the window.
    for (int i = 0; i < 500 && posted.Count() == 0; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(posted.Count(), 1u);

    auto started = std::chrono::steady_clock::now();
    // StopSearch joins the listener; finishing within 100 ms shows that the join does not wait out
    // a long receive.
    search.StopSearch();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 100ms);
    EXPECT_FALSE(search.Searching());
    // The queued Alpha record carries the number of the search that was just stopped, so Add drops
    // it and no row appears.
    posted.DeliverUntil(search, L"Alpha");
    EXPECT_TRUE(search.Rows().empty());
    // Nothing listens any more: a request now is answered into the void.
    search.SendDiscoveryRequest();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(posted.Count(), 0u);
}

// The default limited broadcast, where it can be tried without touching a real network:
// inside a network namespace of the test's own.
TEST(NetworkSearchNamespace, TheDefaultBroadcastFindsTheServiceInAPrivateNetwork) {
    // First checks whether this machine can make a private network namespace at all; without one
    // the case stops at ZVK_ORACLE_MISSING with the probe's description.
    testsupport::RunResult probe = testsupport::RunProgram({"unshare", "-n", "true"});
    if (!probe.Succeeded()) ZVK_ORACLE_MISSING("no private network namespace here: " + probe.Describe());
    // Inside a fresh namespace only loopback exists, so the probe can use the default limited
    // broadcast; it prints name, address and port separated by tabs.
    testsupport::RunResult result = testsupport::RunProgram({"unshare", "-n", "--", ZVK_DISCOVERY_PROBE});
    ASSERT_TRUE(result.Succeeded()) << result.Describe();
    EXPECT_EQ(result.out, "Namespace\t127.0.0.1\t9100\n");
}

TEST_F(NetworkSearchTest, DiscoverySettingsHaveTheServiceDefaults) {
    // The fixture's file has no DISCOVERY section yet, so every value is the struct's default.
    DiscoverySettings defaults = ReadDiscoverySettings(ini);
    EXPECT_EQ(defaults.broadcastAddress, "255.255.255.255");
    EXPECT_EQ(defaults.requestPort, 52000);
    EXPECT_EQ(defaults.replyPort, 52001);
    // RequestPort=0 is not taken and falls back to 52000, while ReplyPort=53001 and the two
    // addresses are read as written.
    Write("[DISCOVERY]\nBroadcastAddress=127.255.255.255\nRequestPort=0\nReplyPort=53001\nListenAddress=127.0.0.1\n");
    DiscoverySettings set = ReadDiscoverySettings(ini);
    EXPECT_EQ(set.broadcastAddress, "127.255.255.255");
    EXPECT_EQ(set.requestPort, 52000);
    EXPECT_EQ(set.replyPort, 53001);
    EXPECT_EQ(set.listenAddress, "127.0.0.1");
    EXPECT_EQ(defaults.listenAddress, "0.0.0.0");
}

namespace {

// The print service's identify side: what it answers to one identify request.
struct IdentifyCase {
    // Names the case in SCOPED_TRACE output.
    const char* label;
    // Plays the service on the accepted connection's descriptor.
    std::function<void(int)> serve;
    const wchar_t* message; // null: success
    bool runsOut = false;   // ends at the reply limit; every other case ends by the peer
};

// Builds a full kPrintServerReplySize reply: the status goes into bytes 0–3 low byte first, so
// status 5 gives 05 00 00 00. The text starts at byte 4 and the rest stays zero.
std::vector<uint8_t> ServiceReply(int32_t status, const std::string& text) {
    std::vector<uint8_t> reply(korvex::kPrintServerReplySize, 0);
    for (int i = 0; i < 4; ++i) reply[static_cast<size_t>(i)] = static_cast<uint8_t>(uint32_t(status) >> (8 * i));
    std::copy(text.begin(), text.end(), reply.begin() + 4);
    return reply;
}

// Reads exactly the header's length and compares it with an identify header encoded with 0, so a
// peer answers only a well-formed identify request.
bool ReadIdentify(int fd) {
    auto header = korvex::EncodePrintServerHeader(korvex::kPrintServerIdentify, 0);
    return portstest::ReadBytes(fd, header.size()) == std::vector<uint8_t>(header.begin(), header.end());
}

} // namespace

TEST_F(NetworkSearchTest, IdentifyCreatesTheSectionOrSaysWhyNot) {
    // With TZ set to UTC, the fixed clock formats as 20160101120000 in section names.
    testsupport::ScopedEnv tz{"TZ", "UTC"};
    tzset();
    const Clock clock = [] { return printsetuptest::NoonOfNewYear2016(); };
    // Each case is decided by one limit alone: the silent peer meets a short reply limit
    // (and would hold on for a minute), every other one limits it cannot reach.
    const IdentifyLimits quick{1000ms, 300ms};
    const IdentifyLimits limits{600s, 600s};

    const IdentifyCase cases[] = {
        {"status 0",
         [](int fd) {
             // Succeeds; the CR LF in the name is written as two spaces, as the read-back below
             // shows.
             if (ReadIdentify(fd)) portstest::WriteBytes(fd, ServiceReply(0, "仓库\r\n[x]"));
         },
         nullptr},
        {"status 5",
         [](int fd) {
             // A nonzero status is refused with kNotAPrinter even though the reply is full length.
             if (ReadIdentify(fd)) portstest::WriteBytes(fd, ServiceReply(5, "busy"));
         },
         kNotAPrinter},
        {"short reply, then close",
         [](int fd) {
             if (!ReadIdentify(fd)) return;
             auto reply = ServiceReply(0, "half");
             // Sends 60 bytes and closes the connection; a reply that ends early is refused.
             portstest::WriteBytes(fd, std::vector<uint8_t>(reply.begin(), reply.begin() + 60));
         },
         kNotAPrinter},
        {"reply in two pieces",
         [](int fd) {
             if (!ReadIdentify(fd)) return;
             auto reply = ServiceReply(0, "Split");
             // Sends 50 bytes, then the rest 50 ms later; the reader keeps collecting until the
             // full reply is there, so this case succeeds.
             portstest::WriteBytes(fd, std::vector<uint8_t>(reply.begin(), reply.begin() + 50));
             std::this_thread::sleep_for(50ms);
             portstest::WriteBytes(fd, std::vector<uint8_t>(reply.begin() + 50, reply.end()));
         },
         nullptr},
        {"silent peer", [](int fd) { portstest::DrainUntilClosed(fd, 60s); }, kNotAPrinter, true},
    };
    std::vector<std::wstring> created;
    for (const IdentifyCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets its own server and a fresh search, with the port taken from the server.
        portstest::LoopbackServer server(c.serve);
        NetworkSearch search(LoopbackSettings());
        search.addressFields = {L"127", L"0", L"0", L"1"};
        search.portText = std::to_wstring(server.Port());
        FeedbackRecorder feedback;
        std::wstring section;
        auto started = std::chrono::steady_clock::now();
        bool accepted = search.Accept(ini, clock, c.runsOut ? quick : limits, feedback, section);
        // An earlier end than the silent peer's minute is the reply limit's.
        if (c.runsOut) {
            // 30 s is well below the silent peer's 60 s drain, so an earlier end can only come
            // from the 300 ms reply limit.
            EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
        }
        EXPECT_EQ(accepted, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(feedback.events, std::vector{MessageEvent(c.message)});
        } else {
            EXPECT_TRUE(feedback.events.empty());
            created.push_back(section);
        }
    }
    // Both successes read the same fixed clock, so the second section moves on one second to
    // 120001 because 120000 is taken already.
    ASSERT_EQ(created, (std::vector<std::wstring>{L"NETWORK20160101120000", L"NETWORK20160101120001"}));
    auto sections = ReadBack();
    EXPECT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections["NETWORK20160101120000"]["Name"], "仓库  [x]");
    EXPECT_EQ(sections["NETWORK20160101120000"]["Type"], "NETWORK");
    EXPECT_EQ(sections["NETWORK20160101120000"]["Desc"], "TCP/IP");
    EXPECT_EQ(sections["NETWORK20160101120000"]["Address"], "127.0.0.1");
    EXPECT_EQ(sections["NETWORK20160101120001"]["Name"], "Split");
    // Keys in the order the section is written.
    std::string text = testsupport::ReadFile(file);
    // Each key is searched for from where the previous one was found, so the keys must appear in
    // this order.
    size_t at = 0;
    for (const char* key : {"Type=", "Desc=", "Name=", "Address=", "Port="}) {
        size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }

    // An identified service whose section the settings file cannot take: said so, and no
    // section is left behind.
    {
        portstest::LoopbackServer server(cases[0].serve);
        testsupport::TempDir other;
        // A directory standing where the settings file should be makes the write fail after
        // identification succeeded.
        std::filesystem::create_directory(other / "zvklocal.ini");
        const korvex::CIniFile unwritable(korvex::PathToWide(other / "zvklocal.ini").c_str());
        NetworkSearch search(LoopbackSettings());
        search.addressFields = {L"127", L"0", L"0", L"1"};
        search.portText = std::to_wstring(server.Port());
        FeedbackRecorder feedback;
        std::wstring section;
        EXPECT_FALSE(search.Accept(unwritable, clock, limits, feedback, section));
        EXPECT_EQ(feedback.events, std::vector{MessageEvent(kPortWriteFailed)});
        // The directory is still there, so nothing was written in its place.
        EXPECT_TRUE(std::filesystem::is_directory(other / "zvklocal.ini"));
    }

    // A refused connection yields kCannotConnect and no section.
    portstest::RefusingPort refusing;
    FeedbackRecorder feedback;
    NetworkSearch search(LoopbackSettings());
    search.addressFields = {L"127", L"0", L"0", L"1"};
    search.portText = std::to_wstring(refusing.Port());
    std::wstring section;
    EXPECT_FALSE(search.Accept(ini, clock, limits, feedback, section));
    EXPECT_EQ(feedback.events, std::vector{MessageEvent(kCannotConnect)});
}

// Each refusal happens before any connection: an empty address is checked first, then an empty
// port, then ports 0 and above 65535 (65536, 70000), then an octet of 256.
TEST_F(NetworkSearchTest, OkRefusesFieldsItCannotUse) {
    const struct {
        std::array<std::wstring, 4> fields;
        const wchar_t* port;
        const wchar_t* message;
    } cases[] = {
        {{L"", L"", L"", L""}, L"9100", kAddressEmpty},
        {{L"127", L"0", L"0", L"1"}, L"", kPortEmpty},
        {{L"127", L"0", L"0", L"1"}, L"0", kPortOutOfRange},
        {{L"127", L"0", L"0", L"1"}, L"65536", kPortOutOfRange},
        {{L"127", L"0", L"0", L"1"}, L"70000", kPortOutOfRange},
        {{L"127", L"0", L"0", L"256"}, L"9100", kAddressNotIPv4},
    };
    for (const auto& c : cases) {
        NetworkSearch search(LoopbackSettings());
        search.addressFields = c.fields;
        search.portText = c.port;
        FeedbackRecorder feedback;
        std::wstring section;
        // Default limits and SystemClock are enough, because no case reaches identification or
        // section naming.
        EXPECT_FALSE(search.Accept(ini, SystemClock(), {}, feedback, section));
        EXPECT_EQ(feedback.events, std::vector{MessageEvent(c.message)}) << korvex::WideToUtf8(c.port);
    }
    // The settings file is never created, so no refusal wrote anything.
    EXPECT_FALSE(std::filesystem::exists(file));
}
