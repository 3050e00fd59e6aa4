#pragma once
// One HTTPS POST over libcurl: the peer's certificate and host name are always checked,
// only https is spoken (no redirect, no other scheme), connect and total time-outs apply,
// and a reply larger than the limit is refused before it is held, whether its length is
// announced or it streams.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

struct HttpsRequest {
    std::string host; // a host name or address, nothing else
    uint16_t port = 443;
    std::string path; // begins with "/"
    std::vector<std::string> headers;
    std::vector<char> body;
    std::string caFile; // the certificates to trust; empty: the system's store
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxReplyBytes = 16u << 20;
};

enum class HttpsOutcome {
    Done,        // a status was received; body holds the reply of a 200
    SetupFailed, // the library could not start the request
    SendFailed,  // no connection, a refused certificate, a time-out, a broken reply
    TooLarge,    // the reply passed the limit
    NoStatus,    // the exchange ended without a status
};

struct HttpsReply {
    HttpsOutcome outcome = HttpsOutcome::SetupFailed;
    long status = 0;
    std::vector<char> body; // only for status 200
    std::string detail;     // the library's description of a failure, for logs and tests
};

HttpsReply HttpsPost(const HttpsRequest& request);

// Whether text can stand as the host of a URL unchanged: letters, digits, '-', '.' and a
// bracketed IPv6 address; nothing that would change where the request goes.
bool IsPlainHostName(const std::string& text);

} // namespace net
