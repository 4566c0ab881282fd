/*
 * Runs a mission battle around a clock that starts with the battle. Each frame lets the base level
 * step, hands out item and gold gifts that are due, moves the clock on, and then gives stance
 * orders and updates the sunset panel according to the level type. The win test is a separate
 * entry point that reads the same clock and the two teams, so the clock settles both the orders
 * and, on ATTACK levels, the result. The controller, teams, camera and battle screen can each be
 * absent, and the steps that use them then do nothing or fall back to zero.
 */
#include "levels/SagaLevel.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/BattleInventory.h"
#include "battle/BattleScreen.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "progress/MissionsController.h"
#include "store/InventoryController.h"

namespace quendar {

using platform::Log;

namespace {

// Items pass through the settings as a list of names. The list is filled from the current items
// first, so writing needs nothing more. When reading, a value that is no list leaves items
// untouched, while a bad entry in a list is reported and dropped and the good ones around it are
// kept in order.
void VisitItems(platform::SettingsVisitor& s, const char* name, std::vector<Item>& items) {
    platform::json values = platform::json::array();
    for (Item item : items) values.push_back(std::string(ItemName(item)));
    s(name, values);
    if (s.mode() == platform::SettingsVisitor::Mode::Write) return;
    if (!values.is_array()) return s.Reject(name, "is not a list of items");
    items.clear();
    for (const platform::json& value : values) {
        const std::optional<Item> item = value.is_string() ? ItemFromName(value.get<std::string>()) : std::nullopt;
        if (item)
            items.push_back(*item);
        else
            s.Reject(name, "names no item: " + value.dump() + "; left out");
    }
}

// Whole numbers as the panel writes them: no grouping, no decimals, halves away from zero.
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::round(value))); }

}  // namespace

SagaLevel::SagaLevel() = default;

void SagaLevel::VisitSettings(platform::SettingsVisitor& s) {
    Level::VisitSettings(s);
    s("isDesigningOfLevelFinalized", isDesigningOfLevelFinalized);
    s("upgradePoints", upgradePoints);
    s("hasEnemyUserControl", hasEnemyUserControl);
    day.VisitSettings(s);
    s("sunMoonScale", sunMoonScale);
    s("attackAtSunset", attackAtSunset);
    s("isMoonInsteadOfSun", isMoonInsteadOfSun);
    s("delayForGameEnd", delayForGameEnd);
    s.Records("goldGifts", goldGifts);
    s("friendlyStatueOffset", friendlyStatueOffset);
    s("itemGiftMessage", itemGiftMessage);
    VisitItems(s, "itemsToGiftOnFirstPlay", itemsToGiftOnFirstPlay);
    s("delayBeforeGifting", delayBeforeGifting);
}

void SagaLevel::Start() {
    GameController* controller = GameController::Instance(engine());
    // Without a controller _camera stays empty, and ViewRightEdge then reports 0.
    if (controller) _camera = controller->gameCamera;
    // The battle music runs out at sunset rather than looping through the attack.
    if (attackAtSunset && controller && controller->music && controller->music->Source())
        controller->music->Source()->loop = false;
    // Setting the flag here makes GiveItemsOnFirstPlay return at once for the whole battle, either
    // because there is nothing to give or because the gift was recorded in an earlier play.
    if (itemsToGiftOnFirstPlay.empty() || MissionsController::Of(engine()).GetMissionGiftGiven())
        hasGiftedItemsOnFirstPlay = true;
}

std::string SagaLevel::Objective() {
    switch (levelType) {
        case LEVEL_TYPE::DEFENCE:
            if (isMoonInsteadOfSun) return attackAtSunset ? "Survive the Attack At Sunrise" : "Survive the Night";
            return attackAtSunset ? "Survive the Attack at Sunset" : "Survive until Sunset";
        case LEVEL_TYPE::ATTACK:
            return isMoonInsteadOfSun ? "Destroy The Enemy Statue Before Sunrise" : "Destroy The Enemy Statue Before Sunset";
        default: return "Destroy The Enemy Statue";
    }
}

Level::GAME_TYPE SagaLevel::GetGameType() { return GAME_TYPE::SAGA; }

float SagaLevel::FriendlyStatueOffset() { return friendlyStatueOffset; }

// Decides whether LoadBackground makes a sun. The clock itself runs on every level type, since the
// item gift is timed by it too.
bool SagaLevel::HasSun() const { return levelType == LEVEL_TYPE::DEFENCE || levelType == LEVEL_TYPE::ATTACK; }

