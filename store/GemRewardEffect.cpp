/*
 * Turns a gem reward into a stream of flying pictures and raises the shown count by an equal share
 * at each landing. Fly makes the effect from its template and hands it to Init, which fixes the
 * number of gems, the share and the landing point. From then on Update launches at most one gem a
 * frame, moves those in gems_, and destroys the effect once as many have landed as Init fixed.
 */
#include "store/GemRewardEffect.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"
#include "store/Shop.h"
#include "store/ShopPresenter.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;

bool GemRewardEffect::Fly(platform::Engine& engine, int startGems, int endGems, const GameObject* origin) {
    GameObject* object = engine.Instantiate(kTemplate);
    auto* effect = object ? object->GetComponent<GemRewardEffect>() : nullptr;
    if (!effect) {
        platform::Log::Error(std::string("GemRewardEffect: the template \"") + kTemplate + "\" has no GemRewardEffect");
        if (object) engine.Destroy(object);
        return false;
    }
    // Init has to run before the first Update: with gemsAvatarsToCollect_ still at 0, Update would
    // take the flight as finished and destroy the object.
    effect->Init(startGems, endGems, origin);
    return true;
}

// At 30 gems per second a gain of 99 flies as 99 gems, while a gain of 100 gives 100 / 24000 * 14
// + 1 = 1.058 seconds, or 31.75 launches, rounded up to 32.
int GemRewardEffect::GemsToFly(int gained, float gemsPerSecond) {
    if (gained <= 0) return 0;
    if (gained < kFewGems) return gained;
    // In single precision, in this order, as the launch rate and the rain's length are set.
    const float seconds = static_cast<float>(gained) / kGemsForLongestRain * kLongestRainSeconds + 1;
    return static_cast<int>(std::ceil(seconds / (1 / gemsPerSecond)));
}

void GemRewardEffect::VisitSettings(platform::SettingsVisitor& s) { s("gemsPerSecond", gemsPerSecond); }

void GemRewardEffect::Init(int startGems, int endGems, const GameObject* origin) {
    endGems_ = endGems;
    gemTemplate_ = gameObject().FindDescendant(kGemTemplate);
    if (gemTemplate_) gemTemplate_->SetActive(false);
    centre_ = RewardFlight::CentreOf(gameObject());
    hasOrigin_ = origin != nullptr;
    if (origin) gemsOrigin_ = RewardFlight::PointIn(gameObject(), origin, centre_);
    gemsAvatarsArrived_ = 0;
    if (GameObject* text = engine().FindWithTag(kGainedTextTag)) gemsGainedText_ = text->GetComponent<platform::UiText>();
    if (GameObject* pad = engine().FindWithTag(kLandingPadTag))
        gemsLandingPad_ = RewardFlight::PointIn(gameObject(), pad, centre_);
    const int gained = endGems - startGems;
    const int n = GemsToFly(gained, gemsPerSecond);
    gemsAvatarsToCreate_ = gemsAvatarsToCollect_ = n;
    // The share may be a fraction: 100 gems on 32 pictures carry 3.125 each. With n at 0 the
    // division is skipped, and the first Update ends the effect.
    if (n > 0) gemIncrementPerGem_ = static_cast<double>(gained) / n;
    SoundManager::PlaySoundUserInterface(engine(), "GemsCreate", 1);
}

void GemRewardEffect::Update() {
    const double now = engine().clock().UnscaledTime();
    // lastGemCreated_ starts far in the past, so the first gem goes at once. Frames longer than
    // the launch interval stretch the stream, as each launches one gem, but they drop none.
    if (gemsAvatarsToCreate_ > 0 && now - lastGemCreated_ > 1 / gemsPerSecond) {
        LaunchGem();
        --gemsAvatarsToCreate_;
        lastGemCreated_ = now;
    }
    const double dt = engine().clock().UnscaledDeltaTime();
    for (std::size_t i = 0; i < gems_.size();) {
        if (MoveGem(gems_[i], dt)) {
            engine().Destroy(gems_[i].object);
            // i stays put after an erase, because the next gem has moved into this place.
            gems_.erase(gems_.begin() + static_cast<std::ptrdiff_t>(i));
            GemArrived();
        } else {
            ++i;
        }
    }
    if (gemsAvatarsArrived_ > 0 && !soundPlayed_) {
        soundPlayed_ = true;
        SoundManager::PlaySoundUserInterface(engine(), "GemsDestroy", 1);
    }
    if (gemsAvatarsArrived_ < gemsAvatarsToCollect_) return;
    if (gemsGainedText_) gemsGainedText_->text = std::to_string(endGems_);
    engine().Destroy(&gameObject());
}

void GemRewardEffect::LaunchGem() {
    platform::Random& random = engine().random();
    FlyingGem gem;
    gem.object = engine().CreateObject("FlyingGem", &gameObject());
    auto* rect = gem.object->AddComponent<platform::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    const auto* shape = gemTemplate_ ? gemTemplate_->GetComponent<platform::RectTransform>() : nullptr;
    rect->sizeDelta = shape ? shape->sizeDelta : Vec2{36, 36};
    auto* image = gem.object->AddComponent<platform::UiImage>();
    if (const auto* picture = gemTemplate_ ? gemTemplate_->GetComponent<platform::UiImage>() : nullptr)
        image->icon = picture->icon;
    image->raycastTarget = false;
    Vec2 burst = RewardFlight::RandomDirection(random, 5);
    Vec2 start = centre_ + RewardFlight::RandomDirection(random, 4);
    if (hasOrigin_) {
        burst = RewardFlight::RandomDirection(random, 2);
        start = gemsOrigin_ + RewardFlight::RandomDirection(random, 1);
    }
    gem.flight.landing = gemsLandingPad_;
    gem.flight.Launch(random, start, burst);
    gem.object->SetActive(false);  // hidden until its delay has run
    Place(*gem.object, start);
    gems_.push_back(gem);
}

bool GemRewardEffect::MoveGem(FlyingGem& gem, double dt) {
    // A frame longer than kLongestFrame counts for neither the delay nor the flight, so the gem
    // waits instead of jumping ahead.
    if (dt > RewardFlight::kLongestFrame) return false;
    if (gem.delay > 0) {
        gem.delay -= dt;
        // The frame that ends the delay only shows the gem; its flight clock starts with the next
        // one.
        if (gem.delay <= 0) gem.object->SetActive(true);
        return false;
    }
    gem.flight.t += dt;
    Place(*gem.object, gem.flight.Position());
    if (!gem.flight.HasLanded()) return false;
    SoundManager::PlaySoundUserInterface(engine(), "GemDestroy", 1);
    return true;
}

void GemRewardEffect::Place(GameObject& gem, Vec2 at) const {
    if (auto* rect = gem.GetComponent<platform::RectTransform>()) rect->anchoredPosition = at;
}

void GemRewardEffect::GemArrived() {
    ++gemsAvatarsArrived_;
    // The presenter's count and the shop's own counter are separate numbers, so both take the
    // share.
    ShopPresenter::Of(engine()).IncrementGemsToDisplay(gemIncrementPerGem_);
    if (Shop* shop = Shop::Instance(engine())) shop->gems += gemIncrementPerGem_;
}

}  // namespace quendar
