/*
 * Runs a scripted lesson as a state machine whose state is a pointer to a member function.
 * UpdateFrame calls the current step each frame until the step moves on, mostly through
 * Transition; Ambush has no successor and runs until the battle ends. The steps share the HUD's
 * locks, the clock's time scale and pauseSpawnGroups, so what one step changes, a later one often
 * has to put back. hustlesToSubtract follows the free hustle from Begin until it is cast or the
 * level is destroyed.
 */
#include "levels/AmbushLevel.h"

#include <utility>

#include "battle/BattleInventory.h"
#include "battle/BattleRegistry.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/ScreenEdge.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "store/InventoryController.h"
#include "units/Unit.h"

namespace quendar {

using platform::Log;

namespace {

// Gold from which the stockpile tip asks the player to spend it.
constexpr int kStockpileGold = 651;
// What a skip gives in place of the lesson's hustle.
constexpr int kSkipGold = 400;
constexpr float kStockpileTipSeconds = 4;

// A member function pointer carries no name, so each step is paired with one here. A new step
// needs its own row, or StateName answers with an empty string.
const std::pair<AmbushLevel::State, const char*> kStateNames[] = {
    {&AmbushLevel::Begin, "Begin"},
    {&AmbushLevel::LetsGatherSomeResources, "LetsGatherSomeResources"},
    {&AmbushLevel::WhatIsTheInventory, "WhatIsTheInventory"},
    {&AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost, "CastMinerHustleToGiveYourWorkersATemproraryBoost"},
    {&AmbushLevel::OhNoTheAmbushIsStarting, "OhNoTheAmbushIsStarting"},
    {&AmbushLevel::GarrisonYourTroops, "GarrisonYourTroops"},
    {&AmbushLevel::WaitForArchersToKillTheOpponents, "WaitForArchersToKillTheOpponents"},
    {&AmbushLevel::EnterAmbush, "EnterAmbush"},
    {&AmbushLevel::Ambush, "Ambush"},
};

}  // namespace

AmbushLevel::AmbushLevel() = default;

void AmbushLevel::VisitSettings(platform::SettingsVisitor& s) {
    Level::VisitSettings(s);
    day.VisitSettings(s);
    s("beginingAudioLoop", beginingAudioLoop);
}

void AmbushLevel::Start() {
    // Only chosen here: Begin runs in the first UpdateFrame that finds both teams.
    state = &AmbushLevel::Begin;
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->music) controller->music->PlayAudioClip(beginingAudioLoop);
    LessonHud::ReportStep(engine(), "tutorial_start_ambush");
}

void AmbushLevel::OnDestroy() {
    // The free hustle the player never used is taken back; nothing changes when none is left.
    if (hustlesToSubtract == 1) InventoryController::Of(engine()).ConsumeItem(Item::MINER_GOLD_RUSH);
    Level::OnDestroy();
}

void AmbushLevel::LoadBackground() {
    Level::LoadBackground();
    day.Make(engine(), SunClock::kSun);
}

void AmbushLevel::DestroyBackground() {
    Level::DestroyBackground();
    SunClock::Destroy(engine());
}

void AmbushLevel::UpdateFrame() {
    Level::UpdateFrame();
    GameController* controller = GameController::Instance(engine());
    // The steps reach the teams through Friendly and Enemy, which check nothing, so this test has
    // to come before the call.
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam() || !state) return;
    (this->*state)();
    // Any hustle the player casts uses up the free one, skipped lesson or not, so a bought one is never taken back.
    if (hustlesToSubtract == 1 && Friendly().IsSpellActive(Item::MINER_GOLD_RUSH))
        hustlesToSubtract = 0;
    // Added after the step has run, so a step entered through Transition already finds one frame's
    // time on its clock when it first runs.
    timeInState += static_cast<float>(engine().clock().DeltaTime());
}

void AmbushLevel::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam()) return;
    const Combatant* statue = controller->FriendlyTeam()->statue;
    // The statue is asked first: if it falls in the frame in which the sun sets, the battle is
    // lost. Among the steps only Ambush advances the sun.
    if (statue && statue->IsDead())
        controller->Lose();
    else if (day.HasSet())
        controller->Win();
}

std::string AmbushLevel::StateName() const {
    for (const auto& [step, name] : kStateNames)
        if (step == state) return name;
    return "";
}

// ---- Step machinery ----

void AmbushLevel::Transition(State next, const std::string& detail) {
    timeInState = 0;
    state = next;
    if (!detail.empty()) LessonHud::ReportStep(engine(), detail);
}

// Needs a live controller with a friendly team; UpdateFrame checks this for the steps, and
// SkipTutorial checks for itself.
Team& AmbushLevel::Friendly() { return *GameController::Instance(engine())->FriendlyTeam(); }

Team& AmbushLevel::Enemy() { return *GameController::Instance(engine())->EnemyTeam(); }

