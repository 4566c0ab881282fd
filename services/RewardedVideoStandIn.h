#pragma once
// The local stand-in for the ad network's rewarded videos. It starts at once,
// has no ad ready for any placement until a
// test says so, and plays an ad until a test finishes it with a result; every
// registered listener hears each placement's readiness, errors, start and
// finish. Records (ServiceRecords "ads.jsonl"): {"initialize"}, {"ready"},
// {"show"}, {"start"}, {"finish", "result"} and {"error"}.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"

namespace quendar {

class RewardedVideoStandIn final : public platform::EngineSystem {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    // Hears the network's notices, whatever placement they concern.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnAdReady(const std::string& placementId) {}
        virtual void OnAdError(const std::string& message) {}
        virtual void OnAdStart(const std::string& placementId) {}
        virtual void OnAdFinish(const std::string& placementId, ShowResult result) {}
    };

    explicit RewardedVideoStandIn(platform::Engine& engine) : engine_(engine) {}
    // The engine's stand-in.
    static RewardedVideoStandIn& Of(platform::Engine& engine);
    // "failed", "skipped" or "finished".
    static const char* ResultName(ShowResult result);

    // Starts the network for the game id (only on a supported device).
    void Initialize(const std::string& gameId, bool testMode);
    // Whether the network has started and has an ad ready for the placement.
    bool IsReady(const std::string& placementId) const;
    // Plays the placement's ad when it is ready and none plays; otherwise an error and a failed finish.
    void Show(const std::string& placementId);

    // The listener hears every notice until it is removed; it must be removed before it goes.
    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // The network has (or no longer has) an ad for the placement; a new ad is announced.
    void SetReady(const std::string& placementId, bool ready);
    // Ends the ad that plays with the result; nothing when none plays.
    void Finish(ShowResult result);
    // The placement whose ad plays; empty when none does.
    const std::string& Playing() const { return playing_; }

    // Whether the network runs on this device.
    bool supported = true;

private:
    template <class Notice>
    void Tell(Notice notice);
    // Tells the error, then the placement's failed finish.
    void Refuse(const std::string& placementId, const std::string& message);
    void Record(nlohmann::ordered_json line);

    platform::Engine& engine_;
    bool initialized_ = false;
    std::set<std::string> ready_;
    std::string playing_;
    std::vector<Listener*> listeners_;
};

}  // namespace quendar
