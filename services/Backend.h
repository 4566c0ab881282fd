#pragma once
// The game's one way to send a JSON body to its web endpoints. The host is a
// setting with none by default, so nothing is sent until one is set; only
// https:// addresses are sent (platform::HttpClient refuses the rest), and a
// request gives up after the timeout.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

namespace quendar {

class Backend final : public platform::EngineSystem {
public:
    explicit Backend(platform::Engine&) {}
    // The engine's web endpoints.
    static Backend& Of(platform::Engine& engine);

    // "https://" + host + path (path starts with "/"); empty while no host is set.
    std::string UrlFor(const std::string& path) const;

    // POSTs bodyJson (UTF-8, "application/json") to url and logs the response
    // code, 0 when no answer came. Start it on a component of the caller: it
    // resumes once a frame while the request runs off the main thread. Never
    // fails loudly and never retries. Should the caller go first, its end waits
    // for the running request, at most the timeout. (A member: clang 14 cannot
    // build a static coroutine under the fuzz tree's function sanitizer.)
    platform::Routine Post(std::string url, std::string bodyJson);

    std::string host;            // host[:port] of the web endpoints; empty: none
    platform::HttpOptions http;  // the timeout of one request
    // What sends one request (url, body): the platform's HTTPS client unless a
    // test puts a stand-in here. It runs off the main thread.
    using Sender = std::function<platform::HttpResult(const std::string& url, const std::string& body)>;
    Sender sender;
};

}  // namespace quendar
