/*
 * Connects the battle to its on-screen controls. Button presses go through the friendly team, and
 * the team's gold, population and stance events come back to update the texts and toggles. Other
 * code sets plain models of the buttons and counters, which ShowBattleSwitches copies onto the
 * widgets each frame, so a widget changed directly is overwritten. Awake claims the shared
 * battle-screen slot and sizes the button models, Start subscribes to the team, and OnDestroy
 * undoes both. Most widgets are weak references that are checked before use.
 */
#include "hud/Hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleRegistry.h"
#include "battle/GameConstants.h"
#include "battle/GameController.h"
#include "battle/HudText.h"
#include "battle/Team.h"
#include "hud/Controls.h"
#include "hud/HudIcons.h"
#include "hud/HudUnitButton.h"
#include "hud/LevelRewardPanel.h"
#include "hud/MenuBlur.h"
#include "hud/StartOfGameScroll.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "hud/UnitUnlocked.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"
#include "units/UnitDescriptions.h"

namespace quendar {

using platform::GameObject;

namespace {

void Hide(const platform::Weak<GameObject>& object) {
    if (GameObject* o = object.Get()) o->SetActive(false);
}

// Leaves an object already in the wanted state untouched, as this is called every frame for many
// widgets.
void Show(GameObject& object, bool shown) {
    if (object.activeSelf() != shown) object.SetActive(shown);
}

platform::Vec2 ScreenCentre(const GameObject& object) {
    const auto* rect = object.GetComponent<platform::RectTransform>();
    return rect ? rect->ScreenRect().Center() : platform::Vec2{};
}

// Runs from 0 to 1, slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2; }

}  // namespace

// Only the HUD claims the engine's battle-screen slot.
Hud* Hud::Instance(platform::Engine& engine) { return static_cast<Hud*>(BattleRegistry::Of(engine).hud); }

// Looked up afresh at each use, so no pointer to a team outlives it here; null without a
// controller.
Team* Hud::FriendlyTeam(platform::Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    return controller ? controller->FriendlyTeam() : nullptr;
}

// The position in kButtonKinds is the shared index of unitBuildButtons and hudUnitButtons; -1
// means the kind has no button.
int Hud::SlotOf(UnitType kind) {
    auto it = std::find(kButtonKinds.begin(), kButtonKinds.end(), kind);
    return it == kButtonKinds.end() ? -1 : static_cast<int>(it - kButtonKinds.begin());
}

void Hud::Awake() {
    BattleRegistry::Claim<BattleScreen>(BattleRegistry::Of(engine()).hud, this);
    // Sized here because the methods below index it by slot without a bounds check, and
    // ScreenPosition compares addresses of its elements, which a later resize could move.
    unitBuildButtons.resize(kButtonKinds.size());
}

void Hud::OnDestroy() {
    BattleRegistry::Release<BattleScreen>(BattleRegistry::Of(engine()).hud, this);
    // A controller already gone has taken its teams, and their handlers, with it.
    if (Team* friendly = FriendlyTeam(engine())) {
        // The handlers capture this HUD, so they must not stay with a team that outlives it.
        friendly->GoldChanged.Unsubscribe(goldSubscription_);
        friendly->PopulationChanged.Unsubscribe(populationSubscription_);
        friendly->OnStanceChanged.Unsubscribe(stanceSubscription_);
    }
}

void Hud::Start() {
    HideScreensAtStart();
    // Announcements left from an earlier battle (one left before its pop-up had shown them all) are not this one's.
    UnitUnlocked::UnitsToUnlock(engine()).clear();
    HideUnitControls();
    PutLevelPictureOnRizuvurevaButton();
    Team* friendly = FriendlyTeam(engine());
    // Without a friendly team nothing is subscribed, and the counters change only through direct
    // calls.
    if (!friendly) return;
    goldSubscription_ = friendly->GoldChanged.Subscribe([this](int value) { UpdateGoldText(value); });
    populationSubscription_ = friendly->PopulationChanged.Subscribe([this](int value) { UpdatePopulationText(value); });
    // The toggles show the stance however it changed: a level's script may change it too.
    stanceSubscription_ = friendly->OnStanceChanged.Subscribe([this] { ShowStance(); });
    // The event reports changes only, so the stance already in force is shown once by hand.
    ShowStance();
}

void Hud::HideScreensAtStart() {
    for (const auto* screen : {&pauseMenu, &winScreen, &unitUnlockedMenu, &defeatScreen, &tutorialMessage,
                               &endlessUndeadCanNotSaveAndQuit})
        Hide(*screen);
}

void Hud::PutLevelPictureOnRizuvurevaButton() {
    const Level* level = Level::Instance(engine());
    // No level, or a level without a picture of its own, leaves the button's usual icon.
    if (!level || level->clubManSprite.empty()) return;
    HudIcons::Icon picture = HudIcons::ByName(level->clubManSprite);
    if (picture.empty()) {
        platform::Log::Warning("Hud: the level's picture \"" + level->clubManSprite + "\" is not one the HUD draws");
        return;
    }
    // Relies on kButtonKinds containing RIZUVUREVA, since the -1 of SlotOf is not checked here.
    HudUnitButton* button = hudUnitButtons[SlotOf(UnitType::RIZUVUREVA)].Get();
    if (platform::UiImage* icon = button ? button->icon.Get() : nullptr) icon->icon = std::move(picture);
}

void Hud::Update() {
    UpdateMenuLook();
    ShowBattleSwitches();
    ShowSunsetWarning();
}

void Hud::ShowSunsetWarning() {
    platform::GameObject* panel = attackingAtSunsetPanel.Get();
    if (!panel) return;
    // The panel follows the flag even if it has no HudText; only the text and its fade need one.
    if (panel->activeSelf() != attackingAtSunsetPanelShown) panel->SetActive(attackingAtSunsetPanelShown);
    auto* line = panel->GetComponent<HudText>();
    if (!attackingAtSunsetPanelShown || !line) return;
    line->text = attackingAtSunsetText;
    // The alpha is set from elsewhere and may overshoot, so it is held between 0 and 1 for
    // drawing.
    line->color.a = std::clamp(attackingAtSunsetAlpha, 0.f, 1.f);
}

// ---- Economy ----------------------------------------------------------------

void Hud::UpdateHud() {
    // Reads both values straight from the team, for when no change event has brought them.
    const Team* friendly = FriendlyTeam(engine());
    if (!friendly) return;
    UpdateGoldText(friendly->Gold());
    UpdatePopulationText(friendly->GetPopulation());
}

void Hud::UpdateGoldText(int amount) {
    // The number is kept even when there is no text to show it in.
    gold = amount;
    if (platform::UiText* text = goldText.Get()) text->text = std::to_string(amount);
}

void Hud::UpdatePopulationText(int amount) {
    population = amount;
    if (platform::UiText* text = populationText.Get())
        text->text = std::to_string(amount) + "/" + std::to_string(GameConstants::PopulationLimit);
}

// ---- Build buttons ----------------------------------------------------------

void Hud::UpdateHudForLockedUnits() {
    // Every slot is switched off first, so a kind the current level does not list cannot stay on
    // from before.
    for (std::size_t slot = 0; slot < kButtonKinds.size(); ++slot) {
        unitBuildButtons[slot].active = false;
        unitBuildButtons[slot].interactable = false;
        HudUnitButton* button = hudUnitButtons[slot].Get();
        if (platform::Button* cancel = button ? button->cancelButton.Get() : nullptr) cancel->gameObject().SetActive(false);
    }
    const Level* level = Level::Instance(engine());
    if (!level) return;
    for (UnitType kind : level->friendlyTeam.unitTypes) {
        const int slot = SlotOf(kind);
        // A level may list kinds that have no build button; they are skipped.
        if (slot < 0) continue;
        Button& model = unitBuildButtons[static_cast<std::size_t>(slot)];
        model.active = true;
        model.interactable = true;
        const UnitDescription* description = UnitDescriptions::Of(engine()).ForKind(kind);
        // A kind without a description is shown at cost 0.
        model.cost = description ? description->GetCost(engine(), true) : 0;
        HudUnitButton* button = hudUnitButtons[static_cast<std::size_t>(slot)].Get();
        if (platform::UiText* cost = button ? button->cost.Get() : nullptr) cost->text = std::to_string(model.cost);
    }
    // Pushes the models to the widgets now rather than at the next Update.
    ShowBattleSwitches();
}

bool Hud::IsUnitBuildHudEnabled(platform::Engine& engine) {
    // The level decides when there is one; otherwise building is open only at normal speed, so a
    // stopped or sped-up game closes it.
    return Level::Instance(engine) ? Level::Instance(engine)->IsUnitBuildHudEnabled() : engine.clock().TimeScale() == 1;
}

void Hud::UnitBuildSound() { SoundManager::PlaySoundUserInterface(engine(), "build", 1); }

void Hud::BuildUnit(UnitType kind) {
    Team* friendly = FriendlyTeam(engine());
    // A refusal gives its own feedback (the counter's "NotEnough" and the error sound).
    if (friendly && IsUnitBuildHudEnabled(engine()) && friendly->QueueUnit(kind)) UnitBuildSound();
}

// The build buttons differ only in the kind they pass on.
void Hud::BuildMiner() { BuildUnit(UnitType::MINER); }
void Hud::BuildRizuvureva() { BuildUnit(UnitType::RIZUVUREVA); }
void Hud::BuildArcher() { BuildUnit(UnitType::ARCHER); }
void Hud::BuildZivizuvu() { BuildUnit(UnitType::ZIVIZUVU); }
void Hud::BuildDurozovo() { BuildUnit(UnitType::DUROZOVO); }
void Hud::BuildGiant() { BuildUnit(UnitType::GIANT); }

// ---- Stances ----------------------------------------------------------------

void Hud::ChangeStance(platform::Toggle* toggle, bool (Team::*change)(), const char* sound) {
    // The change is handed in as a member function of Team, so the three stances share these
    // checks; the sound plays only if the team reports that it took the change.
    Team* friendly = FriendlyTeam(engine());
    // The toggle's own state decides: turning one off does nothing.
    if (toggle && toggle->isOn() && friendly && (friendly->*change)())
        SoundManager::PlaySoundUserInterface(engine(), sound, 1);
}

// The toggle's new value is ignored here and in the next two, because ChangeStance reads the state
// from the toggle itself.
void Hud::Defend(bool) { ChangeStance(defendToggle.Get(), &Team::Defend, "Defend"); }
void Hud::Attack(bool) { ChangeStance(attackToggle.Get(), &Team::Attack, "Attack"); }
void Hud::Garrison(bool) { ChangeStance(garrisonToggle.Get(), &Team::Garrison, "ManTheFort"); }

void Hud::ShowStance() {
    const Team* friendly = FriendlyTeam(engine());
    if (!friendly) return;
    // Any stance other than ATTACK and DEFEND lights the garrison toggle.
    platform::Toggle* on = friendly->stance == Team::Stance::ATTACK   ? attackToggle.Get()
                           : friendly->stance == Team::Stance::DEFEND ? defendToggle.Get()
                                                                       : garrisonToggle.Get();
    // Without notice: showing the stance must not change it again.
    if (on && !on->isOn()) on->SetIsOn(true, false);
}

// ---- Unit control panels ----------------------------------------------------

Controls* Hud::PanelFor(UnitType type) const {
    // GIANT_LEADER shares the giants' panel, and a kind not named here gets the Rizuvureva panel.
    switch (type) {
        case UnitType::ARCHER: return archerControls.Get();
        case UnitType::ZIVIZUVU: return zivizuvuControls.Get();
        case UnitType::DUROZOVO: return durozovoControls.Get();
        case UnitType::GIANT:
        case UnitType::GIANT_LEADER: return giantControls.Get();
        case UnitType::MINER: return minerControls.Get();
        default: return rizuvurevaControls.Get();
    }
}

void Hud::ActivateUnitControls(UnitType type) {
    Controls* chosen = PanelFor(type);
    // Each panel hears of being shown or hidden only when that changes, however often this runs.
    for (const auto* panel : {&rizuvurevaControls, &minerControls, &archerControls, &zivizuvuControls,
                              &durozovoControls, &giantControls})
        if (Controls* p = panel->Get(); p && p != chosen) Show(p->gameObject(), false);
    // Comes after the others are hidden, so two panels are never switched on together by this
    // call.
    if (chosen) Show(chosen->gameObject(), true);
    // May be null when the kind's panel is not set; then no panel is left showing.
    currentControls = chosen;
}

void Hud::HideUnitControls() {
    for (const auto* panel : {&rizuvurevaControls, &minerControls, &archerControls, &zivizuvuControls,
                              &durozovoControls, &giantControls})
        if (Controls* p = panel->Get()) Show(p->gameObject(), false);
    // Cleared along with the panels, so that it does not go on naming one that is hidden.
    currentControls = nullptr;
}

// ---- Screens ----------------------------------------------------------------

bool Hud::ShowUnitUnlocks() {
    CampaignData& campaign = CampaignData::Of(engine());
    platform::GameObject* popup = unitUnlockedMenu.Get();
    // Returns before queueing anything, so a missing pop-up does not fill the queue with kinds
    // nobody would be shown.
    if (!popup || !campaign.HasUnitUnlocksToShow()) return false;
    for (const CampaignData::UnitUnlock kind : campaign.UnitUnlocksToQueue()) UnitUnlocked::AddUnitToUnlock(engine(), kind);
    // Off and on, so that the pop-up presents the first kind queued.
    popup->SetActive(false);
    popup->SetActive(true);
    return true;
}

void Hud::ShowLevelReward(const LootBoxItem* reward) {
    platform::GameObject* panel = levelRewardPanel.Get();
    // The reward is passed on as it comes, null included.
    if (auto* card = panel ? panel->GetComponent<LevelRewardPanel>() : nullptr) card->Setup(reward, false);
}

bool Hud::ShowStartOfGameScroll() {
    StartOfGameScroll* scroll = startOfGameScroll.Get();
    if (!scroll) return false;
    // Off and on, so that the scroll comes in again.
    scroll->gameObject().SetActive(false);
    scroll->gameObject().SetActive(true);
    // Loaded after the scroll is switched on again, so its contents are filled on an active
    // object.
    scroll->Load();
    return true;
}

void Hud::HideStartOfGameScroll() {
    if (startOfGameScroll) startOfGameScroll->gameObject().SetActive(false);
}

void Hud::ShowNightOnStartOfGameScroll(const std::string& title, int gold) {
    StartOfGameScroll* scroll = startOfGameScroll.Get();
    if (!scroll) return;
    // Sets the contents only; showing the scroll is left to ShowStartOfGameScroll.
    scroll->title = title;
    if (platform::GameObject* survivors = scroll->endlessUndeadSurvivorsDisplay.Get()) {
        // Off and on, so that an EndlessUndeadSurvivorsDisplay on it runs OnEnable and counts the
        // units afresh.
        survivors->SetActive(false);
        survivors->SetActive(true);
    }
    scroll->endlessUndeadGold = std::to_string(gold);
}

void Hud::ShowTutorialMessage(const std::string& message, bool doesHaveBlockImage) {
    TutorialMessage::ShowTutorialMessage(engine(), message, doesHaveBlockImage, false, "");
}

void Hud::PointTutorialArrowAt(platform::Vec2 point, float distance, float timeToLive) {
    // Without an arrow in the scene this and the two methods below do nothing.
    if (TutorialArrow* arrow = TutorialArrow::Instance(engine())) arrow->PointAt(point, distance, timeToLive);
}

void Hud::PointTutorialArrowAtWorldPosition(platform::Vec2 world, float distance, float timeToLive) {
    if (TutorialArrow* arrow = TutorialArrow::Instance(engine())) arrow->PointAtWorldPosition(world, distance, timeToLive);
}

void Hud::HideTutorialArrow() {
    if (TutorialArrow* arrow = TutorialArrow::Instance(engine())) arrow->Hide();
}

void Hud::SetCanvasActive(bool active) {
    // Remembered apart from the canvases, which may be missing or gone.
    canvasesActive = active;
    for (const auto& object : canvases) {
        auto* canvas = object ? object->GetComponent<platform::Canvas>() : nullptr;
        if (!canvas) continue;
        canvas->SetEnabled(active);
        // Drawing and touch are switched together, so a canvas that is not drawn does not catch
        // presses.
        canvas->raycastsEnabled = active;
    }
    for (const auto& group : canvasGroups) {
        if (!group) continue;
        // Groups lose only their input; their look is not changed here.
        group->blocksRaycasts = active;
        group->interactable = active;
    }
}

// ---- Each frame -------------------------------------------------------------

void Hud::UpdateMenuLook() {
    const bool open = pauseMenu && pauseMenu->activeInHierarchy();
    // The main HUD gives way while the pause menu is open.
    hudShowing_.Set(mainHud.Get(), !open);
    // Real time, so the blur still moves while the pause has stopped the game's clock.
    const double now = engine().clock().UnscaledTime();
    if (open != wasAMenuOpenLastFrame) timeOfMenuOpenChange = now;
    const float t = platform::Clamp01(static_cast<float>((now - timeOfMenuOpenChange) / kMenuLookSeconds));
    const float e = EaseInOutQuad(t);
    // Closing runs the same curve backwards: a quarter of the way through, opening gives 0.125 of
    // the blur and closing 0.875.
    const float share = open ? e : 1 - e;
    // Halves go to the even neighbour, as every rounding of the game does.
    if (MenuBlur* blur = mobileBlur.Get()) blur->SetPasses(static_cast<int>(std::nearbyint(share * MenuBlur::kMaxPasses)));
    // Must come after the comparison above, or a change would never be noticed and the time would
    // not restart.
    wasAMenuOpenLastFrame = open;
}

void Hud::ShowBattleSwitches() {
    for (std::size_t slot = 0; slot < kButtonKinds.size(); ++slot) {
        HudUnitButton* widget = hudUnitButtons[slot].Get();
        if (!widget) continue;
        // The model is the master: whatever the widget held is replaced by it.
        Button& model = unitBuildButtons[slot];
        Show(widget->gameObject(), model.active);
        // Only the wish is passed on here; the widget itself handles its cancel button.
        widget->cancelShown = model.cancelShown;
        if (platform::Button* button = widget->OwnButton()) {
            button->interactable = model.interactable;
            button->SetEnabled(model.enabled);
        }
    }
    const std::pair<Button*, platform::Toggle*> stances[] = {
        {&attackButton, attackToggle.Get()}, {&defendButton, defendToggle.Get()}, {&garrisonButton, garrisonToggle.Get()}};
    for (auto [model, toggle] : stances) {
        if (!toggle) continue;
        // Models and toggles are paired by hand, so a new stance needs a row in this table and in
        // the one in ScreenPosition.
        Show(toggle->gameObject(), model->active);
        toggle->interactable = model->interactable;
        toggle->SetEnabled(model->enabled);
    }
    // Triggers are events rather than states, so they are forwarded once each time the count moves
    // on instead of being copied every frame.
    ForwardTrigger(goldAnimator, goldTriggersSeen_, goldCounter.Get());
    ForwardTrigger(populationAnimator, populationTriggersSeen_, populationCounter.Get());
}

platform::Vec2 Hud::ScreenPosition(const Button& model) const {
    // The model is recognised by its address, so the caller must pass the HUD's own object; a copy
    // matches nothing and yields the zero position.
    for (std::size_t slot = 0; slot < kButtonKinds.size(); ++slot)
        if (&model == &unitBuildButtons[slot])
            if (const HudUnitButton* widget = hudUnitButtons[slot].Get()) return ScreenCentre(widget->gameObject());
    const std::pair<const Button*, const platform::Toggle*> stances[] = {
        {&attackButton, attackToggle.Get()}, {&defendButton, defendToggle.Get()}, {&garrisonButton, garrisonToggle.Get()}};
    for (auto [stance, toggle] : stances)
        if (&model == stance && toggle) return ScreenCentre(toggle->gameObject());
    // Also reached when the model is known but its widget is missing, so a zero position can mean
    // either.
    return {};
}

void Hud::ForwardTrigger(const Animator& model, int& seen, platform::UiAnimator* animator) {
    if (model.triggerCount == seen) return;
    // Marked as seen even without an animator, so an old trigger does not fire once one appears.
    // If the count rose from 2 to 4 since the last call, only the latest trigger is sent.
    seen = model.triggerCount;
    if (animator) animator->SetTrigger(model.lastTrigger);
}

}  // namespace quendar
