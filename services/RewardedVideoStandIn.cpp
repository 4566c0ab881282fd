/*
 * Plays at most one ad at a time and passes each step to the registered listeners. Initialize
 * opens the way, SetReady fills the set of placements, Show takes one of them as the playing ad
 * and Finish frees the screen. Each step is recorded before its listeners hear of it, so the
 * record keeps the order of events even when a listener starts something new.
 */
#include "services/RewardedVideoStandIn.h"

#include <algorithm>

#include "platform/core/EnumSetting.h"
#include "services/ServiceRecords.h"

namespace quendar {
namespace {

using ShowResult = RewardedVideoStandIn::ShowResult;

const platform::EnumNames<ShowResult> kResultNames = {
    {ShowResult::Failed, "failed"},
    {ShowResult::Skipped, "skipped"},
    {ShowResult::Finished, "finished"},
};

}  // namespace

RewardedVideoStandIn& RewardedVideoStandIn::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<RewardedVideoStandIn>();
}

const char* RewardedVideoStandIn::ResultName(ShowResult result) { return platform::EnumName(result, kResultNames); }

void RewardedVideoStandIn::Initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    Record({{"initialize", {{"gameId", gameId}, {"testMode", testMode}}}});
}

bool RewardedVideoStandIn::IsReady(const std::string& placementId) const {
    return initialized_ && ready_.count(placementId) != 0;
}

// The request is recorded even when refused. A start does not use up the readiness: the placement
// stays ready until SetReady takes it away.
void RewardedVideoStandIn::Show(const std::string& placementId) {
    Record({{"show", placementId}});
    if (!playing_.empty()) return Refuse(placementId, "an ad plays already");
    if (!IsReady(placementId)) return Refuse(placementId, "no ad is ready for placement \"" + placementId + "\"");
    playing_ = placementId;
    Record({{"start", placementId}});
    Tell([&](Listener& l) { l.OnAdStart(placementId); });
}

void RewardedVideoStandIn::Refuse(const std::string& placementId, const std::string& message) {
    Record({{"error", message}});
    Tell([&](Listener& l) { l.OnAdError(message); });
    Record({{"finish", placementId}, {"result", ResultName(ShowResult::Failed)}});
    Tell([&](Listener& l) { l.OnAdFinish(placementId, ShowResult::Failed); });
}

void RewardedVideoStandIn::AddListener(Listener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void RewardedVideoStandIn::RemoveListener(Listener* listener) { std::erase(listeners_, listener); }

void RewardedVideoStandIn::SetReady(const std::string& placementId, bool ready) {
    if (!ready) {
        ready_.erase(placementId);
        return;
    }
    // Readiness given before Initialize is not kept and must be given again afterwards. A
    // placement already in the set is not announced twice.
    if (!initialized_ || !ready_.insert(placementId).second) return;
    Record({{"ready", placementId}});
    Tell([&](Listener& l) { l.OnAdReady(placementId); });
}

void RewardedVideoStandIn::Finish(ShowResult result) {
    if (playing_.empty()) return;
    // Moved to a local and cleared before the notice, so a listener can show the next ad from
    // OnAdFinish while the name it was given stays valid.
    const std::string placementId = std::move(playing_);
    playing_.clear();
    Record({{"finish", placementId}, {"result", ResultName(result)}});
    Tell([&](Listener& l) { l.OnAdFinish(placementId, result); });
}

template <class Notice>
void RewardedVideoStandIn::Tell(Notice notice) {
    // A listener may remove itself (or another) while it hears a notice.
    const std::vector<Listener*> told = listeners_;
    // The second look-up skips a listener removed during the round: if A removes B, B is not
    // called. One added during the round first hears the next notice.
    for (Listener* listener : told)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) notice(*listener);
}

void RewardedVideoStandIn::Record(nlohmann::ordered_json line) {
    ServiceRecords::Of(engine_).Add(ServiceRecords::File::Ads, std::move(line));
}

}  // namespace quendar
