/*
 * Scores the current view on a timer and keeps the frame that beats the best score so far. A check
 * passes the blocking test, multiplies the factors and, on a new best, starts a coroutine that
 * stores draws, camera and clear colour at the end of the frame. The picture is made later, on a
 * read: the kept draws are sorted, rendered in memory and cropped to the capture rectangle. The
 * kept frame's drawn flag joins the two halves: a capture clears it, and the first read afterwards
 * sets it.
 */
#include "battle/ScreenshotAtBestMomentOfGame.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleScreen.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/Toggle.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr float kArmiesCloseDistance = 8;
constexpr float kRecentDamage = 3;
constexpr float kItemPanelOpenFactor = 0.1f;
constexpr float kOutOfFocus = 0.05f;
constexpr float kFocusLift = 0.4f;
}  // namespace

ScreenshotAtBestMomentOfGame::ScreenshotAtBestMomentOfGame() {
    RegisterMethod("TakeScreenShotWhenAtHighestScore", [this] { TakeScreenShotWhenAtHighestScore(); });
}

// Defined here, where SoftwareRenderer is a complete type, because the unique_ptr member needs
// that to delete it.
ScreenshotAtBestMomentOfGame::~ScreenshotAtBestMomentOfGame() = default;

void ScreenshotAtBestMomentOfGame::VisitSettings(platform::SettingsVisitor& s) {
    s("populationScoreMultiplier", populationScoreMultiplier);
    s("populationScoreMultiplierFriendly", populationScoreMultiplierFriendly);
    s("isControllingAUnitMultiplier", isControllingAUnitMultiplier);
    s("armiesAreCloseMultiplier", armiesAreCloseMultiplier);
    s("controlledUnitIsAttackMultiplier", controlledUnitIsAttackMultiplier);
    s("armiesAreFightingMultiplier", armiesAreFightingMultiplier);
    s("attackingMultiplier", attackingMultiplier);
    s("hasBothArmiesInScreenshotMultiplier", hasBothArmiesInScreenshotMultiplier);
}

void ScreenshotAtBestMomentOfGame::Awake() {
    // Sized from the current viewport, so a read before the first capture still returns an image
    // of the expected size.
    const PixelRect rect = GetScreenShotRect();
    _bestMomentOfGameTexture = platform::Image(rect.width, rect.height);
}

void ScreenshotAtBestMomentOfGame::Start() {
    _camera = &engine().mainCamera();
    // On the game clock, so that nothing is scored while the battle is paused.
    InvokeRepeating("TakeScreenShotWhenAtHighestScore", FirstCheckDelay, CheckPeriod);
}

Vec2 ScreenshotAtBestMomentOfGame::ScreenSize() const { return engine().mainCamera().Viewport(); }

ScreenshotAtBestMomentOfGame::PixelRect ScreenshotAtBestMomentOfGame::GetScreenShotRect(Vec2 screenSize) {
    const int screenWidth = static_cast<int>(screenSize.x);
    const int width = static_cast<int>(screenSize.x * FractionOfScreen);
    const int height = static_cast<int>(screenSize.y * FractionOfScreen);
    // Works in whole pixels: a 1281 by 721 screen gives width 640, height 360 and x = 640 - 320 =
    // 320.
    return {screenWidth / 2 - width / 2, 0, width, height};
}

bool ScreenshotAtBestMomentOfGame::IsScoringBlocked() const {
    if (BattleScreen::Instance(engine()) && BattleScreen::Instance(engine())->pauseMenu && BattleScreen::Instance(engine())->pauseMenu->activeInHierarchy()) return true;
    return std::any_of(doNotTakeScreenShotWhenAnyOfTheseActive.begin(), doNotTakeScreenShotWhenAnyOfTheseActive.end(),
                       [](const auto& object) { return object && object->activeInHierarchy(); });
}

void ScreenshotAtBestMomentOfGame::TakeScreenShotWhenAtHighestScore() {
    if (IsScoringBlocked()) return;
    const float score = CurrentMomentScore();
    // A tie keeps the older moment, and a score of 0 is never captured because the best starts at
    // 0.
    if (score <= _bestScoreSoFar) return;
    StartCoroutine(CaptureScreenshot());
    _bestScoreSoFar = score;
}

