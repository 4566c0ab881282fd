#pragma once
// Posts a body to an HTTPS address and hands back the reply. Addresses come
// from settings (no host is built in, so nothing is sent until one is set);
// any scheme but https is refused before a connection is tried, so nothing
// goes out in the clear. Calls block for at most the timeout and never throw.
#include <chrono>
#include <optional>
#include <string>

namespace platform {

struct HttpResponse {
    long status = 0;   // the server's status code (200, 404, ...)
    std::string body;  // the reply's body as sent
};

// A reply, or why there is none.
struct HttpResult {
    std::optional<HttpResponse> response;
    std::string error;  // empty when there is a response
};

struct HttpOptions {
    // The longest a whole call may take, connecting included.
    std::chrono::milliseconds timeout{10000};
};

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {}) : options_(options) {}

    // POSTs body with the given content type to url. The response for any status
    // the server sends; an error for a URL that is not https://, a bad URL, no
    // connection, a failed TLS check or the timeout.
    HttpResult Post(const std::string& url, const std::string& body,
                    const std::string& contentType = "application/json") const noexcept;

private:
    HttpResult Send(const std::string& url, const std::string& body, const std::string& contentType) const;

    HttpOptions options_;
};

}  // namespace platform
