/*
 * Assembles four hidden screens under the HUD's canvas from HudKit pieces and leaves their
 * behaviour to the components placed on them. Each build step makes a root, stores it in hud so
 * that it can be shown later, and gives the screen's component the objects it is to drive. Button
 * presses then take one of two paths: into a component through a captured pointer, or to
 * GameController, which is looked up at the moment of the press. Nothing here runs per frame; once
 * Build returns, only those callbacks and components act.
 */
#include "hud/BattleScreensBuilder.h"

#include <functional>
#include <string>

#include "battle/BattleLevel.h"
#include "battle/GameController.h"
#include "battle/HudText.h"
#include "battle/WinMenu.h"
#include "hud/DefeatMenu.h"
#include "hud/GemBonusForWatchingAdMenu.h"
#include "hud/HighlightAnimator.h"
#include "hud/Hud.h"
#include "hud/HudKit.h"
#include "hud/LevelRewardPanel.h"
#include "hud/MissionModeVictoryMenu.h"
#include "hud/PauseMenu.h"
#include "hud/ResumeBoard.h"
#include "hud/ShowBestMoment.h"
#include "hud/StarsPanel.h"
#include "hud/UnitUnlocked.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPicture.h"

namespace quendar {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using K = HudKit;

namespace {

// Anchors are fractions of the parent with y growing downwards, so an offset from kBottom has to
// be negative to move a part up into view.
constexpr Vec2 kTop{0.5f, 0}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 1};
// Over the win screen's lines (10) and, for the pause menu, over the menu's veil (39).
constexpr int kUnitUnlockedSortOrder = 30;
constexpr int kPauseMenuSortOrder = 40;
constexpr Vec2 kButtonSize{220, 56};
constexpr Color kGold = HudKit::kGoldText;
// The highlight card at rest: right of the win screen's lines, tilted; the full view doubles it in the centre.
constexpr Vec2 kHighlightAt{430, 30}, kHighlightSize{256, 144};
constexpr float kHighlightTilt = 7;

// A labelled button: a panel in the accent colour with its text.
GameObject* TextButton(Engine& engine, GameObject* parent, const std::string& name, const std::string& label,
                       Vec2 anchor, Vec2 at, std::function<void()> onClick, Vec2 size = kButtonSize) {
    // The kit takes the size before the callback; here the size comes last so that most callers
    // can leave it at kButtonSize.
    return K::TextButton(engine, parent, name, label, anchor, at, size, std::move(onClick));
}

// A switch with its label to the right; it shows "on" as a filled box.
platform::Toggle* Switch(Engine& engine, GameObject* parent, const std::string& name, const std::string& label,
                         Vec2 at, std::function<void()> onChange) {
    // The box takes the first 44 units of the row, the label starts at 60 and its 240 units end
    // exactly at the row's width of 300. A wider label needs a wider row.
    GameObject* row = K::Place(engine, parent, name, kTop, kCentre, at, {300, 48});
    GameObject* box = K::Place(engine, row, "Box", {0, 0.5f}, {0, 0.5f}, {0, 0}, {44, 44});
    auto* toggle = box->AddComponent<platform::Toggle>();
    toggle->SetTargetGraphic(K::AddPanel(K::Fill(engine, box, "Face"), Color::Rgb(44, 54, 72), 10));
    toggle->SetGraphic(K::AddPanel(K::Place(engine, box, "On", kCentre, kCentre, {}, {30, 30}), HudKit::kAccent, 8));
    // The new value is dropped because the handlers passed in take no argument; whoever handles
    // the change has to get the state elsewhere, for instance from the toggle stored in the menu.
    toggle->onValueChanged.AddListener([onChange = std::move(onChange)](bool) { onChange(); });
    K::AddText(K::Place(engine, row, "Label", {0, 0.5f}, {0, 0.5f}, {60, 0}, {240, 44}), label, 24,
               HudKit::kLightText, platform::TextAnchor::MiddleLeft);
    return toggle;
}

GameObject* Panel(Engine& engine, GameObject* parent, const std::string& name, Vec2 size, bool active = true) {
    // Pass active as false for a panel that must wait for a press before it appears.
    GameObject* panel = K::Place(engine, parent, name, kCentre, kCentre, {}, size, active);
    K::AddPanel(panel, HudKit::kPanel, 18, true);
    return panel;
}

GameObject* Title(Engine& engine, GameObject* parent, const std::string& text, float y, float size = 36) {
    // The title hangs from the parent's top edge by its own centre, so y is the distance from that
    // edge to the middle of the text.
    GameObject* title = K::Place(engine, parent, "Title", kTop, kCentre, {0, y}, {480, 48});
    K::AddText(title, text, size, kGold);
    return title;
}

// Fetched at each press instead of being kept from build time, so no callback holds an old
// controller. The result can be null, and each caller checks it.
GameController* Controller(Engine& engine) { return GameController::Instance(engine); }

// The win screen's way on: a campaign win shows what it unlocked first; every other battle leaves.
void ContinueAfterWin(Engine& engine) {
    GameController* controller = Controller(engine);
    if (!controller) return;
    BattleLevel* level = controller->GetLevel();
    // A missing level counts as a battle outside the campaign and takes the plain way out, so the
    // player is not held on the win screen.
    if (level && level->GetGameType() == BattleLevel::GAME_TYPE::CAMPAIGN)
        controller->ShowUnlockOrQuit();
    else
        controller->Quit();
}

void Restart(Engine& engine) {
    // Without a controller the press does nothing.
    if (GameController* controller = Controller(engine)) controller->Restart();
}

void Quit(Engine& engine) {
    if (GameController* controller = Controller(engine)) controller->Quit();
}

}  // namespace

