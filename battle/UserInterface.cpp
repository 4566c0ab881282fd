/*
 * Turns pointer input and developer keys into unit selection, and keeps the camera and the two
 * star markers on the selected units. Each unpaused frame, Update drops a selection that no longer
 * holds, then reads double taps if a unit is selected, or developer keys and battlefield touches
 * if none is, and last eases the stars; LateUpdate moves the camera. Whether a pointer belongs to
 * the UI or the field is settled at its press and remembered in fieldPointers_. The selection is
 * held both here and in the friendly team, so changes go through SetUnitSelected.
 */
#include "battle/UserInterface.h"

#include "services/DevMode.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "battle/BattleRegistry.h"
#include "battle/BattleScreen.h"
#include "battle/Combatant.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace quendar {

using platform::Input;
using platform::Key;
using platform::Pointer;
using platform::PointerPhase;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr const char* kUiSizeKey = "uiSize";
// Where a marker waits while its side has no selected unit.
constexpr Vec3 kMarkerRest{0, 10, 0};
// How far a marker sits above a unit's health bar, or above the unit without one.
constexpr float kAboveHealthBar = 0.5f;
constexpr float kAboveUnit = 1.9f;

// The developer keys that make the enemy build a kind.
constexpr std::pair<Key, UnitType> kBuildKeys[] = {
    {Key::Digit1, UnitType::RIZUVUREVA}, {Key::Digit2, UnitType::ARCHER}, {Key::Digit3, UnitType::ZIVIZUVU},
    {Key::Digit4, UnitType::DUROZOVO},   {Key::Digit5, UnitType::GIANT},
};
constexpr std::pair<Key, Team::Stance> kStanceKeys[] = {
    {Key::U, Team::Stance::ATTACK}, {Key::I, Team::Stance::DEFEND}, {Key::O, Team::Stance::GARRISON}};
constexpr int kGoldKeyAmount = 500;

// The marker starts hidden and UpdateStar shows it once its side has a selected unit. The result
// may be null, which UpdateStar accepts.
platform::GameObject* MakeMarker(platform::Engine& engine, const char* templatePath) {
    platform::GameObject* marker = engine.Instantiate(templatePath);
    if (marker) marker->SetActive(false);
    return marker;
}

}  // namespace

UserInterface* UserInterface::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).userInterface; }

void UserInterface::VisitSettings(platform::SettingsVisitor& s) {
    s("isUnitSelectionEnabled", isUnitSelectionEnabled);
    s("isCameraMovementEnabled", isCameraMovementEnabled);
    s("referencePixelsSmallUI", referencePixelsSmallUI);
    s("referencePixelsBigUI", referencePixelsBigUI);
    s("selectionRadius", selectionRadius);
    s("swipeSpeed", swipeSpeed);
    s("doubleTapSeconds", doubleTapSeconds);
    s("cameraFollowRate", cameraFollowRate);
    s("cameraMoveRate", cameraMoveRate);
    s("archerLookAhead", archerLookAhead);
    s("starRate", starRate);
}

void UserInterface::Awake() { BattleRegistry::Claim(BattleRegistry::Of(engine()).userInterface, this); }

void UserInterface::OnDestroy() { BattleRegistry::Release(BattleRegistry::Of(engine()).userInterface, this); }

void UserInterface::Start() {
    // The window never turns touches into mouse presses, so there is nothing to switch off here.
    star = MakeMarker(engine(), "Star");
    enemyStar = MakeMarker(engine(), "EnemyStar");
    if (BattleScreen* hud = BattleScreen::Instance(engine()); hud && hud->selectedUnit)
        hud->selectedUnit->SetActive(false);
    // Applies the stored size now; later changes come through SetUISize.
    UpdateUISize();
}

// ---------------------------------------------------------------- the frame

bool UserInterface::IsPaused() const { return engine().clock().TimeScale() == 0; }