float ScreenshotAtBestMomentOfGame::CurrentMomentScore() {
    GameController* controller = GameController::Instance(engine());
    // PopulationScore and the army factors use the controller and both teams without testing them,
    // so this guard has to come before the product.
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return 0;
    // The engine brings the main camera up to its object's place when asked for it.
    _camera = &engine().mainCamera();
    // With default settings, a population score of 10, a selected unit and the attack stance, all
    // else neutral, give 10 * 1.3 * 1.2 = 15.6; an open item panel cuts that to 1.56.
    return PopulationScore() * ControllingUnitScoreMultiplier() * ArmiesAreCloseScoreMultiplier() *
           ControllingUnitIsAttackingMultiplier() * ArmiesAreFightingMultiplier() * IsAttackingMultiplier() *
           ItemPanelMultiplier();
}

// At weight 1.1 a centred unit of population 2 adds 1.1 * 1 * 2 = 2.2. The flag is only ever
// raised here, so the caller must start it at false.
float ScreenshotAtBestMomentOfGame::SideScore(const Team& team, float weight, bool& anyInView) {
    float sum = 0;
    for (const Combatant* unit : team.units) {
        if (!unit) continue;
        const float term = weight * ScreenViewMultiplier(*unit) * static_cast<float>(unit->population);
        if (term > 0) anyInView = true;
        sum += term;
    }
    return sum;
}

float ScreenshotAtBestMomentOfGame::PopulationScore() {
    GameController* controller = GameController::Instance(engine());
    bool friendlyInView = false, enemyInView = false;
    float score = SideScore(*controller->FriendlyTeam(), populationScoreMultiplierFriendly, friendlyInView);
    score += SideScore(*controller->EnemyTeam(), populationScoreMultiplier, enemyInView);
    // Side sums of 2.2 and 3 make 5.2, and with both armies in view the default bonus lifts that
    // to 8.32.
    return friendlyInView && enemyInView ? score * hasBothArmiesInScreenshotMultiplier : score;
}

// Reads _camera, so Start or CurrentMomentScore must have set it before this is called.
float ScreenshotAtBestMomentOfGame::ScreenViewMultiplier(const Combatant& unit) {
    const float width = BattlefieldPresenter::GetWidthOfGameScreenInGameUnits(*_camera);
    // In a view 20 units wide, half the captured strip is 5: a unit 3.75 from the centre gets a
    // ratio of 0.25, and one farther out than 5 gets a negative ratio that ends as 0.
    const float halfCaptured = width * FractionOfScreen * 0.5f;
    const float offCentre = std::fabs(unit.transform().Position().x - _camera->Position().x);
    return InFocusOfScreenShotRatio(1 - offCentre / halfCaptured);
}

// Being in the picture counts for more than being exactly centred: 0.25 gives 0.5 + 0.4 = 0.9, and
// from 0.36 upward the result is the full 1. At the cutoff of 0.05 the value jumps from 0 to about
// 0.62.
float ScreenshotAtBestMomentOfGame::InFocusOfScreenShotRatio(float r) {
    r = platform::Clamp01(r);
    if (r < kOutOfFocus) return 0;
    return std::min(1.f, std::sqrt(r) + kFocusLift);
}

Combatant* ScreenshotAtBestMomentOfGame::ControlledUnit() const {
    return UserInterface::Instance(engine()) ? UserInterface::Instance(engine())->UnitSelected() : nullptr;
}

float ScreenshotAtBestMomentOfGame::ControllingUnitScoreMultiplier() {
    return ControlledUnit() ? isControllingAUnitMultiplier : 1;
}

float ScreenshotAtBestMomentOfGame::ArmiesAreCloseScoreMultiplier() {
    GameController* controller = GameController::Instance(engine());
    // The friendly army stands left of the enemy's, so only the size of the gap says how close they are.
    const float gap =
        std::fabs(controller->FriendlyTeam()->averageMilitaryPositionX - controller->EnemyTeam()->averageMilitaryPositionX);
    // A gap of exactly 8 counts as apart. The default multiplier is 1, so this factor matters only
    // once a scene sets another value.
    return gap < kArmiesCloseDistance ? armiesAreCloseMultiplier : 1;
}

// Stacks with ControllingUnitScoreMultiplier: a selected unit that is attacking earns 1.3 * 1.5 =
// 1.95 by default.
float ScreenshotAtBestMomentOfGame::ControllingUnitIsAttackingMultiplier() {
    Combatant* controlled = ControlledUnit();
    return controlled && controlled->IsAttacking(false) ? controlledUnitIsAttackMultiplier : 1;
}

