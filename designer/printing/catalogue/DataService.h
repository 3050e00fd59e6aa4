#pragma once
// The client of the printer-catalogue web service: signed POST requests on
// "/Service.ashx" over HTTPS. Server, port, owner, access token, the secret's file, the
// certificates to trust and the time-outs are settings; the secret is read from a file
// that only its owner may read and never appears in a URL, a log or an error text.
// One process-wide client; its calls and its last-error text are safe across threads.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace korvex {

struct DataServiceSettings {
    std::wstring server;
    uint16_t port = 443;
    std::wstring owner;
    std::string accessToken;
    std::filesystem::path secretFile;
    std::string caFile;            // empty: the system's certificates
    long connectTimeoutMs = 10000; // "ConnectTimeout", seconds in the settings file
    long totalTimeoutMs = 30000;   // "TotalTimeout"
    size_t maxReplyBytes = 16u << 20;
};

// The section "CatalogueService" of a settings file: Server, Port, Owner, AccessToken,
// SecretFile, CaFile, ConnectTimeout and TotalTimeout.
DataServiceSettings ReadDataServiceSettings(const std::filesystem::path& settingsFile);

// Result codes of HttpPost.
enum : int {
    kPostOpenFailed = -501,
    kPostConnectFailed = -502,
    kPostRequestFailed = -503,
    kPostHeadersFailed = -504,
    kPostLengthHeaderFailed = -505,
    kPostSendFailed = -506,
    kPostStatusFailed = -507,
};

class DataService {
public:
    virtual ~DataService() = default;

    // The client, made on first use from the program's settings file.
    static DataService* GetInstance();

    // Takes new settings. A token that a URL would have to escape, a host that is not a
    // plain name, or a secret file that others may read or that cannot be read leaves the
    // client unconfigured: every request then fails at the connection step.
    bool Configure(const DataServiceSettings& settings);
    // Why the last Configure refused (a description without the secret).
    std::string ConfigurationProblem() const;

    // "/Service.ashx?access_token=…&method=…&nonce=…&timestamp=…&signature=…".
    bool BuildSignedPath(const char* method, const std::string& body, std::wstring& path);

    // 0 with the reply appended, or one of the codes above with the last-error text set.
    int HttpPost(const wchar_t* path, const wchar_t* headers, const void* body, int length, std::vector<char>& reply);

    int GetPrinters(std::vector<char>& reply);
    int GetClasses(std::vector<char>& reply);
    int AddPrinter(const wchar_t* model, const wchar_t* category, const wchar_t* dpi, const wchar_t* language,
                   const wchar_t* interfaceText, const wchar_t* price, const wchar_t* detail,
                   std::vector<char>& reply);

    std::wstring LastError() const;

    // The 62 characters a nonce is drawn from, in order.
    static const char kNonceAlphabet[];
    // Ten characters of the alphabet from the system's random source.
    static std::string NewNonce();

private:
    int Fail(int code, const wchar_t* text);
    int PostForm(const char* method, const std::string& body, std::vector<char>& reply);

    mutable std::mutex lock_;
    bool configured_ = false;
    std::string problem_;
    std::string secret_;
    std::string accessToken_;
    std::wstring lastError_;
    std::wstring server_;
    std::wstring owner_;
    uint16_t port_ = 0;
    std::string caFile_;
    long connectTimeoutMs_ = 10000;
    long totalTimeoutMs_ = 30000;
    size_t maxReplyBytes_ = 16u << 20;
};

} // namespace korvex