// None of the four steps reads what another one stored, so they depend on each other only through
// the canvas they share.
void BattleScreensBuilder::Build(Engine& engine, Hud& hud, GameObject* canvas) {
    BuildPauseMenu(engine, hud, canvas);
    BuildWinScreen(engine, hud, canvas);
    BuildDefeatScreen(engine, hud, canvas);
    BuildUnitUnlocked(engine, hud, canvas);
}

void BattleScreensBuilder::BuildPauseMenu(Engine& engine, Hud& hud, GameObject* canvas) {
    GameObject* root = K::Fill(engine, canvas, "PauseMenu", false);
    // A nested canvas follows its parent's sorting unless overrideSorting is set; without it the
    // order given here would not lift the menu above the rest.
    K::AddCanvas(root, kPauseMenuSortOrder)->overrideSorting = true;
    // The component sits on the root itself, which starts inactive, and the button callbacks below
    // keep a plain pointer to it. The buttons are children of the same root, so they belong to the
    // same tree as the menu they call.
    auto* menu = root->AddComponent<PauseMenu>();
    hud.pauseMenu = root;
    GameObject* panel = Panel(engine, root, "PausePanel", {560, 520});
    Title(engine, panel, "Paused", 40, 44);
    // The three rows are 56 units apart and 48 high, which leaves 8 between them. A row 300 wide
    // centred at -110 starts at -260, 20 units inside the panel's left edge at -280.
    menu->toggleMusic = Switch(engine, panel, "MusicToggle", "Music", {-110, 110}, [menu] { menu->MusicToggle(); });
    menu->toggleSound = Switch(engine, panel, "SoundToggle", "Sound", {-110, 166}, [menu] { menu->SoundToggle(); });
    menu->toggleUI = Switch(engine, panel, "UISizeToggle", "Small controls", {-110, 222}, [menu] { menu->UISizeToggle(); });
    TextButton(engine, panel, "ResumeButton", "Resume", kTop, {0, 300}, [menu] { menu->Resume(); });

    // The sub-menus share the bottom of the panel; the game type picks one.
    GameObject* campaign = K::Place(engine, panel, "CampaignMenu", kBottom, kBottom, {0, -20}, {520, 140});
    // Restart acts at once through the controller, while Quit goes to the menu's AskToQuit first.
    // The tournament and endless quit buttons below take that same route.
    TextButton(engine, campaign, "RestartButton", "Restart", kCentre, {-120, 0}, [&engine] { Restart(engine); });
    TextButton(engine, campaign, "QuitButton", "Quit", kCentre, {120, 0}, [menu] { menu->AskToQuit(); });
    menu->campaignMenu = campaign;

    // Same anchor, offset and size as the campaign menu, so two of these sub-menus active together
    // would lie on top of each other.
    GameObject* tournament = K::Place(engine, panel, "TournamentMenu", kBottom, kBottom, {0, -20}, {520, 140});
    auto* board = K::Place(engine, tournament, "ResumeBoard", kTop, kTop, {0, 0}, {520, 60})->AddComponent<ResumeBoard>();
    // Round and difficulty are each 240 wide and 20 from their own side, so in the 520 of the
    // board they meet at 260 without overlapping. Both texts start empty.
    board->round = K::Place(engine, &board->gameObject(), "Round", {0, 0.5f}, {0, 0.5f}, {20, 0}, {240, 40});
    K::AddText(board->round.Get(), "", 22, HudKit::kLightText, platform::TextAnchor::MiddleLeft);
    board->difficulty = K::Place(engine, &board->gameObject(), "Difficulty", {1, 0.5f}, {1, 0.5f}, {-20, 0}, {240, 40});
    K::AddText(board->difficulty.Get(), "", 22, HudKit::kLightText, platform::TextAnchor::MiddleRight);
    // The button's centre is 40 above the bottom of a 140 high area, so it spans 72 to 128 and
    // clears the board, which ends at 60.
    TextButton(engine, tournament, "TournamentQuitButton", "Quit", kBottom, {0, -40}, [menu] { menu->AskToQuit(); });
    menu->tournamentMenu = tournament;

    GameObject* endless = K::Place(engine, panel, "EndlessUndeadMenu", kBottom, kBottom, {0, -20}, {520, 140});
    // Saving calls the controller directly and skips the question that giving up leads to.
    TextButton(engine, endless, "SaveAndQuitButton", "Save and quit", kCentre, {-120, 0}, [&engine] {
        if (GameController* controller = Controller(engine)) controller->SaveAndQuitForEndlessUndead();
    });
    TextButton(engine, endless, "EndlessUndeadQuitButton", "Give up", kCentre, {120, 0}, [menu] { menu->AskToQuit(); });
    menu->endlessUndeadMenu = endless;

    // A child of the root and not of the pause panel, so it is centred over the whole menu and can
    // be switched without touching the panel. It starts hidden, and its two buttons report the
    // answer to the menu.
    GameObject* sure = Panel(engine, root, "AreYouSure", {460, 220}, false);
    Title(engine, sure, "Leave the battle?", 50, 32);
    TextButton(engine, sure, "AreYouSureYes", "Yes", kBottom, {-110, -50}, [menu] { menu->ConfirmQuit(); }, {180, 56});
    TextButton(engine, sure, "AreYouSureNo", "No", kBottom, {110, -50}, [menu] { menu->CancelQuit(); }, {180, 56});
    menu->areyouSure = sure;
}

