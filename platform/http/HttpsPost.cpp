#include "platform/http/HttpsPost.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace net {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::vector<char> bytes;
    size_t limit = 0;
    bool tooLarge = false;
};

size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t length = size * count;
    if (length > sink->limit - sink->bytes.size()) {
        sink->tooLarge = true;
        return 0; // aborts the transfer
    }
    sink->bytes.insert(sink->bytes.end(), data, data + length);
    return length;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

bool IsPlainHostName(const std::string& text) {
    if (text.empty() || text.size() > 253) return false;
    if (text.front() == '[') {
        if (text.back() != ']' || text.size() < 3) return false;
        for (size_t i = 1; i + 1 < text.size(); ++i) {
            char c = text[i];
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
        }
        return true;
    }
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

HttpsReply HttpsPost(const HttpsRequest& request) {
    HttpsReply reply;
    if (!IsPlainHostName(request.host) || request.path.empty() || request.path.front() != '/' ||
        request.path.find_first_of(" \r\n#") != std::string::npos) {
        reply.detail = "invalid host or path";
        return reply;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        reply.detail = "curl_easy_init failed";
        return reply;
    }
    CURL* c = curl.get();
    const std::string url = "https://" + request.host + ":" + std::to_string(request.port) + request.path;
    Sink sink;
    sink.limit = request.maxReplyBytes;

    curl_slist* raw = nullptr;
    for (const std::string& header : request.headers) raw = curl_slist_append(raw, header.c_str());
    // curl adds "Expect: 100-continue" to larger bodies; the services here answer at once.
    raw = curl_slist_append(raw, "Expect:");
    std::unique_ptr<curl_slist, ListDeleter> headers(raw);

    bool ok = curl_easy_setopt(c, CURLOPT_URL, url.c_str()) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxReplyBytes)) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_POST, 1L) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size())) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteReply) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink) == CURLE_OK &&
              curl_easy_setopt(c, CURLOPT_USERAGENT, "User-Agent") == CURLE_OK;
    if (ok && !request.caFile.empty()) ok = curl_easy_setopt(c, CURLOPT_CAINFO, request.caFile.c_str()) == CURLE_OK;
    if (!ok) {
        reply.detail = "curl_easy_setopt failed";
        return reply;
    }

    CURLcode result = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        reply.outcome = HttpsOutcome::TooLarge;
        reply.detail = "reply above the limit";
        return reply;
    }
    if (result != CURLE_OK) {
        reply.outcome = HttpsOutcome::SendFailed;
        reply.detail = curl_easy_strerror(result);
        return reply;
    }
    if (reply.status == 0) {
        reply.outcome = HttpsOutcome::NoStatus;
        return reply;
    }
    reply.outcome = HttpsOutcome::Done;
    if (reply.status == 200) reply.body = std::move(sink.bytes);
    return reply;
}

} // namespace net
