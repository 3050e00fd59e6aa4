/*
 * Turns settings into a configured HTTPS client and sends signed form POSTs to "/Service.ashx".
 * ReadDataServiceSettings reads the values, and Configure checks host, port, token and secret file
 * before storing them under lock_. Each request method builds a form body and has BuildSignedPath
 * add token, method, nonce, timestamp and an MD5 signature over those values, the body and the
 * secret. HttpPost then checks its inputs, copies the settings under the lock and performs the
 * request. Failures return a code and keep a text in lastError_.
 */
#include "designer/printing/catalogue/DataService.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <stdexcept>

#include "base/Encoding.h"
#include "base/Md5.h"
#include "base/TextConvert.h"
#include "core/model/settings/IniFile.h"
#include "core/model/settings/ProgramPaths.h"
#include "platform/http/HttpsPost.h"

namespace korvex {

// Digits, then lowercase, then uppercase letters: 62 characters, indexed in NewNonce by a byte
// modulo 62.
const char DataService::kNonceAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

namespace {

constexpr const wchar_t kSection[] = L"CatalogueService";
constexpr const wchar_t kFormContentType[] = L"Content-Type: application/x-www-form-urlencoded";
// The largest secret file read; a secret is a short text.
constexpr off_t kMaxSecretBytes = 4096;

// The result starts empty and holds whatever ReadString writes for the key in kSection.
std::wstring ReadValue(const CIniFile& ini, const wchar_t* key) {
    std::wstring value;
    ini.ReadString(kSection, key, value);
    return value;
}

// Characters a URL carries unescaped.
bool IsUnreserved(char c) {
    // This is the unreserved set of RFC 3986. Configure requires every access-token character to
    // be in it, because the token goes into the query unescaped.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The secret file's bytes, refused unless it is a regular file of this user that nobody
// else may read or write. A final line break is not part of the secret.
bool ReadSecretFile(const std::filesystem::path& file, std::string& secret, std::string& problem) {
    // O_NOFOLLOW refuses a symbolic link as the last component, and O_CLOEXEC keeps the descriptor
    // out of child processes. The checks below use fstat on this same descriptor, so the file
    // checked is the file read.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        problem = "the secret file cannot be opened";
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    // Refused when it is not a regular file, is owned by another effective user, or has any group
    // or other permission bit: mode 0640 fails and 0600 passes.
    if (ok && (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)) {
        problem = "the secret file must be a regular file of this user without group or other access";
        ok = false;
    }
    if (ok && info.st_size > kMaxSecretBytes) {
        problem = "the secret file is too large";
        ok = false;
    }
    std::string bytes;
    if (ok) {
        // Reads up to the size fstat reported. A read interrupted by a signal is retried, end of
        // file or an error stops early, and the string is cut to what arrived.
        bytes.resize(size_t(info.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += size_t(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    // The descriptor has been closed on every path before the result is decided.
    if (!ok) return false;
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.pop_back();
    // For example, file text "abc\r\n" gives the secret "abc".
    secret = std::move(bytes);
    return true;
}

// A null pointer gives an empty string.
std::string Utf8Of(const wchar_t* text) { return text ? WideToUtf8(text) : std::string(); }

// "key=" + the value percent-encoded; an absent or empty value leaves the key alone.
std::wstring FormField(const wchar_t* key, const wchar_t* value) {
    std::wstring field = key;
    field += L"=";
    std::wstring encoded;
    // A failed UrlEncode also leaves just "key=". The tests show it escapes more than the
    // unreserved set, for example "CAT-1" becomes "CAT%2D1".
    if (value != nullptr && *value != 0 && UrlEncode(value, encoded)) field += encoded;
    return field;
}

} // namespace

DataServiceSettings ReadDataServiceSettings(const std::filesystem::path& settingsFile) {
    CIniFile ini(settingsFile.wstring().c_str());
    DataServiceSettings settings;
    settings.server = ReadValue(ini, L"Server");
    const int port = ini.ReadInt(kSection, L"Port", 443);
    // A port outside 1..65535 becomes 0, which Configure then refuses.
    settings.port = port > 0 && port <= 65535 ? uint16_t(port) : 0;
    settings.owner = ReadValue(ini, L"Owner");
    settings.accessToken = WideToUtf8(ReadValue(ini, L"AccessToken"));
    settings.secretFile = std::filesystem::path(ReadValue(ini, L"SecretFile"));
    settings.caFile = WideToUtf8(ReadValue(ini, L"CaFile"));
    const int connect = ini.ReadInt(kSection, L"ConnectTimeout", 10);
    const int total = ini.ReadInt(kSection, L"TotalTimeout", 30);
    // Values from 1 to 3600 seconds are turned into milliseconds, so ConnectTimeout=3 gives 3000;
    // any other value keeps the defaults of 10000 and 30000. maxReplyBytes is not read and keeps
    // its default.
    if (connect > 0 && connect <= 3600) settings.connectTimeoutMs = connect * 1000L;
    if (total > 0 && total <= 3600) settings.totalTimeoutMs = total * 1000L;
    return settings;
}

DataService* DataService::GetInstance() {
    // Made once, whichever thread asks first; deleted among the static destructors.
    static const std::unique_ptr<DataService> instance = [] {
        auto service = std::make_unique<DataService>();
        // Configure's result is not checked: an instance with bad settings is still returned, its
        // requests fail with kPostConnectFailed, and ConfigurationProblem tells why.
        service->Configure(ReadDataServiceSettings(ProgramPaths::Current().SettingsFile()));
        return service;
    }();
    return instance.get();
}

bool DataService::Configure(const DataServiceSettings& settings) {
    std::string problem;
    std::string secret;
    const std::string host = WideToUtf8(settings.server);
    // Checks stop at the first problem. The secret file is read only when host, port and token
    // pass, and an empty secretFile is accepted and signs with an empty secret.
    if (!net::IsPlainHostName(host)) {
        problem = "the server is not a plain host name";
    } else if (settings.port == 0) {
        problem = "no port";
    } else {
        for (char c : settings.accessToken) {
            if (!IsUnreserved(c)) {
                problem = "the access token holds characters a URL must escape";
                break;
            }
        }
    }
    // ReadSecretFile reports failure by setting problem, so its return value is not needed here.
    if (problem.empty() && !settings.secretFile.empty()) ReadSecretFile(settings.secretFile, secret, problem);

    // Validation and file reading run outside the lock, and the new state is then stored under a
    // single lock, so a request sees either the old settings or the new ones.
    std::lock_guard guard(lock_);
    configured_ = problem.empty();
    problem_ = problem;
    // On refusal, secret, token, server and port are cleared, so nothing from the refused settings
    // is signed with or contacted. Owner, caFile, time-outs and the reply cap are taken either
    // way.
    secret_ = configured_ ? std::move(secret) : std::string();
    accessToken_ = configured_ ? settings.accessToken : std::string();
    server_ = configured_ ? settings.server : std::wstring();
    owner_ = settings.owner;
    port_ = configured_ ? settings.port : 0;
    caFile_ = settings.caFile;
    connectTimeoutMs_ = settings.connectTimeoutMs;
    totalTimeoutMs_ = settings.totalTimeoutMs;
    maxReplyBytes_ = settings.maxReplyBytes;
    return configured_;
}

std::string DataService::ConfigurationProblem() const {
    std::lock_guard guard(lock_);
    return problem_;
}

std::string DataService::NewNonce() {
    // Rejection sampling keeps every character equally likely: 248 = 4 × 62.
    std::string nonce;
    unsigned char pool[64];
    while (nonce.size() < 10) {
        // getrandom may fill fewer than 64 bytes, so the loop draws again until ten characters are
        // kept. It retries after an interrupting signal and throws on any other error.
        ssize_t n = getrandom(pool, sizeof pool, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random source");
        }
        for (ssize_t i = 0; i < n && nonce.size() < 10; ++i)
            if (pool[i] < 248) nonce += kNonceAlphabet[pool[i] % 62];
    }
    return nonce;
}

bool DataService::BuildSignedPath(const char* method, const std::string& body, std::wstring& path) {
    std::string secret;
    std::string token;
    {
        std::lock_guard guard(lock_);
        // Secret and token are copied under the lock, and hashing and formatting then work on the
        // copies.
        secret = secret_;
        token = accessToken_;
    }
    const std::string timestamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    const std::string nonce = NewNonce();
    // The signed text is the secret, then each key name followed by its value in the order
    // access_token, method, nonce, timestamp, then the body, then the secret again. The secret
    // enters only the digest, not the path.
    const std::string signed_ = secret + "access_token" + token + "method" + method + "nonce" + nonce + "timestamp" +
                                timestamp + body + secret;
    Md5 md5;
    md5.Update(signed_.data(), unsigned(signed_.size()));
    const std::string signature = md5.HexDigest();
    // Token and method go in unescaped: Configure admits only unreserved token characters, and the
    // method names passed here are fixed literals.
    const std::string text = std::string("/Service.ashx") + "?access_token=" + token + "&method=" + method +
                             "&nonce=" + nonce + "&timestamp=" + timestamp + "&signature=" + signature;
    path = Utf8ToWide(text);
    // Always true.
    return true;
}

int DataService::Fail(int code, const wchar_t* text) {
    std::lock_guard guard(lock_);
    // Only failures set the text, so after a success LastError still shows the previous failure.
    lastError_ = text;
    return code;
}

int DataService::HttpPost(const wchar_t* path, const wchar_t* headers, const void* body, int length,
                          std::vector<char>& reply) {
    net::HttpsRequest request;
    {
        std::lock_guard guard(lock_);
        // Unconfigured, the host stays empty and the request fails at the connection step.
        if (configured_) {
            request.host = WideToUtf8(server_);
            request.port = port_;
        }
        request.caFile = caFile_;
        request.connectTimeoutMs = connectTimeoutMs_;
        request.totalTimeoutMs = totalTimeoutMs_;
        request.maxReplyBytes = maxReplyBytes_;
    }
    // An unconfigured client fails here, before any network activity.
    if (request.host.empty()) return Fail(kPostConnectFailed, L"HttpPost失败：InternetConnect失败！");
    request.path = Utf8Of(path);
    // The path must start with '/' and hold no blank, CR, LF or '#', so it cannot split the
    // request line or carry a fragment.
    if (request.path.empty() || request.path.front() != '/' ||
        request.path.find_first_of(" \r\n#") != std::string::npos)
        return Fail(kPostRequestFailed, L"HttpPost失败：HttpOpenRequest失败！");
    const std::string headerText = Utf8Of(headers);
    // headers is a single header line, so a CR or LF in it is refused.
    if (headerText.find_first_of("\r\n") != std::string::npos)
        return Fail(kPostHeadersFailed, L"HttpPost失败：HttpAddRequestHeaders失败！");
    // A negative length, or a positive one without a body, is refused before anything is sent.
    if (length < 0 || (length > 0 && body == nullptr))
        return Fail(kPostSendFailed, L"HttpPost失败：发送数据失败！");
    if (!headerText.empty()) request.headers.push_back(headerText);
    // Content-Length is always sent, 0 for an empty body.
    request.headers.push_back("Content-Length: " + std::to_string(length));
    if (length > 0) request.body.assign(static_cast<const char*>(body), static_cast<const char*>(body) + length);

    net::HttpsReply answer = net::HttpsPost(request);
    // TooLarge and NoStatus share the status code with a reply other than 200. Setup and send
    // failures each have their own code, and the tests show connection and certificate failures
    // arriving as send failures.
    switch (answer.outcome) {
    case net::HttpsOutcome::SetupFailed:
        return Fail(kPostOpenFailed, L"HttpPost失败：InternetOpen失败！");
    case net::HttpsOutcome::SendFailed:
        return Fail(kPostSendFailed, L"HttpPost失败：发送数据失败！");
    case net::HttpsOutcome::TooLarge:
    case net::HttpsOutcome::NoStatus:
        return Fail(kPostStatusFailed, L"HttpPost失败：请求出错！");
    case net::HttpsOutcome::Done:
        break;
    }
    if (answer.status != 200) return Fail(kPostStatusFailed, L"HttpPost失败：请求出错！");
    // reply is appended to, not replaced, and only here, so every failure leaves it as it was.
    reply.insert(reply.end(), answer.body.begin(), answer.body.end());
    return 0;
}

int DataService::PostForm(const char* method, const std::string& body, std::vector<char>& reply) {
    std::wstring path;
    // The body signed is the same string that is posted, so the signature covers exactly the bytes
    // sent.
    BuildSignedPath(method, body, path);
    return HttpPost(path.c_str(), kFormContentType, body.data(), int(body.size()), reply);
}

// Posts an empty body, signed as such.
int DataService::GetPrinters(std::vector<char>& reply) { return PostForm("GetPrinters", std::string(), reply); }

int DataService::GetClasses(std::vector<char>& reply) {
    std::wstring owner;
    {
        std::lock_guard guard(lock_);
        // The owner is copied under the lock, like every setting read outside Configure.
        owner = owner_;
    }
    // For example, owner "主 x" gives "FType=1&FOwner=%E4%B8%BB%20x".
    const std::wstring body = std::wstring(L"FType=1&") + FormField(L"FOwner", owner.c_str());
    return PostForm("GetClasses", WideToUtf8(body), reply);
}

int DataService::AddPrinter(const wchar_t* model, const wchar_t* category, const wchar_t* dpi,
                            const wchar_t* language, const wchar_t* interfaceText, const wchar_t* price,
                            const wchar_t* detail, std::vector<char>& reply) {
    // Seven fields in a fixed order joined by '&'; a null or empty value leaves only "key=".
    const std::wstring body = FormField(L"FModel", model) + L"&" + FormField(L"FClass", category) + L"&" +
                              FormField(L"FDPI", dpi) + L"&" + FormField(L"FLanguage", language) + L"&" +
                              FormField(L"FInterface", interfaceText) + L"&" + FormField(L"FPrice", price) + L"&" +
                              FormField(L"FDetail", detail);
    return PostForm("AddPrinter", WideToUtf8(body), reply);
}

std::wstring DataService::LastError() const {
    std::lock_guard guard(lock_);
    // Returns a copy taken under the lock.
    return lastError_;
}

} // namespace korvex