// Damage to either team within the last 3 s of game time is enough, and damage to both still
// counts once.
float ScreenshotAtBestMomentOfGame::ArmiesAreFightingMultiplier() {
    GameController* controller = GameController::Instance(engine());
    const float now = static_cast<float>(engine().clock().Time());
    for (const Team* team : {controller->FriendlyTeam(), controller->EnemyTeam()})
        if (now - team->lastTeamDamagedTime < kRecentDamage) return armiesAreFightingMultiplier;
    return 1;
}

float ScreenshotAtBestMomentOfGame::IsAttackingMultiplier() {
    return GameController::Instance(engine())->FriendlyTeam()->stance == Team::Stance::ATTACK ? attackingMultiplier : 1;
}

// Having no toggle counts as a closed panel.
float ScreenshotAtBestMomentOfGame::ItemPanelMultiplier() {
    const platform::Toggle* toggle = hudInventory.Get();
    return toggle && toggle->isOn() ? kItemPanelOpenFactor : 1;
}

platform::Routine ScreenshotAtBestMomentOfGame::CaptureScreenshot() {
    // The score was taken earlier in the frame; waiting lets the rest of the frame's work finish
    // before its draws are collected.
    co_await platform::WaitForEndOfFrame{};
    _hasAScreenshot = true;
    const Vec2 screen = ScreenSize();
    // Collected for a target of the capture's size that draws nothing: the
    // offscreen back end, and its frame in memory, is made only when the picture
    // is read. Straight into the kept list, and sorted only then too, as most
    // kept moments are bettered before anything reads them.
    const Vec2 size{static_cast<float>(static_cast<int>(screen.x)), static_cast<float>(static_cast<int>(screen.y))};
    platform::NullRenderer target(size);
    engine().CollectUnsortedDrawsFor(target, kept_.draws);
    kept_.camera = engine().mainCamera();
    kept_.clear = engine().clearColor;
    kept_.size = size;
    // Marks the picture as out of date, so the next read redraws it. A kept frame that nobody read
    // is simply replaced.
    kept_.drawn = false;
}

const platform::Image& ScreenshotAtBestMomentOfGame::BestMomentOfGameTexture() {
    if (!kept_.drawn) DrawKeptFrame();
    return _bestMomentOfGameTexture;
}

// Whatever the caller paints stays in the picture until a newer moment is kept and read, as
// repeated reads do not redraw.
platform::Image& ScreenshotAtBestMomentOfGame::BestMomentOfGameTextureToAnnotate() {
    if (!kept_.drawn) DrawKeptFrame();
    return _bestMomentOfGameTexture;
}

void ScreenshotAtBestMomentOfGame::DrawKeptFrame() {
    // Set before the steps that can fail, so a missing renderer or capture is not retried on every
    // read; the picture then keeps its former pixels until another moment is kept.
    kept_.drawn = true;
    // The renderer is reused between reads and replaced only when the kept frame has another size.
    if (!capture_ || capture_->OutputSize() != kept_.size)
        capture_ = platform::SoftwareRenderer::Create(static_cast<int>(kept_.size.x), static_cast<int>(kept_.size.y));
    if (!capture_) return;
    kept_.draws.Sort();
    capture_->Render(kept_.draws, kept_.camera, kept_.clear);
    if (auto pixels = capture_->Capture()) CopyCapture(*pixels);
}

void ScreenshotAtBestMomentOfGame::CopyCapture(const platform::Image& frame) {
    // Taken from the frame's own size, not the viewport's, so a screen resized after the moment
    // was kept does not shift the crop.
    const PixelRect rect = GetScreenShotRect({static_cast<float>(frame.Width()), static_cast<float>(frame.Height())});
    if (_bestMomentOfGameTexture.Width() != rect.width || _bestMomentOfGameTexture.Height() != rect.height)
        _bestMomentOfGameTexture = platform::Image(rect.width, rect.height);
    // Image rows run top to bottom, while the rectangle's y runs up from the bottom edge.
    const int top = frame.Height() - rect.y - rect.height;
    for (int row = 0; row < rect.height; ++row)
        for (int column = 0; column < rect.width; ++column)
            _bestMomentOfGameTexture.SetPixel(column, row, frame.GetPixel(rect.x + column, top + row));
}

}  // namespace quendar