void BattleScreensBuilder::BuildWinScreen(Engine& engine, Hud& hud, GameObject* canvas) {
    GameObject* screen = K::Fill(engine, canvas, "WinScreen", false);
    hud.winScreen = screen;
    auto* menu = screen->AddComponent<WinMenu>();
    menu->titleText = K::Line(engine, screen, "Title", "Victory!", {960, 220}, 110, kGold);
    menu->timeText = K::Line(engine, screen, "Time", "", {960, 360}, 48);
    menu->winMessageText = K::Line(engine, screen, "WinMessage", "", {960, 450}, 40);
    menu->gemsText = K::Line(engine, screen, "Gems", "", {960, 540}, 44, kGold);
    // Shares its place with gemsText, so only one of the two should carry text at a time; both
    // would print over each other.
    menu->gemsEndlessText = K::Line(engine, screen, "GemsEndless", "", {960, 540}, 44, kGold);
    menu->endlessBackground = K::Fill(engine, screen, "EndlessBackground");
    menu->tournamentModeProfiles = K::Fill(engine, screen, "TournamentModeProfiles");
    // The landing pads have no graphic and show nothing: they are positions handed to the menu.
    // Both lie at the same spot, level with the time line.
    menu->gemLandingPad = K::Place(engine, screen, "GemLandingPad", kTop, kCentre, {0, 360}, {40, 40});
    menu->gemLandingPadTournament = K::Place(engine, screen, "GemLandingPadTournament", kTop, kCentre, {0, 360}, {40, 40});

    GameObject* crowns = K::Place(engine, screen, "MissionModeVictoryMenu", kTop, kCentre, {0, 80}, {300, 40});
    auto* crown = crowns->AddComponent<MissionModeVictoryMenu>();
    // The three crown lines share one position, so at most one should be visible for a given win.
    crown->normalCrown = K::Line(engine, crowns, "NormalCrown", "Normal crown", {960, 120}, 40, kGold);
    crown->hardCrown = K::Line(engine, crowns, "HardCrown", "Hard crown", {960, 120}, 40, kGold);
    crown->insaneCrown = K::Line(engine, crowns, "InsaneCrown", "Insane crown", {960, 120}, 40, kGold);

    GameObject* stars = K::Place(engine, screen, "StarsPanel", kTop, kCentre, {0, 430}, {360, 44});
    K::AddPanel(stars, HudKit::kPanel, 12, true);
    auto* starsPanel = stars->AddComponent<StarsPanel>();
    // Anchored and pivoted at its left middle, so a change of width moves only the right end. At
    // full width, 344 of 360, it leaves 8 units on either side, and its height of 28 leaves 8
    // above and below.
    GameObject* bar = K::Place(engine, stars, "CurrentStarsBar", {0, 0.5f}, {0, 0.5f}, {8, 0}, {344, 28});
    starsPanel->currentStarsBar = K::AddPanel(bar, kGold.WithAlpha(0.8f), 8);
    starsPanel->currentStars = K::Fill(engine, stars, "CurrentStars");
    K::AddText(starsPanel->currentStars.Get(), "", 22, Color::White());

    // The level's one-off reward card; hidden until a first win of a bonus level fills it.
    GameObject* reward = K::Place(engine, screen, "LevelRewardPanel", kTop, kCentre, {0, 510}, {360, 60}, false);
    // The panel's component lives on the hidden outer object, with the visible card as a child.
    reward->AddComponent<LevelRewardPanel>();
    GameObject* card = K::Fill(engine, reward, "Card");
    K::AddPanel(card, HudKit::kPanel, 12, true);
    K::AddText(K::Fill(engine, card, "Label"), "", 24, kGold);
    // The one part of this screen that the HUD gets separately; the others are reached through the
    // screen or its components.
    hud.levelRewardPanel = reward;

    // The offer of the won battle's gems again for a rewarded ad; it hides itself when no ad is ready.
    GameObject* bonus = K::Place(engine, screen, "GemBonusForWatchingAdMenu", kBottom, kCentre, {0, -150}, {420, 60});
    auto* offer = bonus->AddComponent<GemBonusForWatchingAdMenu>();
    // The button fills its holder. It spans 180 to 120 units above the bottom and Continue spans
    // 98 to 42, so the two stay 22 apart.
    TextButton(engine, bonus, "WatchAdButton", "Watch an ad for the gems again", kCentre, {0, 0},
               [offer] { offer->WatchAd(); }, {420, 60});

    BuildHighlight(engine, screen);

    // Goes through ContinueAfterWin and not straight to Quit; otherwise a campaign win would leave
    // without showing its unlock.
    TextButton(engine, screen, "ContinueButton", "Continue", kBottom, {0, -70}, [&engine] { ContinueAfterWin(engine); });
}