void UserInterface::Update() {
    // Pointers are followed while paused too: a press on the pause menu stays the UI's after it closes.
    TrackPointers();
    GameController* controller = GameController::Instance(engine());
    // KeepOrReleaseUnit and DebugControls use the controller without a null test of their own and
    // rely on this one.
    if (!controller || IsPaused()) return;
    // Runs before the branch below, so a unit that has died is let go and the same frame already
    // reads field touches.
    KeepOrReleaseUnit();
    ShowSelectedUnitObject();
    if (UnitSelected()) {
        ReadDoubleTap();
    } else {
        DebugControls();
        // Asked again because the developer keys have just acted on the battle; touches are read
        // as field touches only while nothing is selected.
        if (!UnitSelected()) BattlefieldTouchStep();
    }
    UpdateStars(starRate);
}

void UserInterface::LateUpdate() {
    if (!GameController::Instance(engine()) || IsPaused()) return;
    UpdateCamera(false);
}

void UserInterface::KeepOrReleaseUnit() {
    const GameController& controller = *GameController::Instance(engine());
    // Once a side has won, the player controls no unit.
    if (controller.WinningTeam()) SetUnitSelected(nullptr);
    Combatant* unit = UnitSelected();
    if (!unit) return;
    // The team is compared as well as life, so a living unit that is no longer on the friendly
    // side is released too.
    if (unit->IsDead() || unit->team != controller.FriendlyTeam()) {
        SetUnitSelected(nullptr);
    } else if (BattleScreen* hud = BattleScreen::Instance(engine())) {
        // Repeated each frame while the unit is held, as BattlefieldTouchStep hides the controls
        // whenever none is.
        hud->ActivateUnitControls(unit->type);
    }
}

void UserInterface::ShowSelectedUnitObject() {
    BattleScreen* hud = BattleScreen::Instance(engine());
    platform::GameObject* shown = hud ? hud->selectedUnit.Get() : nullptr;
    // Compared first, so SetActive is called only when the state really changes.
    if (shown && shown->activeSelf() != (UnitSelected() != nullptr)) shown->SetActive(UnitSelected() != nullptr);
}

// ---------------------------------------------------------------- pointers

void UserInterface::TrackPointers() {
    // Whoever asks first in a frame (this Update or the camera's) brings the frame's pointers in.
    const long frame = engine().clock().FrameCount();
    if (frame == trackedFrame_) return;
    trackedFrame_ = frame;
    const std::vector<Pointer>& pointers = engine().input().Pointers();
    // Ids go only when the input no longer knows the pointer, not at the release itself, because
    // taps are read from pointers in their Ended phase.
    std::erase_if(fieldPointers_, [&](int id) { return engine().input().FindPointer(id) == nullptr; });
    platform::EventSystem* events = platform::EventSystem::Find(engine());
    for (const Pointer& pointer : pointers) {
        // Only the press decides. A finger that starts on a button and slides onto the field stays
        // the UI's until it lifts. Without an event system every press counts as the field's.
        if (pointer.phase != PointerPhase::Began) continue;
        if (events && events->IsPointerOverUi(pointer.id))
            fieldPointers_.erase(pointer.id);
        else
            fieldPointers_.insert(pointer.id);
    }
}

// Brings the pointers up to date itself, so the answer does not depend on Update having run first.
// With isCameraMovementEnabled off it is false for every pointer, which stops taps and double taps
// as well as swipes.
bool UserInterface::IsFieldPointer(const Pointer& pointer) {
    TrackPointers();
    return isCameraMovementEnabled && fieldPointers_.count(pointer.id) != 0;
}

// Points into the input's own list, so use it at once and do not keep it for a later frame. Null
// when nothing is pressed.
const Pointer* UserInterface::FirstPointer() const {
    const std::vector<Pointer>& pointers = engine().input().Pointers();
    return pointers.empty() ? nullptr : &pointers.front();
}

