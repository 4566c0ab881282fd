#pragma once
// Gems flying into the gem counter: a gem reward is split into a number of
// flying gems, each carrying an equal share of it; as each lands the shown gem
// count (and the open shop's counter) grows by its share, so after the last
// landing it has grown by exactly the reward. It runs on the unscaled clock,
// so it also plays over a paused game. The template is a canvas with one
// hidden "Gem" picture that every flying gem copies.
#include <vector>

#include "platform/core/Component.h"
#include "store/RewardFlight.h"

namespace platform {
class Engine;
class GameObject;
class UiText;
}  // namespace platform

namespace quendar {

class GemRewardEffect : public platform::Component {
public:
    static constexpr const char* kTemplate = "Effects/GemRewardEffect";
    static constexpr const char* kLandingPadTag = "gemsLandingPad";
    static constexpr const char* kGainedTextTag = "gemsGainedText";
    static constexpr const char* kGemTemplate = "Gem";
    static constexpr double kGemDelay = 0.4;          // seconds a launched gem waits, hidden
    static constexpr int kFewGems = 100;              // below this every gem flies by itself
    static constexpr float kGemsForLongestRain = 24000;
    static constexpr float kLongestRainSeconds = 14;  // extra seconds of launching for that many

    // Starts gems flying for the change from startGems to endGems, from origin
    // (nullptr: the middle of the screen); false, starting nothing, when the
    // template can't be made (logged).
    static bool Fly(platform::Engine& engine, int startGems, int endGems, const platform::GameObject* origin);
    // How many gems a gain flies as, at gemsPerSecond launches: the gain itself
    // below kFewGems, else enough for about a second plus up to 14 more; none
    // for a gain of 0 or less.
    static int GemsToFly(int gained, float gemsPerSecond);

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    // Prepares the flight of endGems - startGems from origin.
    void Init(int startGems, int endGems, const platform::GameObject* origin);

    int GemsToCreate() const { return gemsAvatarsToCreate_; }
    int GemsToCollect() const { return gemsAvatarsToCollect_; }
    int GemsArrived() const { return gemsAvatarsArrived_; }
    double GemIncrementPerGem() const { return gemIncrementPerGem_; }

    // Settings.
    float gemsPerSecond = 30;

private:
    struct FlyingGem {
        platform::GameObject* object = nullptr;
        RewardFlight flight;
        double delay = kGemDelay;
    };

    void LaunchGem();
    // Moves one gem for dt; true once it has landed.
    bool MoveGem(FlyingGem& gem, double dt);
    void GemArrived();
    void Place(platform::GameObject& gem, platform::Vec2 at) const;

    std::vector<FlyingGem> gems_;
    platform::GameObject* gemTemplate_ = nullptr;
    platform::UiText* gemsGainedText_ = nullptr;
    platform::Vec2 gemsLandingPad_, gemsOrigin_, centre_;
    bool hasOrigin_ = false;
    int endGems_ = 0;
    int gemsAvatarsToCreate_ = 0;
    int gemsAvatarsToCollect_ = 0;
    int gemsAvatarsArrived_ = 0;
    double gemIncrementPerGem_ = 1;
    double lastGemCreated_ = -1e9;
    bool soundPlayed_ = false;
};

}  // namespace quendar