// Nests the picture and the buttons in a panel inside the card. Two components on the card share
// the picture: the animator answers the view and close buttons, ShowBestMoment answers the share
// button. No pointer goes to the HUD, so the card lives and hides with the win screen.
void BattleScreensBuilder::BuildHighlight(Engine& engine, GameObject* screen) {
    GameObject* card = K::Place(engine, screen, "Highlight", kCentre, kCentre, kHighlightAt, kHighlightSize);
    GameObject* panel = K::Fill(engine, card, "HighlightPanel");
    auto* picture = K::Fill(engine, panel, "HighlightPicture")->AddComponent<platform::UiPicture>();
    // Only the picture is tilted; the panel and its buttons stay level.
    picture->rotation = kHighlightTilt;
    auto* animator = card->AddComponent<HighlightAnimator>();
    animator->picture = picture;
    // The card's buttons are sized for its resting size and grow with it.
    GameObject* view = K::Fill(engine, panel, "HighlightViewButton");
    // The button needs a graphic, so it gets a fully transparent one that covers the card and lets
    // the picture show through.
    K::AddButton(view, [animator] { animator->ViewHighlight(); })->SetTargetGraphic(K::AddPanel(view, Color::Clear(), 0));
    auto smallButton = [&](const std::string& name, const std::string& label, Vec2 anchor, Vec2 at,
                           std::function<void()> onClick) {
        // Buttons 96 wide centred at -54 and 54 leave 12 units between them. They are made after
        // the view button that covers the card, so that they lie above it.
        GameObject* object = K::Place(engine, panel, name, anchor, kCentre, at, {96, 26});
        K::AddButton(object, std::move(onClick))->SetTargetGraphic(K::AddPanel(object, HudKit::kAccent, 8, true));
        K::AddText(K::Fill(engine, object, "Label"), label, 14, HudKit::kLightText);
        return object;
    };
    auto* show = card->AddComponent<ShowBestMoment>();
    animator->shareButton =
        smallButton("HighlightShareButton", "Share", kBottom, {-54, 20}, [show] { show->ShareButton(); });
    // Close hands over to the animator's AnimateIn; nothing here hides the card itself.
    animator->closeButton =
        smallButton("HighlightCloseButton", "Close", kBottom, {54, 20}, [animator] { animator->AnimateIn(); });
    animator->viewButton = view;
    show->image = picture;
    show->panel = panel;
}