void AmbushLevel::LeftmostView() {
    GameController* controller = GameController::Instance(engine());
    const GameCamera* camera = controller->gameCamera.Get();
    const platform::GameObject* edge = controller->screenEdgeLeft.Get();
    const ScreenEdge* box = edge ? edge->GetComponent<ScreenEdge>() : nullptr;
    // Puts the view's left border on the inner side of the edge. With that side at -20 and a view
    // 16 wide, the camera goes to -20 + 8 = -12.
    if (camera && box) FixCameraToPosition(engine(), box->WorldBounds().Max().x + camera->ScreenWidth() / 2, 0.1f);
}

void AmbushLevel::RightmostView() {
    GameController* controller = GameController::Instance(engine());
    const GameCamera* camera = controller->gameCamera.Get();
    const platform::GameObject* edge = controller->screenEdgeRight.Get();
    const ScreenEdge* box = edge ? edge->GetComponent<ScreenEdge>() : nullptr;
    // The mirror image of LeftmostView: an inner side at 20 and a view 16 wide give 20 - 8 = 12.
    if (camera && box) FixCameraToPosition(engine(), box->WorldBounds().Min().x - camera->ScreenWidth() / 2, 0.1f);
}

BattleScreen* AmbushLevel::Screen() { return BattleScreen::Instance(engine()); }

void AmbushLevel::ShowSkipButton(bool shown) {
    if (BattleScreen* screen = Screen()) LessonHud::Show(screen->skipTutorialButton, shown);
}

void AmbushLevel::HideAllCardsButTheHustle() {
    BattleInventory* inventory = BattleInventory::Instance(engine());
    if (!inventory) return;
    for (const auto& [item, card] : inventory->ItemToButtons)
        if (item != Item::MINER_GOLD_RUSH && card) card->SetActive(false);
}

void AmbushLevel::SkipTutorial() {
    LessonHud::PlaySkipSound(engine());
    HideTutorialMessage();
    EnableAllInteractions();
    ShowSkipButton(false);
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->FriendlyTeam()) {
        Friendly().SetGold(Friendly().Gold() + kSkipGold);
        for (int i = 0; i < 2; ++i) Friendly().BuildUnit(UnitType::RIZUVUREVA, true, nullptr, nullptr);
    }
    // hustlesToSubtract is still 1 here, so a skipping player may yet cast the free hustle during
    // the ambush; otherwise OnDestroy takes it back.
    EnterAmbush();
}

// ---- The steps ----

void AmbushLevel::Begin() {
    DisableAllInteractions();
    // Holds the attackers back until OhNoTheAmbushIsStarting lets them come.
    pauseSpawnGroups = true;
    InventoryController::Of(engine()).BuyItem(Item::MINER_GOLD_RUSH, true);
    hustlesToSubtract = 1;
    // Comes after the purchase, so that the panel is brought up to date with the new hustle.
    if (BattleInventory* inventory = BattleInventory::Instance(engine())) inventory->UpdateInventory();
    Transition(&AmbushLevel::LetsGatherSomeResources, "tutorial_lets_gather");
    isInRailsTutorial = true;
    // The handler captures this, so it must not run once the level is gone.
    LessonHud::AddSkipHandler(engine(), [this] { SkipTutorial(); });
    if (platform::Preferences(engine()).GetInt(kSeenKey) == 1) {
        Log::Info("Show the skip button");
        ShowSkipButton(true);
    }
}

void AmbushLevel::LetsGatherSomeResources() {
    LeftmostView();
    // Waits a second while the camera eases left; the step ends after 4, which leaves about 3
    // seconds for reading.
    if (timeInState > 1) ShowTutorialMessage("ambush_lets_gather", false);
    if (timeInState > 4) Transition(&AmbushLevel::WhatIsTheInventory, "tutorial_what_is_inventory");
}

void AmbushLevel::WhatIsTheInventory() {
    BattleScreen* screen = Screen();
    BattleInventory* inventory = BattleInventory::Instance(engine());
    // Without the panel the lesson cannot go on; the battle at least does not stand still.
    if (!screen || !BattleRegistry::Of(engine()).tutorialArrow || !inventory) {
        engine().clock().SetTimeScale(1);
        return;
    }
    LeftmostView();
    LessonHud::PointArrowAt(engine(), inventory->ToggleScreenPosition());
    ShowTutorialMessage("ambush_inventory", false);
    screen->inventoryInteractable = true;
    if (timeInState > 6) {
        // The button goes before the battle slows, because SkipTutorial does not set the time
        // scale back.
        ShowSkipButton(false);
        LessonHud::SlowDown(engine());
    }
    // What follows runs once, in the frame that finds the panel open.
    if (!inventory->IsOpen()) return;
    HideAllCardsButTheHustle();
    // Needed here as well, for a player who opens the panel within the first 6 seconds.
    ShowSkipButton(false);
    HideTutorialMessage();
    // Stays off until the hustle has been cast.
    inventory->SetShopButtonEnabled(false);
    Transition(&AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost, "tutorial_cast_hustle");
}

