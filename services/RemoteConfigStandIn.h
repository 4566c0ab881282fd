#pragma once
// The local stand-in for the remote configuration service. It holds the
// defaults the game hands it, the values a fetch brings and those activated;
// a key it holds no value for reads as its default. A fetch answers at the end
// of a frame with what the server holds (nothing, unless a test or the fuzzer
// gave it values); it fails when the server is unreachable or answers with
// anything but an object of keys. Records (ServiceRecords "remote-config.jsonl"):
// {"fetch": "succeeded"|"failed"} and {"activate": {the values now active}}.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace quendar {

class RemoteConfigStandIn final : public platform::EngineSystem {
public:
    explicit RemoteConfigStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static RemoteConfigStandIn& Of(platform::Engine& engine);

    // Replaces the defaults: an object of keys and values.
    void SetDefaults(nlohmann::ordered_json defaults);
    // Asks for fresh values; done hears, at the end of the frame, whether the fetch succeeded.
    void FetchAsync(std::function<void(bool succeeded)> done);
    // Ends a pending fetch.
    void AfterLateUpdate() override;
    // Makes the last fetched values the active ones (nothing after a failed fetch).
    void ActivateFetched();
    // The key's active value, else its default, else null.
    nlohmann::ordered_json Value(const std::string& key) const;

    // What the server answers, any JSON value: an object of keys and values for a good answer.
    nlohmann::ordered_json server = nlohmann::ordered_json::object();
    // False: no network, every fetch fails.
    bool reachable = true;

private:
    void Record(nlohmann::ordered_json line);

    platform::Engine& engine_;
    nlohmann::ordered_json defaults_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json fetched_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json active_ = nlohmann::ordered_json::object();
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace quendar
