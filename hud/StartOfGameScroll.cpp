/*
 * Load copies the level's localized texts into the fields, and Render draws them on a paper panel
 * sized to the screen. Start stops the game clock if the battle has not begun, and Update waits
 * for a tap or a key, then calls Close, which hides the object and starts the game. Load is not
 * called from here, so the caller has to run it to fill the scroll.
 */
#include "hud/StartOfGameScroll.h"

#include "battle/GameController.h"
#include "levels/Level.h"
#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "services/Localization.h"

namespace quendar {

using platform::Color;
using platform::Vec2;

namespace {
// Layout sizes are given for a view this many pixels high.
constexpr float kReferenceHeight = 1080;
// A tap moves less than this many pixels between press and release.
constexpr float kTapSlop = 20;

// Counts on release, for any pointer; a press dragged 20 pixels or more from where it began is not
// a tap.
bool Tapped(const platform::Input& input) {
    for (const auto& p : input.Pointers())
        if (p.phase == platform::PointerPhase::Ended && Vec2::Distance(p.position, p.pressPosition) < kTapSlop)
            return true;
    return false;
}
}  // namespace

void StartOfGameScroll::Start() {
    // The battle waits behind the scroll; a battle started already (the scroll shown again) runs on.
    const GameController* controller = GameController::Instance(engine());
    // A missing controller counts as not started, so the clock stops then too.
    if (!controller || !controller->HasStarted()) engine().clock().SetTimeScale(0);
}

void StartOfGameScroll::Load() {
    Level* level = Level::Instance(engine());
    // Done before the level check, so that without a level the display is hidden rather than left
    // as it was.
    if (platform::GameObject* survivors = endlessUndeadSurvivorsDisplay.Get())
        survivors->SetActive(level && level->GetGameType() == BattleLevel::GAME_TYPE::ENDLESS_UNDEAD);
    // Without a level the three texts keep what they held before.
    if (!level) return;
    title = Localization::Localize(engine(), level->title);
    description = Localization::Localize(engine(), level->description);
    // All trailing full stops are then removed, "Survive.." becoming "Survive"; the empty check
    // comes first because back() needs a character.
    objective = Localization::Localize(engine(), level->toWin);
    while (!objective.empty() && objective.back() == '.') objective.pop_back();
}

void StartOfGameScroll::Close() {
    gameObject().SetActive(false);
    if (GameController::Instance(engine())) GameController::Instance(engine())->StartGame();
}

void StartOfGameScroll::Update() {
    const platform::Input& input = engine().input();
    if (Tapped(input) || input.GetKeyDown(platform::Key::Enter) || input.GetKeyDown(platform::Key::Space)) Close();
}

void StartOfGameScroll::Render(platform::DrawList& list) {
    const Vec2 view = engine().mainCamera().Viewport();
    // Both directions scale by height alone: on a view 720 high s is 2/3, so the 1200 by 600 paper
    // is drawn 800 by 400 and keeps its shape.
    const float s = view.y / kReferenceHeight;
    const Vec2 centre = view * 0.5f;
    const int ui = platform::SortingLayers::IndexOf("UI");
    // The rising orders 20, 21 and 22 layer the shadow, the paper and the text.
    const platform::DrawKey shadow{ui, 20, 0, platform::DrawSpace::Screen};
    const platform::DrawKey paper{ui, 21, 0, platform::DrawSpace::Screen};
    const platform::DrawKey ink{ui, 22, 0, platform::DrawSpace::Screen};
    // The same size as the paper but moved by 10 units in x and y, so a strip shows along two
    // edges.
    list.Rectangle(shadow, platform::Rect{centre.x - 590 * s, centre.y - 290 * s, 1200 * s, 600 * s},
                   Color(0, 0, 0, 0.35f));
    list.Rectangle(paper, platform::Rect{centre.x - 600 * s, centre.y - 300 * s, 1200 * s, 600 * s},
                   Color::Rgb(238, 224, 190), Color::Rgb(150, 120, 80));
    const Color inkColor = Color::Rgb(70, 50, 30);
    list.Text(ink, {centre.x, centre.y - 200 * s}, title, 64 * s, inkColor, platform::TextAlign::Center);
    list.Text(ink, {centre.x, centre.y - 60 * s}, description, 34 * s, inkColor, platform::TextAlign::Center);
    list.Text(ink, {centre.x, centre.y + 80 * s}, objective, 40 * s, Color::Rgb(140, 40, 30),
              platform::TextAlign::Center);
    // The gold line needs both the display that Load switched on for Endless Undead and a text to
    // show.
    if (const platform::GameObject* survivors = endlessUndeadSurvivorsDisplay.Get();
        survivors && survivors->activeSelf() && !endlessUndeadGold.empty())
        list.Text(ink, {centre.x, centre.y + 150 * s}, "Gold: " + endlessUndeadGold, 34 * s, Color::Rgb(150, 110, 20),
                  platform::TextAlign::Center);
    list.Text(ink, {centre.x, centre.y + 220 * s}, "Tap to begin", 30 * s, inkColor.WithAlpha(0.7f),
              platform::TextAlign::Center);
}

}  // namespace quendar
