/*
 * Runs DataService against a local CatalogueServer, started per test in a temporary directory with
 * a generated certificate. The server logs each request as a JSON line, which Field picks apart
 * with python3. The tests cover the signed request format and form bodies, the code and error text
 * of each failure, a chunked reply, and peers that fail certificate checks or speak plain HTTP.
 * They also cover a refused port, settings Configure must refuse, the settings file, nonces and
 * the process-wide instance.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "base/TextConvert.h"
#include "designer/printing/catalogue/DataService.h"
#include "designer/printing/catalogue/testing/CatalogueServer.h"
#include "testsupport/Subprocess.h"
#include "testsupport/TempDir.h"

using namespace korvex;
using namespace catalogtest;
namespace fs = std::filesystem;

namespace {

// The secret holds non-ASCII characters so that its UTF-8 bytes enter the signature. The token
// uses '_', '-', '.' and '~', all unreserved, so Configure accepts it.
const std::string kSecret = "s3cr3t-ключ";
const std::string kToken = "tok_EN-1.a~b";

// One JSON member of a logged request, found with Python's own json module.
std::string Field(const std::string& line, const std::string& expression) {
    testsupport::RunOptions options;
    options.input = line;
    // The expression is evaluated with r bound to the parsed line. Strings print as they are and
    // anything else as JSON, so booleans read "true" and lists come out in JSON form. A failed run
    // is recorded, but its output is still returned.
    auto r = testsupport::RunProgram(
        {"python3", "-c",
         "import json,sys,base64\nr=json.loads(sys.stdin.read())\nv=" + expression + "\nprint(v if isinstance(v,str) else json.dumps(v),end='')"},
        options);
    EXPECT_TRUE(r.Succeeded()) << r.Describe();
    return r.out;
}

class DataServiceTest : public testing::Test {
protected:
    void SetUp() override {
        MakeCertificate(dir_.path(), "localhost", "DNS:localhost,IP:127.0.0.1");
        // Written with a trailing newline, which ReadSecretFile strips before signing.
        WriteFile(dir_.path() / "secret", kSecret + "\n");
    }

    DataServiceSettings Settings(uint16_t port) const {
        DataServiceSettings s;
        s.server = L"127.0.0.1";
        s.port = port;
        // The owner holds a non-ASCII character and a blank, so percent-encoding shows in the
        // GetClasses body.
        s.owner = L"主 x";
        s.accessToken = kToken;
        s.secretFile = dir_.path() / "secret";
        s.caFile = (dir_.path() / "localhost.pem").string();
        s.connectTimeoutMs = 5000;
        s.totalTimeoutMs = 10000;
        return s;
    }

    testsupport::TempDir dir_;
};

TEST_F(DataServiceTest, SignedRequestsInTheirOrder) {
    CatalogueServer service(dir_.path(), "localhost", false);
    ASSERT_NE(service.port, 0) << service.Server();
    DataService client;
    ASSERT_TRUE(client.Configure(Settings(service.port))) << client.ConfigurationProblem();

    // The reply starts with 'x' to show that a success appends rather than replaces.
    std::vector<char> reply{'x'};
    ASSERT_EQ(client.GetPrinters(reply), 0) << WideToUtf8(client.LastError());
    EXPECT_EQ(std::string(reply.begin(), reply.end()), "x{\"ret\": 0, \"msg\": \"成功\", \"data\": []}");
    std::string line = service.LastRequest();
    EXPECT_EQ(Field(line, "r['path']"), "/Service.ashx");
    // The query keys must arrive in this order, the order BuildSignedPath writes them.
    EXPECT_EQ(Field(line, "r['keys']"), R"(["access_token", "method", "nonce", "timestamp", "signature"])");
    EXPECT_EQ(Field(line, "r['query']['method']"), "GetPrinters");
    EXPECT_EQ(Field(line, "r['query']['access_token']"), kToken);
    // The server checks signature, nonce and timestamp itself, and the test reads only its
    // verdicts.
    EXPECT_EQ(Field(line, "r['signature_ok']"), "true");
    EXPECT_EQ(Field(line, "r['nonce_ok']"), "true");
    EXPECT_EQ(Field(line, "r['timestamp_skew'] < 60"), "true");
    EXPECT_EQ(Field(line, "r['body']"), "");
    EXPECT_EQ(Field(line, "r['content_type']"), "application/x-www-form-urlencoded");
    // find gives -1 when the secret's text occurs nowhere in the raw query.
    EXPECT_EQ(Field(line, "r['raw_query'].find('s3cr3t')"), "-1");

    reply.clear();
    ASSERT_EQ(client.GetClasses(reply), 0);
    line = service.LastRequest();
    EXPECT_EQ(Field(line, "r['query']['method']"), "GetClasses");
    // The logged body is base64 and is decoded here before comparing.
    EXPECT_EQ(Field(line, "base64.b64decode(r['body']).decode()"), "FType=1&FOwner=%E4%B8%BB%20x");
    EXPECT_EQ(Field(line, "r['signature_ok']"), "true");

    reply.clear();
    // The empty interface and the null price both give a bare "key=", and '&', '+', '=', ';' and
    // '-' inside values are escaped.
    ASSERT_EQ(client.AddPrinter(L"型号 A&B", L"CAT-1", L"203", L"ZPLII;PPLB", L"", nullptr, L"a+b=c", reply), 0);
    line = service.LastRequest();
    EXPECT_EQ(Field(line, "r['query']['method']"), "AddPrinter");
    EXPECT_EQ(Field(line, "base64.b64decode(r['body']).decode()"),
              "FModel=%E5%9E%8B%E5%8F%B7%20A%26B&FClass=CAT%2D1&FDPI=203&FLanguage=ZPLII%3BPPLB&FInterface=&FPrice="
              "&FDetail=a%2Bb%3Dc");
    EXPECT_EQ(Field(line, "r['signature_ok']"), "true");
}

// Each failure is decided by one limit alone: the replies the size cap or the status
// refuses come with a total time-out they cannot reach however slow the machine, and the
// silent server, which never answers, meets only the time-out (it would hold the
// connection for a minute).
TEST_F(DataServiceTest, FailuresGiveTheirCodesAndNoBytes) {
    CatalogueServer service(dir_.path(), "localhost", false);
    ASSERT_NE(service.port, 0) << service.Server();
    // 600 seconds, far longer than any case may take.
    constexpr long kUnreachable = 600000;
    struct Case {
        const char* mode;
        long totalTimeoutMs;
        int code;
        const wchar_t* error;
    } cases[] = {
        {"status:404", kUnreachable, kPostStatusFailed, L"HttpPost失败：请求出错！"},
        {"status:500", kUnreachable, kPostStatusFailed, L"HttpPost失败：请求出错！"},
        {"announce-huge", kUnreachable, kPostStatusFailed, L"HttpPost失败：请求出错！"},
        {"stream-20m", kUnreachable, kPostStatusFailed, L"HttpPost失败：请求出错！"},
        {"silent", 1500, kPostSendFailed, L"HttpPost失败：发送数据失败！"},
    };
    DataService client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DataServiceSettings settings = Settings(service.port);
        // A connect time-out that cannot run out leaves the total time-out as the only time limit
        // in play.
        settings.connectTimeoutMs = kUnreachable;
        settings.totalTimeoutMs = c.totalTimeoutMs;
        // One client is reconfigured for each case, so a single instance carries its state from
        // case to case.
        ASSERT_TRUE(client.Configure(settings));
        service.SetMode(c.mode);
        // A reply preset to {'k'} shows that a failure appends nothing.
        std::vector<char> reply{'k'};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(client.GetPrinters(reply), c.code);
        // The silent server answers nothing for a minute: an earlier end is the time-out's.
        if (c.totalTimeoutMs != kUnreachable) {
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50));
        }
        EXPECT_EQ(reply, std::vector<char>{'k'});
        EXPECT_EQ(client.LastError(), c.error);
    }
    // A success leaves the last error as it was.
    service.SetMode("ok");
    std::vector<char> reply;
    EXPECT_EQ(client.GetPrinters(reply), 0);
    // The text is the silent case's, the last failure before this success.
    EXPECT_EQ(client.LastError(), L"HttpPost失败：发送数据失败！");
}

TEST_F(DataServiceTest, ChunkedReplyIsReadWhole) {
    CatalogueServer service(dir_.path(), "localhost", false);
    ASSERT_NE(service.port, 0) << service.Server();
    service.SetMode("chunked");
    DataService client;
    ASSERT_TRUE(client.Configure(Settings(service.port)));
    std::vector<char> reply;
    ASSERT_EQ(client.GetPrinters(reply), 0) << WideToUtf8(client.LastError());
    // The server writes the full reply it streamed to a file beside its log, with ".expected"
    // appended to the name.
    const std::string expected = Slurp(service.Log().string() + ".expected");
    // The size floor makes the comparison cover a reply of over 20000 bytes rather than a short or
    // empty one.
    ASSERT_GT(expected.size(), 20000u);
    EXPECT_EQ(std::string(reply.begin(), reply.end()), expected);
}

TEST_F(DataServiceTest, PeersThatCannotBeTrustedAreRefused) {
    // A certificate for a name that does not match the client's address; its PEM also serves as
    // the wrong CA file in the second case.
    MakeCertificate(dir_.path(), "other", "DNS:other.invalid");
    struct Case {
        const char* name;
        const char* cert;
        bool plain;
        const char* caName;
    } cases[] = {
        {"certificate for another host", "other", false, "other"},
        {"certificate nobody vouches for", "localhost", false, "other"},
        {"plain http", "", true, "localhost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts its own server with the listed certificate, or plain HTTP with none.
        CatalogueServer service(dir_.path(), c.cert, c.plain);
        ASSERT_NE(service.port, 0) << service.Server();
        DataService client;
        DataServiceSettings settings = Settings(service.port);
        settings.caFile = (dir_.path() / (std::string(c.caName) + ".pem")).string();
        // A 3-second total time-out keeps a stalled handshake from holding the test.
        settings.totalTimeoutMs = 3000;
        ASSERT_TRUE(client.Configure(settings));
        std::vector<char> reply;
        // All three come back as send failures, since kPostConnectFailed is used only for an
        // unconfigured client.
        EXPECT_EQ(client.GetPrinters(reply), kPostSendFailed);
        EXPECT_TRUE(reply.empty());
        EXPECT_EQ(client.LastError(), L"HttpPost失败：发送数据失败！");
    }
}

TEST_F(DataServiceTest, RefusedPortFailsToSend) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 lets the kernel pick a free loopback port, and getsockname reads which
    // one.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd); // nothing listens there now
    DataService client;
    // Configure accepts the port; the refusal shows only when connecting, reported as a send
    // failure.
    ASSERT_TRUE(client.Configure(Settings(ntohs(address.sin_port))));
    std::vector<char> reply;
    EXPECT_EQ(client.GetPrinters(reply), kPostSendFailed);
    EXPECT_EQ(client.LastError(), L"HttpPost失败：发送数据失败！");
}

TEST_F(DataServiceTest, UnsafeSettingsLeaveTheClientUnconfigured) {
    struct Case {
        const char* name;
        // Each case changes one field of otherwise valid settings.
        std::function<void(DataServiceSettings&)> change;
    } cases[] = {
        {"no server", [](DataServiceSettings& s) { s.server.clear(); }},
        {"a URL as server", [](DataServiceSettings& s) { s.server = L"http://127.0.0.1"; }},
        {"a path in the server", [](DataServiceSettings& s) { s.server = L"127.0.0.1/x?"; }},
        {"token a URL must escape", [](DataServiceSettings& s) { s.accessToken = "a&method=x"; }},
        {"token with a blank", [](DataServiceSettings& s) { s.accessToken = "a b"; }},
        {"no port", [](DataServiceSettings& s) { s.port = 0; }},
        {"missing secret file", [this](DataServiceSettings& s) { s.secretFile = dir_.path() / "none"; }},
        {"secret others may read",
         [this](DataServiceSettings& s) {
             // Group and others may read this file, so the mode check refuses it.
             WriteFile(dir_.path() / "open-secret", kSecret, fs::perms::owner_read | fs::perms::group_read |
                                                                 fs::perms::others_read);
             s.secretFile = dir_.path() / "open-secret";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataService client;
        // Port 443 is never contacted: an unconfigured client has no host and fails before any
        // connection.
        DataServiceSettings settings = Settings(443);
        c.change(settings);
        EXPECT_FALSE(client.Configure(settings));
        // Even when the secret file was read, the problem text must not contain the secret.
        EXPECT_EQ(client.ConfigurationProblem().find(kSecret), std::string::npos);
        std::vector<char> reply;
        EXPECT_EQ(client.GetPrinters(reply), kPostConnectFailed);
        EXPECT_EQ(client.LastError(), L"HttpPost失败：InternetConnect失败！");
        std::wstring path;
        client.BuildSignedPath("GetPrinters", "", path);
        // A refused configuration clears the token, so the "&method" part of that token cannot
        // reach the path.
        EXPECT_EQ(WideToUtf8(path).find("a&method"), std::string::npos);
    }
}

TEST_F(DataServiceTest, SettingsFileAndNonces) {
    const fs::path ini = dir_.path() / "zvklocal.ini";
    // TotalTimeout is left out so that its default shows. CaFile names a path that need not exist,
    // since reading settings does not open it.
    WriteFile(ini, "[CatalogueService]\nServer=127.0.0.1\nPort=8443\nOwner=o\nAccessToken=t1\nSecretFile=" +
                       (dir_.path() / "secret").string() + "\nCaFile=/x/ca.pem\nConnectTimeout=3\n");
    DataServiceSettings s = ReadDataServiceSettings(ini);
    EXPECT_EQ(s.server, L"127.0.0.1");
    EXPECT_EQ(s.port, 8443);
    EXPECT_EQ(s.owner, L"o");
    EXPECT_EQ(s.accessToken, "t1");
    EXPECT_EQ(s.caFile, "/x/ca.pem");
    // Three seconds become 3000 milliseconds.
    EXPECT_EQ(s.connectTimeoutMs, 3000);
    EXPECT_EQ(s.totalTimeoutMs, 30000);

    const std::string alphabet = DataService::kNonceAlphabet;
    EXPECT_EQ(alphabet.size(), 62u);
    std::string a = DataService::NewNonce();
    std::string b = DataService::NewNonce();
    EXPECT_EQ(a.size(), 10u);
    EXPECT_NE(a, b); // drawn from the system's random source, not the clock
    for (char ch : a + b) EXPECT_NE(alphabet.find(ch), std::string::npos);

    // One client for the whole process, whichever thread asks first.
    std::vector<std::thread> threads;
    std::vector<DataService*> seen(4);
    // seen is sized before the threads start so each writes only its own slot, and joining them
    // before the checks makes those writes visible.
    for (int i = 0; i < 4; ++i) threads.emplace_back([&, i] { seen[size_t(i)] = DataService::GetInstance(); });
    for (auto& t : threads) t.join();
    for (DataService* p : seen) EXPECT_EQ(p, seen[0]);
}

} // namespace