void SagaLevel::LoadBackground() {
    Level::LoadBackground();
    if (!HasSun()) return;
    // Clears suns and moons already in the scene. This has to come before day.Make, which tags its
    // new object "Sun" and would otherwise have it destroyed here as well.
    for (const char* tag : {"Sun", "Moon"})
        for (platform::GameObject* object : engine().FindAllWithTag(tag)) engine().Destroy(object);
    day.Make(engine(), isMoonInsteadOfSun ? SunClock::kMoon : SunClock::kSun, sunMoonScale);
    Log::Info("Create background");
}

void SagaLevel::DestroyBackground() {
    Log::Info("Destory background");
    Level::DestroyBackground();
    SunClock::Destroy(engine());
}

void SagaLevel::UpdateFrame() {
    Level::UpdateFrame();
    // The gift check comes before day.Advance, so it sees the time as of the previous frame, while
    // the defence and attack steps below see the time including this frame.
    GiveItemsOnFirstPlay();
    GoldGift::GiveDue(*this, goldGifts);
    day.Advance(static_cast<float>(engine().clock().DeltaTime()));
    if (levelType == LEVEL_TYPE::DEFENCE)
        UpdateDefence();
    else if (levelType == LEVEL_TYPE::ATTACK)
        UpdateAttack();
}

void SagaLevel::GiveItemsOnFirstPlay() {
    // With the default delay of 4, nothing happens at a timeElapsed of exactly 4; the gift starts
    // on the first frame that finds it above 4.
    if (hasGiftedItemsOnFirstPlay || day.timeElapsed <= delayBeforeGifting || itemsToGiftOnFirstPlay.empty()) return;
    GameController* controller = GameController::Instance(engine());
    // Items that arrive over the end screens are a gift nobody sees: keep it for the next play.
    if (!controller || controller->HasEnded()) return;
    Log::Info("Give items");
    ShowTutorialMessage(itemGiftMessage, false);
    Invoke("DelayedHideMessage", 5);
    if (BattleInventory* inventory = BattleInventory::Instance(engine())) inventory->ShowInventory();
    StartCoroutine(GiveItemsAfterAWhile());
    // Set in the same frame that starts the coroutine, so the next frame cannot start a second
    // one. The items themselves follow half a second later.
    hasGiftedItemsOnFirstPlay = true;
    MissionsController::Of(engine()).SetMissionGiftGiven();
}

platform::Routine SagaLevel::GiveItemsAfterAWhile() {
    co_await platform::WaitForSecondsRealtime{0.5};
    for (Item item : itemsToGiftOnFirstPlay) InventoryController::Of(engine()).GiveItem(item, 1, true);
}

float SagaLevel::ViewRightEdge() const {
    const GameCamera* camera = _camera.Get();
    // The camera's x is the middle of the view: at x 10 with a width of 20, the right edge is 20.
    return camera ? camera->CameraX() + camera->ScreenWidth() / 2 : 0;
}

void SagaLevel::EaseSunsetPanel(float target) {
    BattleScreen* hud = BattleScreen::Instance(engine());
    if (!hud) return;
    hud->attackingAtSunsetPanelShown = true;
    // Moves alpha a share of the remaining way each frame. A frame of 0.02 s gives a step of 0.2,
    // so from 0 towards 1 alpha goes 0.2, then 0.36. The cap at 1 makes a frame longer than 0.1 s
    // land on the target instead of overshooting it.
    const float step = std::min(1.0f, static_cast<float>(engine().clock().DeltaTime()) * _rateOfSunsetNotificationFadeIn);
    hud->attackingAtSunsetAlpha += (target - hud->attackingAtSunsetAlpha) * step;
}

void SagaLevel::HideSunsetPanel() {
    if (BattleScreen* hud = BattleScreen::Instance(engine())) hud->attackingAtSunsetPanelShown = false;
}

// Above two minutes the count is rounded, so 150 s reads "3 minutes" and 145 s reads "2 minutes".
// Between one and two minutes it is floored, because 119 s would otherwise round to 2 in front of
// the singular "minute". Exactly 60 s reads "60 seconds".
std::string SagaLevel::CountdownText(float r, bool isMoonInsteadOfSun) {
    std::string text;
    if (r > 120)
        text = Whole(r / 60) + " minutes until ";
    else if (r > 60)
        text = std::to_string(static_cast<long long>(std::floor(r / 60))) + " minute until ";
    else
        text = Whole(r) + " seconds until ";
    return text + (isMoonInsteadOfSun ? "sunrise" : "sunset");
}