// A touch counts when it lifts, so that a swipe can be told apart first. The mouse counts at its
// press and also at its release.
bool UserInterface::IsTap(const Pointer& pointer) {
    return pointer.phase == PointerPhase::Ended ||
           (pointer.id == Input::kMousePointer && pointer.phase == PointerPhase::Began);
}

void UserInterface::ReadSwipe(const Pointer& pointer) {
    const float dt = static_cast<float>(engine().clock().UnscaledDeltaTime());
    // A zero time step would divide by zero below.
    if (dt <= 0 || pointer.delta.x == 0) return;
    const platform::Camera& view = engine().mainCamera();
    // Subtracting two converted points cancels the camera's own position and leaves the distance
    // dragged. A drag of 0.5 world units in 0.02 s is a speed of 25, which is compared with
    // swipeSpeed.
    const float worldX = (view.ScreenToWorld(pointer.delta) - view.ScreenToWorld({0, 0})).x;
    if (std::abs(worldX / dt) > swipeSpeed) isScreenMoveSwipe = true;
}

void UserInterface::BattlefieldTouchStep() {
    if (BattleScreen* hud = BattleScreen::Instance(engine())) hud->HideUnitControls();
    const Pointer* first = FirstPointer();
    isNonUiTouch = first && IsFieldPointer(*first);
    // All swipes are read before the tap test, so a fast drag that ends in this frame is not taken
    // for a tap.
    for (const Pointer& pointer : engine().input().Pointers())
        if (IsFieldPointer(pointer)) ReadSwipe(pointer);
    if (isNonUiTouch && !isScreenMoveSwipe && IsTap(*first)) {
        SetUnitSelected(nullptr);
        CheckForTouchOnUnit();
    }
    // Cleared only after the tap test: the flag must last through the release that ends a swipe,
    // or that release would select a unit. Any pointer's press or release clears it, not just the
    // first one's.
    for (const Pointer& pointer : engine().input().Pointers())
        if (pointer.phase == PointerPhase::Began || pointer.phase == PointerPhase::Ended) isScreenMoveSwipe = false;
}

// Looks at Ended alone, unlike IsTap, so one mouse click counts once and not as a double tap by
// itself.
void UserInterface::ReadDoubleTap() {
    const Pointer* first = FirstPointer();
    if (first && first->phase == PointerPhase::Ended && IsFieldPointer(*first)) PointerUpOnScrollView();
}

// ---------------------------------------------------------------- selection

void UserInterface::SetUnitSelected(Combatant* unit) {
    unitSelected = unit;
    // Without a controller or friendly team only the local selection changes. Otherwise the team
    // is told as well, and it moves its selection star.
    if (GameController::Instance(engine()) && GameController::Instance(engine())->FriendlyTeam())
        GameController::Instance(engine())->FriendlyTeam()->SetUnitSelected(unit);
}

void UserInterface::TakeControlOf(Combatant& unit) {
    SetUnitSelected(&unit);
    unit.SelectedUnit();
}

void UserInterface::CheckForTouchOnUnit() {
    if (!isUnitSelectionEnabled || UnitSelected()) return;
    // The mouse is a pointer while pressed, so its press is the first pointer's Began.
    const Pointer* first = FirstPointer();
    // A double tap also arrives here, with its pointer in the Ended phase, so it passes this test.
    if (!first || !IsTap(*first)) return;
    if (Combatant* unit = NearestSelectableUnit(engine().mainCamera().ScreenToWorld(first->position)))
        TakeControlOf(*unit);
}