void AmbushLevel::CastMinerHustleToGiveYourWorkersATemproraryBoost() {
    LeftmostView();
    BattleInventory* inventory = BattleInventory::Instance(engine());
    if (timeInState < 2) {
        // The step before may have left the battle slowed.
        engine().clock().SetTimeScale(1);
    } else {
        if (inventory) LessonHud::PointArrowAt(engine(), inventory->ItemButtonScreenPosition(Item::MINER_GOLD_RUSH));
        ShowTutorialMessage("ambush_cast", false);
        if (timeInState > 4) LessonHud::SlowDown(engine());
    }
    HideAllCardsButTheHustle();
    if (!Friendly().IsSpellActive(Item::MINER_GOLD_RUSH)) return;
    hustlesToSubtract = 0;
    engine().clock().SetTimeScale(1);
    HideTutorialMessage();
    if (inventory) inventory->SetShopButtonEnabled(true);
    // The order matters: everything is locked first, then the build buttons alone are opened
    // again.
    DisableAllInteractions();
    LessonHud::SetBuildButtonsInteractable(engine(), true);
    if (inventory) inventory->HideInventory();
    Transition(&AmbushLevel::OhNoTheAmbushIsStarting, "tutorial_ambush_starting");
}

void AmbushLevel::OhNoTheAmbushIsStarting() {
    // The player has 6 seconds to build; then the attackers are let loose and the camera shows the
    // right end for the remaining 4.
    if (timeInState > 6) {
        if (BattleInventory* inventory = BattleInventory::Instance(engine())) inventory->HideInventory();
        ShowTutorialMessage("ambush_ambush", false);
        pauseSpawnGroups = false;
        RightmostView();
    }
    if (timeInState <= 10) return;
    HideTutorialMessage();
    Transition(&AmbushLevel::GarrisonYourTroops, "tutorial_garrison");
}

void AmbushLevel::GarrisonYourTroops() {
    LeftmostView();
    ShowTutorialMessage("ambush_garrison", false);
    if (BattleScreen* screen = Screen()) {
        LessonHud::PointArrowAtButton(engine(), screen->garrisonButton);
        screen->garrisonButton.interactable = true;
    }
    if (timeInState > 2) LessonHud::SlowDown(engine());
    if (Friendly().stance != Team::Stance::GARRISON) return;
    HideTutorialMessage();
    engine().clock().SetTimeScale(1);
    // No further groups for now, so that the enemy's military population can fall to 0, which the
    // next step waits for.
    pauseSpawnGroups = true;
    Transition(&AmbushLevel::WaitForArchersToKillTheOpponents, "tutorial_wait_for_archers");
}

void AmbushLevel::WaitForArchersToKillTheOpponents() {
    BattleScreen* screen = Screen();
    // While an attacker lives, the step only watches the stance. Afterwards this block repeats
    // each frame until the player leaves the garrison.
    if (Enemy().militaryPopulation == 0) {
        LessonHud::SlowDown(engine());
        ShowTutorialMessage("ambush_survived", false);
        if (screen) LessonHud::PointArrowAtButton(engine(), screen->defendButton);
        EnableAllInteractions();
    }
    // Any other stance will do, not just the one the arrow points to.
    if (Friendly().stance == Team::Stance::GARRISON) return;
    engine().clock().SetTimeScale(1);
    pauseSpawnGroups = false;
    if (screen) screen->attackButton.interactable = true;
    Transition(&AmbushLevel::EnterAmbush, "tutorial_ambush_finish");
}

// Reached in two ways, as the step after the wait and straight from SkipTutorial at an earlier
// step, so it sets up all the ambush needs instead of relying on the steps before it.
void AmbushLevel::EnterAmbush() {
    HideTutorialMessage();
    // Time spent on the lesson does not count toward the sunset.
    day.timeElapsed = 0;
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->music) controller->music->PlayNonLoopingClip(backgroundMusic);
    pauseSpawnGroups = false;
    // Set without Transition, so no funnel step is reported and timeInState runs on; Ambush does
    // not read it.
    state = &AmbushLevel::Ambush;
    // Stored on entering the ambush, not on winning, so a player who then loses is offered the
    // skip next time too.
    platform::Preferences(engine()).SetInt(kSeenKey, 1);
    platform::Preferences(engine()).Save();
    if (BattleInventory* inventory = BattleInventory::Instance(engine())) inventory->UpdateInventory();
    EnableAllInteractions();
}

void AmbushLevel::Ambush() {
    day.Advance(static_cast<float>(engine().clock().DeltaTime()));
    Enemy().Attack();
    isInRailsTutorial = false;
    // The tip comes once per level, at the first frame with enough gold: 650 is too little, 651
    // brings it up.
    if (hasShownBuildSomeUnitsTip || Friendly().Gold() < kStockpileGold) return;
    ShowTutorialMessage("ambush_stockpile", false);
    // HideTips is named by a string, so a rename has to reach this line as well.
    Invoke("HideTips", kStockpileTipSeconds);
    hasShownBuildSomeUnitsTip = true;
}

}  // namespace quendar