// Without attackAtSunset the enemy is ordered to attack every frame. With it, the enemy is held in
// defence until the sun has set, it has been provoked, or the attack has already begun.
void SagaLevel::UpdateDefence() {
    GameController* controller = GameController::Instance(engine());
    Team* enemy = controller ? controller->EnemyTeam() : nullptr;
    if (!enemy) return;
    if (!attackAtSunset) {
        enemy->Attack();
        return;
    }
    // A latch: nothing in this class clears it, so one provocation ends the waiting for the rest
    // of the battle.
    if (enemy->lastTeamAgroedTime > 0) hasBeenAgroed = true;
    // Once the attack has begun it goes on: a change of the enemy's stance by
    // anything else does not bring the countdown back.
    if (_hasStartedAttacking || day.HasSet() || hasBeenAgroed) {
        enemy->Attack();
        StartedAttackingOnAnAttackAtSunsetLevel();
        HideSunsetPanel();
        return;
    }
    enemy->Defend();
    // The countdown appears only while the enemy army's average position lies left of the view's
    // right edge. Out of view, the panel fades out and its text is left as it was.
    const bool inView = enemy->AverageMilitaryPositionX() < ViewRightEdge();
    EaseSunsetPanel(inView ? 1.0f : 0.0f);
    if (BattleScreen* hud = BattleScreen::Instance(engine()); hud && inView)
        hud->attackingAtSunsetText = CountdownText(day.TimeLeft(), isMoonInsteadOfSun);
}

void SagaLevel::UpdateAttack() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    // Tested before the countdown, so the panel is hidden outright at sunset rather than faded.
    if (day.HasSet() && attackAtSunset) {
        controller->FriendlyTeam()->Attack();
        HideSunsetPanel();
        return;
    }
    const float r = day.TimeLeft();
    const Combatant* statue = controller->EnemyTeam()->statue;
    // Counts down only the last 15 seconds, and only once the view comes within 10 units of the
    // enemy statue: with the statue at x 50, the right edge must be past 40. After sunset r is
    // negative, which ends the counting.
    const bool counting = statue && r >= 0 && r <= 15 && ViewRightEdge() > statue->transform().Position().x - 10;
    EaseSunsetPanel(counting ? 1.0f : 0.0f);
    if (BattleScreen* hud = BattleScreen::Instance(engine()); hud && counting)
        hud->attackingAtSunsetText = Whole(r) + " seconds remaining";
}

void SagaLevel::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    // The enemy's loss is tested before the sunset, so a battle won in the very frame the sun sets
    // still counts as a win.
    if (levelType == LEVEL_TYPE::ATTACK) {
        if (controller->EnemyTeam()->HasLost())
            controller->Win();
        else if (day.HasSet() || controller->FriendlyTeam()->HasLost())
            controller->Lose();
    } else if (levelType == LEVEL_TYPE::DEFENCE) {
        if (controller->FriendlyTeam()->HasLost()) controller->Lose();
        UpdateDefenceWinCondition();
    } else {
        Level::UpdateWinCondition();
    }
}

// Relies on UpdateWinCondition having checked that the controller and the enemy team exist; both
// are used here without a test.
void SagaLevel::UpdateDefenceWinCondition() {
    GameController* controller = GameController::Instance(engine());
    const Team& enemy = *controller->EnemyTeam();
    // With attackAtSunset the enemy's whole population must be gone; otherwise units outside the
    // military count do not hold up the win.
    const int left = attackAtSunset ? enemy.GetPopulation() : enemy.militaryPopulation;
    if (hasMoreSpawnGroupsToSpawn || left != 0) return;
    const float now = static_cast<float>(engine().clock().UnscaledTime());
    // Remembers only the first moment the field was clear. The time is unscaled, so game speed
    // does not stretch the wait: first clear at 100 with a delay of 1.5, the win comes once the
    // clock passes 101.5.
    if (!hasTriggeredEndCondition) {
        hasTriggeredEndCondition = true;
        timeFirstTriggeredEndCondition = now;
    }
    if (now - timeFirstTriggeredEndCondition > delayForGameEnd) controller->Win();
}

}  // namespace quendar