Combatant* UserInterface::NearestSelectableUnit(Vec2 worldPoint) const {
    const GameController* controller = GameController::Instance(engine());
    const Team* friendly = controller ? controller->FriendlyTeam() : nullptr;
    if (!friendly) return nullptr;
    Combatant* nearest = nullptr;
    // Starting from selectionRadius makes it the limit. The comparison is strict: with a radius of
    // 2, units at 2, 1.5 and 1.5 give the second, as the first is out of reach and the third is no
    // nearer.
    float nearestDistance = selectionRadius;
    for (Combatant* unit : friendly->units) {
        if (!unit || unit->IsStatue() || !unit->IsSelectable()) continue;
        const float distance = Vec2::Distance(worldPoint, unit->Position());
        if (distance < nearestDistance) {
            nearest = unit;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void UserInterface::PointerUpOnScrollView() {
    if (!UnitSelected()) return;
    const float now = static_cast<float>(engine().clock().Time());
    if (now - lastTapTime < doubleTapSeconds) {
        // The old unit must be released first, since CheckForTouchOnUnit does nothing while one is
        // selected. A double tap on empty ground therefore just deselects.
        SetUnitSelected(nullptr);
        CheckForTouchOnUnit();
    }
    // Stamped after a double tap too. With doubleTapSeconds at 0.3 and taps at 10.0, 10.2 and
    // 10.4, the third is again a double tap if the second chose a unit.
    lastTapTime = now;
}

// ---------------------------------------------------------------- camera and markers

void UserInterface::UpdateCamera(bool instantlyMove) {
    const Combatant* unit = UnitSelected();
    const GameController* controller = GameController::Instance(engine());
    GameCamera* camera = controller ? controller->gameCamera.Get() : nullptr;
    // With no unit selected the camera is left where it is.
    if (!unit || !camera) return;
    float targetX = unit->Position().x;
    // An arrow to follow takes precedence over the unit and over the archer's look-ahead.
    if (platform::GameObject* arrow = arrowToFollow ? arrowToFollow() : nullptr) {
        targetX = arrow->transform().Position().x;
    } else if (unit->type == UnitType::ARCHER && unit->directionFacing == controller->FriendlyTeam()->direction) {
        // The friendly side's direction is 1, so adding shifts the view ahead of an archer who
        // faces the enemy. One who has turned round is centred instead.
        targetX += archerLookAhead;
    }
    // The follow rate sets how far towards the target to aim: from 10 to 20 at 0.5 gives 15. The
    // move rate is then handed on with that aim. An instant move uses 1 for both, so the aim is
    // the target itself.
    const float aim = platform::Lerp(camera->CameraX(), targetX, instantlyMove ? 1 : cameraFollowRate);
    camera->SetCameraPosition(aim, instantlyMove ? 1 : cameraMoveRate);
}

void UserInterface::UpdateStars(float rate) {
    const GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    // Each star follows its own team's selection, not the one held here, so the enemy's star works
    // in the same way.
    UpdateStar(star.Get(), controller->FriendlyTeam()->UnitSelected(), rate);
    UpdateStar(enemyStar.Get(), controller->EnemyTeam()->UnitSelected(), rate);
}

void UserInterface::UpdateStar(platform::GameObject* marker, const Combatant* unit, float rate) {
    if (!marker) return;
    if (!unit) {
        marker->SetActive(false);
        // Sent back to rest so that the next selection starts its glide from there and not from
        // the last unit.
        marker->transform().SetPosition(kMarkerRest);
        return;
    }
    marker->SetActive(true);
    const Vec2 at = unit->Position();
    // Ordered by the unit's height on the field, not the marker's own, so the star sorts with its
    // unit.
    if (auto* renderer = marker->GetComponent<ShapeRenderer>()) renderer->order = RenderLayer::LayerOrder(at.y);
    const std::optional<Vec3> bar = unit->HealthBarPosition();
    const Vec2 above = bar ? bar->xy() + Vec2{0, kAboveHealthBar} : at + Vec2{0, kAboveUnit};
    const Vec3 target{above, at.y};
    const Vec3 current = marker->transform().Position();
    // Covers a fixed share of the remaining way on each call: 4 units away at a rate of 0.25 it
    // moves 1, then 0.75. A rate of 1 lands at once.
    marker->transform().SetPosition(current + (target - current) * rate);
}

// ---------------------------------------------------------------- UI size

bool UserInterface::GetUISize(platform::Engine& engine) { return platform::Preferences(engine).GetInt(kUiSizeKey, 1) == 1; }

// The preference is set before UpdateUISize, which reads it back. Small is stored as 1 and big as
// 0; a missing value reads as small.
void UserInterface::SetUISize(bool isSmallUI) {
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    prefs.SetInt(kUiSizeKey, isSmallUI ? 1 : 0);
    prefs.Save();
    UpdateUISize();
}

void UserInterface::UpdateUISize() {
    platform::Canvas* canvas = controlCanvas.Get();
    if (!canvas) return;
    const float width = GetUISize(engine()) ? referencePixelsSmallUI : referencePixelsBigUI;
    // Only the reference width depends on the choice; the height is kept.
    canvas->referenceResolution = {width, canvas->referenceResolution.y};
}

// ---------------------------------------------------------------- developer keys

void UserInterface::DebugControls() {
    if (!DevMode::IsInDevMode(engine())) return;
    if (debugKeyDown) {
        // One action a press: nothing more until every key is up.
        if (!engine().input().AnyKeyHeld()) debugKeyDown = false;
        return;
    }
    GameController& controller = *GameController::Instance(engine());
    if (!controller.FriendlyTeam() || !controller.EnemyTeam()) return;
    debugKeyDown = ActOnDebugKeys(*controller.FriendlyTeam(), *controller.EnemyTeam());
}

// The keys are tested independently, so several held together all act in one press. The result
// tells DebugControls to wait until they are released.
bool UserInterface::ActOnDebugKeys(Team& friendly, Team& enemy) {
    const Input& input = engine().input();
    bool acted = false;
    for (const auto& [key, kind] : kBuildKeys) {
        if (!input.GetKey(key)) continue;
        // Calls BuildUnit rather than QueueUnit, so the unit costs no gold and waits for no build
        // time.
        enemy.BuildUnit(kind, true, nullptr, nullptr);
        acted = true;
    }
    if (input.GetKey(Key::Digit6)) {
        // Two of the largest dead; the haste spell between them waits for the spell panel.
        enemy.BuildUnit(UnitType::ZOMBIE_KAI_GIANT, true, nullptr, nullptr);
        enemy.BuildUnit(UnitType::ZOMBIE_KAI_GIANT, true, nullptr, nullptr);
        acted = true;
    }
    if (input.GetKey(Key::G)) {
        friendly.SetGold(friendly.Gold() + kGoldKeyAmount);
        acted = true;
    }
    for (const auto& [key, stance] : kStanceKeys) {
        if (!input.GetKey(key)) continue;
        // Writes the field directly, without the time stamp, immediate re-forming and
        // OnStanceChanged that Attack, Defend and Garrison bring.
        enemy.stance = stance;
        acted = true;
    }
    for (const auto& [key, team] : {std::pair<Key, Team*>{Key::K, &friendly}, {Key::L, &enemy}}) {
        if (!input.GetKey(key)) continue;
        WipeOut(*team);
        acted = true;
    }
    if (input.GetKey(Key::N)) {
        GameController::Instance(engine())->Win();
        acted = true;
    }
    return acted;
}

void UserInterface::WipeOut(Team& team) {
    // Cancelled one by one, so that the population and the queue counts come back with them.
    while (!team.buildQueue.empty()) team.DeQueueUnit(team.buildQueue.back().type);
    // A death takes the unit off the list being walked (and a risen dead may join it), so walk a copy.
    std::vector<platform::Weak<Combatant>> doomed(team.units.begin(), team.units.end());
    for (const platform::Weak<Combatant>& handle : doomed) {
        Combatant* unit = handle.Get();
        // Tested at each unit's turn, because an earlier death in this loop may have changed it.
        // The statue is spared.
        if (unit && unit->team == &team && !unit->IsDead() && !unit->IsStatue()) unit->KillWithoutInflictor();
    }
}

}  // namespace quendar
