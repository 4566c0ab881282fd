#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct HeadersDeleter {
    void operator()(curl_slist* headers) const { curl_slist_free_all(headers); }
};

// No exception may cross libcurl's C frames: a body too big to keep ends the transfer instead.
size_t AppendBody(char* data, size_t size, size_t count, void* body) noexcept {
    try {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    } catch (...) {
        return 0;
    }
}

// Empty when url is a well-formed https:// URL, else why it is refused.
// Messages leave the URL out: its query or user part may carry a secret.
std::string RefuseUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return "out of memory";
    if (CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0); code != CURLUE_OK) {
        return std::string("bad URL: ") + curl_url_strerror(code);
    }
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "bad URL: no scheme";
    const bool https = std::string(scheme) == "https";
    curl_free(scheme);
    return https ? "" : "refused: only https:// addresses are allowed";
}

}  // namespace

HttpResult HttpClient::Post(const std::string& url, const std::string& body,
                            const std::string& contentType) const noexcept {
    try {
        return Send(url, body, contentType);
    } catch (const std::exception& e) {
        return HttpResult{std::nullopt, std::string("HTTP POST failed: ") + e.what()};
    } catch (...) {
        return HttpResult{std::nullopt, "HTTP POST failed"};
    }
}

HttpResult HttpClient::Send(const std::string& url, const std::string& body, const std::string& contentType) const {
    if (std::string refused = RefuseUrl(url); !refused.empty()) return HttpResult{std::nullopt, refused};
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) return HttpResult{std::nullopt, "HTTP POST failed: cannot start libcurl"};
    std::unique_ptr<curl_slist, HeadersDeleter> headers(
        curl_slist_append(nullptr, ("Content-Type: " + contentType).c_str()));
    std::string reply;
    char detail[CURL_ERROR_SIZE] = {};
    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Belt and braces with RefuseUrl: libcurl itself will speak nothing but HTTPS, redirects included.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.timeout.count()));
    // Timeouts by signal would touch the whole process; this keeps them in the call.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detail);
    if (CURLcode code = curl_easy_perform(h); code != CURLE_OK) {
        std::string why = detail[0] != '\0' ? detail : curl_easy_strerror(code);
        return HttpResult{std::nullopt, "HTTP POST failed: " + why};
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    return HttpResult{HttpResponse{status, std::move(reply)}, ""};
}

}  // namespace platform
