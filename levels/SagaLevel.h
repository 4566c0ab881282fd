#pragma once
// A mission battle. On DEFENCE and ATTACK levels a sun (or moon) sets over a
// fixed time: a defence is won by outlasting the enemy's spawn groups and army
// (with attackAtSunset the enemy holds back until sunset or until it is hurt),
// an attack is lost when the sun sets first. Both sides may get timed gold,
// and the player a one-time gift of items per mission and difficulty.
#include <string>
#include <vector>

#include "levels/GoldGift.h"
#include "levels/Level.h"
#include "levels/SunClock.h"
#include "store/Item.h"

namespace quendar {

class GameCamera;

class SagaLevel : public Level {
public:
    SagaLevel();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;

    std::string Objective() override;
    GAME_TYPE GetGameType() override;
    float FriendlyStatueOffset() override;
    void LoadBackground() override;
    void DestroyBackground() override;
    void UpdateFrame() override;
    void UpdateWinCondition() override;

    // The sunset panel's text for r seconds left before a DEFENCE level's sunset (or sunrise).
    static std::string CountdownText(float r, bool isMoonInsteadOfSun);

    bool isDesigningOfLevelFinalized = false;
    int upgradePoints = 0;
    bool hasEnemyUserControl = false;
    SunClock day;  // sun, timeForSunToSet, timeElapsed, sunSetPositionY, originalSunPosition
    float sunMoonScale = 1;
    bool attackAtSunset = false;
    bool hasBeenAgroed = false;
    bool isMoonInsteadOfSun = false;
    bool hasTriggeredEndCondition = false;
    float timeFirstTriggeredEndCondition = 0;
    float delayForGameEnd = 1.5f;
    std::vector<GoldGift> goldGifts;
    float friendlyStatueOffset = 0;
    std::string itemGiftMessage = "The enemy looks strong! These spells will help";
    std::vector<Item> itemsToGiftOnFirstPlay;
    float delayBeforeGifting = 4;
    bool hasGiftedItemsOnFirstPlay = false;
    platform::Weak<GameCamera> _camera;
    static constexpr float _rateOfSunsetNotificationFadeIn = 10;

protected:
    bool HasSun() const;
    // The camera view's right edge in the world; 0 without a camera.
    float ViewRightEdge() const;

private:
    void GiveItemsOnFirstPlay();
    platform::Routine GiveItemsAfterAWhile();
    void UpdateDefence();
    void UpdateAttack();
    // Shows the sunset panel and eases its alpha toward target.
    void EaseSunsetPanel(float target);
    void HideSunsetPanel();
    void UpdateDefenceWinCondition();
};

}  // namespace quendar
