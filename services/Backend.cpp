/*
 * Posts a JSON body on a worker thread while a routine on the caller's side polls for the result
 * once a frame. Failures to start or to run the request become an HttpResult without a response,
 * so Post has one path to its log line.
 */
#include "services/Backend.h"

#include <chrono>
#include <future>
#include <system_error>

#include "platform/core/Log.h"

namespace quendar {

using platform::HttpResult;
using platform::Log;

namespace {

// Runs the request on its own thread, so a slow server never stalls a frame.
std::future<HttpResult> SendInBackground(Backend::Transport send, std::string url, std::string body) {
    try {
        return std::async(std::launch::async, [send = std::move(send), url = std::move(url), body = std::move(body)] {
            // Caught inside the task, since the future would otherwise rethrow it from reply.get()
            // in Post.
            try {
                return send(url, body);
            } catch (const std::exception& e) {
                return HttpResult{std::nullopt, std::string("the request failed: ") + e.what()};
            }
        });
    } catch (const std::system_error& e) {
        // An already fulfilled future, so Post's first check finds it ready and logs the reason
        // like any other failure.
        std::promise<HttpResult> failed;
        failed.set_value(HttpResult{std::nullopt, std::string("cannot start the request: ") + e.what()});
        return failed.get_future();
    }
}

bool IsReady(const std::future<HttpResult>& reply) {
    // A zero wait only polls. It relies on launch::async above: a deferred task would never report
    // ready.
    return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

Backend& Backend::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<Backend>(); }

std::string Backend::UrlFor(const std::string& path) const { return host.empty() ? "" : "https://" + host + path; }

platform::Routine Backend::Post(std::string url, std::string bodyJson) {
    Transport send = transport;
    if (!send) send = [client = platform::HttpClient(http)](const std::string& to, const std::string& body) {
        return client.Post(to, body);
    };
    Log::Info("Send the web request");
    std::future<HttpResult> reply = SendInBackground(std::move(send), std::move(url), std::move(bodyJson));
    // The lambda may hold reply by reference because reply lives in the coroutine's frame across
    // the suspensions.
    co_await platform::WaitUntil{[&reply] { return IsReady(reply); }};
    const HttpResult result = reply.get();
    const long status = result.response ? result.response->status : 0;
    const std::string line = "Status Code: " + std::to_string(status);
    // One line either way; the reason leaves the address out, since its query may carry a secret.
    if (!result.response)
        Log::Warning(line + " (no answer: " + result.error + ")");
    else if (status < 200 || status > 299)
        Log::Warning(line + " (refused)");
    else
        Log::Info(line);
}

}  // namespace quendar