void BattleScreensBuilder::BuildDefeatScreen(Engine& engine, Hud& hud, GameObject* canvas) {
    GameObject* screen = K::Fill(engine, canvas, "DefeatScreen", false);
    hud.defeatScreen = screen;
    K::Line(engine, screen, "Title", "Defeat", {960, 320}, 110, Color::Rgb(230, 90, 80));
    // The menu gets just the description to fill. The title is fixed text, so no pointer to it is
    // kept.
    auto* menu = screen->AddComponent<DefeatMenu>();
    menu->description = K::Line(engine, screen, "Description", "", {960, 500}, 40);
    // Both buttons act at once through the controller; a lost battle asks no question before
    // leaving.
    TextButton(engine, screen, "RetryButton", "Retry", kBottom, {-130, -90}, [&engine] { Restart(engine); });
    TextButton(engine, screen, "DefeatQuitButton", "Quit", kBottom, {130, -90}, [&engine] { Quit(engine); });
}

void BattleScreensBuilder::BuildUnitUnlocked(Engine& engine, Hud& hud, GameObject* canvas) {
    GameObject* root = K::Fill(engine, canvas, "UnitUnlockedMenu", false);
    // Its own canvas lets the pop-up lie over the win screen, yet its order of 30 keeps it below
    // the pause menu at 40.
    K::AddCanvas(root, kUnitUnlockedSortOrder)->overrideSorting = true;
    hud.unitUnlockedMenu = root;
    auto* popup = root->AddComponent<UnitUnlocked>();
    GameObject* panel = Panel(engine, root, "UnitUnlockedPanel", {560, 300});
    Title(engine, panel, "New unit unlocked!", 44, 36);
    // By UnitUnlocked::UnitType.
    const char* const kinds[][2] = {{"UnlockedArcher", "Vuzedivo: shoots from afar"},
                                    {"UnlockedCastleArcher", "Archers on the castle wall"},
                                    {"UnlockedRizuvureva", "Rizuvureva: the swift sword"},
                                    {"UnlockedZivizuvu", "Zivizuvu: spear and shield"},
                                    {"UnlockedDurozovo", "Durozovo: summons and stuns"},
                                    {"UnlockedGiant", "Giant: shakes the ground"}};
    // Row i of kinds describes groups[i]. The loop runs to the size of groups, so a new unit type
    // needs its row here at the matching position, or the texts shift and the read goes past the
    // table.
    for (std::size_t i = 0; i < popup->groups.size(); ++i) {
        // All groups are built hidden at the same place; the pop-up is meant to show one at a
        // time.
        GameObject* group = K::Place(engine, panel, kinds[i][0], kTop, kCentre, {0, 130}, {520, 48}, false);
        K::AddText(group, kinds[i][1], 28, HudKit::kLightText);
        popup->groups[i] = group;
    }
    TextButton(engine, panel, "UnitUnlockedClose", "OK", kBottom, {0, -50}, [popup] { popup->Close(); }, {180, 56});
}

}  // namespace quendar
