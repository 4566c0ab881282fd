/*
 * Builds the battle HUD's object tree in code and wires it to one Hud component. Build creates the
 * root, the Hud and the main canvas, then passes the Hud by reference to one helper per region;
 * each helper places its widgets and writes most of them into the Hud's fields. Control flows back
 * through the captured Hud: a press on a build button or a stance toggle calls one of its methods.
 * Panels that the battle switches on later are built inactive. The Hud must therefore exist before
 * any widget and live as long as the buttons that call it.
 */
#include "hud/HudBuilder.h"

#include <functional>
#include <string>

#include "battle/HudText.h"
#include "hud/BattleScreensBuilder.h"
#include "hud/ButtonSparkles.h"
#include "hud/ControlPanelsBuilder.h"
#include "hud/EndlessUndeadHudBuilder.h"
#include "hud/FPSCounter.h"
#include "hud/Hud.h"
#include "hud/HudInventoryBuilder.h"
#include "hud/HudKit.h"
#include "hud/HudUnitButton.h"
#include "hud/IfPressedMoveDown.h"
#include "hud/MenuBlur.h"
#include "hud/PersonalityMessage.h"
#include "hud/ShowIfKingWasInLoadout.h"
#include "hud/StartOfGameScroll.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "hud/VersionDisplay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace quendar {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::TextAnchor;
using platform::UiEffectKind;
using platform::UiEffectSource;
using platform::Vec2;
using K = HudKit;

namespace {

// Anchors run from 0 to 1 with y growing downward, so top is 0 and bottom is 1. A widget pinned to
// a right or bottom edge needs a negative offset on that axis to move inward: the economy panel at
// the top right uses {-14, 14}.
constexpr Vec2 kTopLeft{0, 0}, kTopRight{1, 0}, kTop{0.5f, 0}, kCentre{0.5f, 0.5f}, kLeft{0, 0.5f};
constexpr Vec2 kBottomLeft{0, 1}, kBottomRight{1, 1};
// Six buttons and five gaps make a row of 6 * 84 + 5 * 8 = 544. The row's panel and each button's
// x are both worked out from these values, so change sizes here and not in the helpers.
constexpr float kBuildButtonWidth = 84, kBuildButtonHeight = 92, kBuildButtonGap = 8;
constexpr float kStanceSize = 66, kStanceGap = 8;

// The build buttons' object names, by slot.
const char* const kKindNames[] = {"Miner", "Rizuvureva", "Archer", "Zivizuvu", "Durozovo", "Giant"};

// A counter with a picture and a number, which shakes and flashes red on "NotEnough".
platform::UiText* Counter(Engine& engine, GameObject* panel, const std::string& name, Vec2 at, float width,
                          HudIcons::Icon icon, const std::string& text, Color color, platform::UiAnimator*& animator) {
    GameObject* counter = K::Place(engine, panel, name + "Counter", kLeft, kLeft, at, {width, 44});
    // Handed back through the reference parameter because the return value is already the number's
    // text. The caller must store it before the next Counter call, which overwrites the same
    // variable.
    animator = counter->AddComponent<platform::UiAnimator>();
    // Both effects answer the one trigger name, so a single "NotEnough" shakes the counter and
    // flashes it together. The flash also carries name, which is the name of the number's object
    // below; the two must stay equal.
    animator->effects = {
        K::Effect("NotEnough", UiEffectSource::Trigger, UiEffectKind::Shake, 0.4f, 8, HudKit::kDanger),
        K::Effect("NotEnough", UiEffectSource::Trigger, UiEffectKind::Flash, 0.4f, 1, HudKit::kDanger, name)};
    K::AddIcon(K::Place(engine, counter, name + "Icon", kLeft, kLeft, {0, 0}, {32, 32}), std::move(icon));
    // The number starts at 40, which leaves 8 after the 32 wide icon, and takes the rest of the
    // counter: 100 of the gold counter's 140.
    GameObject* number = K::Place(engine, counter, name, kLeft, kLeft, {40, 0}, {width - 40, 40});
    return K::AddText(number, text, 28, color, TextAnchor::MiddleLeft);
}

// Makes a bare container without the position and size that K::Place takes. The caller, or a
// component on the object, fills it.
GameObject* Child(Engine& engine, GameObject* parent, const std::string& name, bool active = true) {
    GameObject* object = engine.CreateObject(name, parent);
    object->SetActive(active);
    return object;
}


}  // namespace

// Each call makes a new root and does not look for a HUD that already exists. The returned pointer
// is the component on that root; the Hud itself refers to its widgets mostly through weak
// references, so it does not keep them alive.
Hud* HudBuilder::Build(Engine& engine) {
    GameObject* root = engine.CreateObject("Hud");
    auto* hud = root->AddComponent<Hud>();
    GameObject* canvas = engine.CreateObject("HudCanvas", root);
    K::AddCanvas(canvas, 0);
    // Both lists must hold whatever SetCanvasActive is to switch. A canvas added here later has to
    // be pushed too, or it would stay on when the HUD goes off.
    hud->canvases.push_back(canvas);
    hud->canvasGroups.push_back(canvas->AddComponent<platform::CanvasGroup>());

    GameObject* main = K::Fill(engine, canvas, "MainHud");
    auto* look = main->AddComponent<platform::UiAnimator>();
    // The effect's name must match the flag the Hud drives, hudShowing_{"isShowing"}; with another
    // name the main HUD would no longer follow the menu.
    look->effects = {K::Effect("isShowing", UiEffectSource::Bool, UiEffectKind::Show, 0.15f, 1, HudKit::kDanger)};
    hud->mainHud = look;
    BuildBuildButtons(engine, *hud, main);
    BuildEconomy(engine, *hud, main);
    BuildStances(engine, *hud, main);
    BuildMessages(engine, *hud, main);
    BuildCornerTexts(engine, main);
    // Built under the canvas beside MainHud, not inside it, so the look that hides MainHud while a
    // menu is open does not take these screens with it.
    BuildScreens(engine, *hud, canvas);
    ControlPanelsBuilder::Build(engine, *hud, root);
    BuildMenuBlur(engine, *hud, root);
    return hud;
}

void HudBuilder::BuildBuildButtons(Engine& engine, Hud& hud, GameObject* parent) {
    const float width = 6 * kBuildButtonWidth + 5 * kBuildButtonGap;
    GameObject* panel = K::Place(engine, parent, "LeftHudPanel", kTopLeft, kTopLeft, {14, 14}, {width, kBuildButtonHeight});
    hud.leftHudPanel = panel;
    for (int slot = 0; slot < 6; ++slot) BuildUnitButton(engine, hud, panel, slot);
}

void HudBuilder::BuildUnitButton(Engine& engine, Hud& hud, GameObject* panel, int slot) {
    const std::string kind = kKindNames[slot];
    // The order must match kKindNames and Hud::kButtonKinds, since one slot number indexes all
    // three. Slot 2, for example, gives the name "Archer", the kind ARCHER and BuildArcher. The
    // lambdas refer to the Hud itself, so they stay valid after this method returns.
    const std::function<void()> handlers[] = {[&hud] { hud.BuildMiner(); },      [&hud] { hud.BuildRizuvureva(); },
                                              [&hud] { hud.BuildArcher(); },     [&hud] { hud.BuildZivizuvu(); },
                                              [&hud] { hud.BuildDurozovo(); },   [&hud] { hud.BuildGiant(); }};
    // Slot 0 starts at 0 and slot 5 at 5 * 92 = 460, so the last button ends at 544, exactly the
    // panel's width.
    const float x = static_cast<float>(slot) * (kBuildButtonWidth + kBuildButtonGap);
    GameObject* object =
        K::Place(engine, panel, "Build" + kind, kTopLeft, kTopLeft, {x, 0}, {kBuildButtonWidth, kBuildButtonHeight});
    auto* unitButton = object->AddComponent<HudUnitButton>();
    // Set before the icon is made, because HudIcons::ForKind reads it further down.
    unitButton->unitType = Hud::kButtonKinds[static_cast<std::size_t>(slot)];
    hud.hudUnitButtons[static_cast<std::size_t>(slot)] = unitButton;

    // The haste outline sits behind the face, reaching out past it while it pulses.
    GameObject* glow = K::Place(engine, object, "Outline", kCentre, kCentre, {}, {kBuildButtonWidth + 6, kBuildButtonHeight + 6});
    unitButton->outline = K::AddPanel(glow, HudKit::kGoldText, 16);
    // The outline is 90 by 98, so it reaches 3 past the button on each side. With raycasts off,
    // that rim does not widen the area that takes presses.
    unitButton->outline->raycastTarget = false;
    unitButton->outline->SetEnabled(false);
    GameObject* face = K::Fill(engine, object, "Face");
    platform::Button* button = K::AddButton(object, handlers[slot]);
    button->SetTargetGraphic(K::AddPanel(face, HudKit::kAccent, 12, true));

    // Icon, coin and cost share this one parent so that a press moves them together. The timer,
    // the queue badge and the cancel button hang outside it and keep their place.
    GameObject* content = K::Fill(engine, face, "Content");
    object->AddComponent<IfPressedMoveDown>()->moveDown = content->GetComponent<platform::RectTransform>();
    unitButton->icon = K::AddIcon(K::Place(engine, content, "Icon", kTop, kTop, {0, 6}, {58, 58}),
                                  HudIcons::ForKind(unitButton->unitType));
    K::AddIcon(K::Place(engine, content, "CostCoin", kBottomLeft, kBottomLeft, {10, -6}, {16, 16}), HudIcons::Coin());
    unitButton->cost = K::AddText(K::Place(engine, content, "Cost", kBottomLeft, kBottomLeft, {28, -3}, {52, 22}), "0",
                                  17, HudKit::kGoldText, TextAnchor::MiddleLeft);

    // Added to the face after Content and left inactive. Its raycasts are off so that a running
    // build does not stop further presses from queueing more units.
    platform::UiImage* spinner = K::AddPanel(K::Fill(engine, face, "BuildTimer", false), Color(0, 0, 0, 0.5f), 12);
    spinner->fillMethod = platform::FillMethod::Radial360;
    spinner->fillOrigin = platform::FillOrigin::Top;
    spinner->raycastTarget = false;
    unitButton->buildTimer = spinner;
    // Badge and cancel sit inside the corners: the buttons stand too close for them to reach out.
    GameObject* queue = K::Place(engine, object, "QueueCount", kTopRight, kTopRight, {-4, 4}, {28, 28}, false);
    // The badge covers a corner of the build button, so it must not catch presses meant for the
    // button.
    K::AddPanel(queue, HudKit::kGoldText, 14)->raycastTarget = false;
    unitButton->queueCount = K::AddText(queue, "0", 17, Color::Rgb(40, 30, 10));

    // Spans x 4 to 32 while the queue badge spans 52 to 80 of the 84 wide button, so the two never
    // overlap. It has its own Button, separate from the build button it sits on.
    GameObject* cancel = K::Place(engine, object, "Cancel" + kind, kTopLeft, kTopLeft, {4, 4}, {28, 28}, false);
    // Captures the component on the parent object, of which this cancel button is a child.
    platform::Button* cancelButton = K::AddButton(cancel, [unitButton] { unitButton->CancelButton(); });
    cancelButton->SetTargetGraphic(K::AddPanel(cancel, HudKit::kDanger, 14, true));
    K::AddIcon(K::Place(engine, cancel, "Icon", kCentre, kCentre, {}, {16, 16}), HudIcons::Cancel());
    unitButton->cancelButton = cancelButton;
    unitButton->whipActivatedParticleSystem = K::Fill(engine, object, "HasteSparks", false)->AddComponent<ButtonSparkles>();
}

void HudBuilder::BuildEconomy(Engine& engine, Hud& hud, GameObject* parent) {
    GameObject* panel = K::Place(engine, parent, "EconomyHudPanel", kTopRight, kTopRight, {-14, 14}, {300, 52});
    K::AddPanel(panel, HudKit::kPanel, 14, true);
    hud.economyHudPanel = panel;
    platform::UiAnimator* animator = nullptr;
    hud.goldText = Counter(engine, panel, "Gold", {12, 0}, 140, HudIcons::Coin(), "0", HudKit::kGoldText, animator);
    // Must come before the population counter is built: that call reuses animator and would
    // replace the gold one.
    hud.goldCounter = animator;
    hud.populationText =
        Counter(engine, panel, "Population", {160, 0}, 136, HudIcons::Figure(), "0/50", HudKit::kLightText, animator);
    hud.populationCounter = animator;
    // The offset of 322 is the economy panel's margin of 14, its width of 300 and a gap of 8, so
    // the badge sits just left of the panel. Widening the panel means moving the badge.
    GameObject* king = K::Place(engine, parent, "KingBadge", kTopRight, kTopRight, {-322, 20}, {40, 40});
    K::AddIcon(king, HudIcons::Crown());
    king->AddComponent<ShowIfKingWasInLoadout>();
}

void HudBuilder::BuildStances(Engine& engine, Hud& hud, GameObject* parent) {
    // Three toggles with a gap before, between and after them: 3 * 66 + 4 * 8 = 230. The panel's y
    // of 74 is the economy panel's 14 + 52 plus a gap of 8.
    const float width = 3 * kStanceSize + 4 * kStanceGap;
    GameObject* backing =
        K::Place(engine, parent, "RightHudBackingPanel", kTopRight, kTopRight, {-14, 74}, {width, kStanceSize + 2 * kStanceGap});
    K::AddPanel(backing, HudKit::kPanel, 14, true);
    hud.rightHudBackingPanel = backing;
    GameObject* strategy = K::Fill(engine, backing, "RightHudStrategyButtons");
    hud.rightHudStrategyButtons = strategy;
    auto* group = strategy->AddComponent<platform::ToggleGroup>();
    struct Stance {
        const char* name;
        HudIcons::Icon icon;
        // Points at the Hud's own field, which the loop fills once the toggle exists.
        platform::Weak<platform::Toggle>* toggle;
        void (Hud::*handler)(bool);
    };
    // Rows run left to right on screen. The starting stance is picked below by index 1, so moving
    // the defence row means changing that index as well.
    Stance stances[] = {{"GarrisonStance", HudIcons::Garrison(), &hud.garrisonToggle, &Hud::Garrison},
                        {"DefendStance", HudIcons::Defend(), &hud.defendToggle, &Hud::Defend},
                        {"AttackStance", HudIcons::Attack(), &hud.attackToggle, &Hud::Attack}};
    for (int i = 0; i < 3; ++i) {
        Stance& stance = stances[i];
        // Gives 8, 82 and 156; the last toggle ends at 222, leaving the closing gap of 8.
        const float x = kStanceGap + static_cast<float>(i) * (kStanceSize + kStanceGap);
        GameObject* object = K::Place(engine, strategy, stance.name, kLeft, kLeft, {x, 0}, {kStanceSize, kStanceSize});
        auto* toggle = object->AddComponent<platform::Toggle>();
        toggle->SetTargetGraphic(K::AddPanel(K::Fill(engine, object, "Face"), Color::Rgb(44, 54, 72), 12));
        toggle->SetGraphic(K::AddPanel(K::Fill(engine, object, "On"), HudKit::kAccent, 12));
        GameObject* icon = K::Place(engine, object, "Icon", kCentre, kCentre, {}, {46, 46});
        K::AddIcon(icon, std::move(stance.icon));
        object->AddComponent<IfPressedMoveDown>()->moveDown = icon->GetComponent<platform::RectTransform>();
        // The battle starts in defence: shown so before the team exists, so the group need not pick one.
        toggle->SetIsOn(i == 1, false);
        toggle->SetGroup(group);
        // Copied out of the row because stances is a local array that is gone when the method
        // returns, while the listener runs much later.
        const auto handler = stance.handler;
        // Added after the starting state and the group are set, so building the HUD does not
        // itself call a stance method. The handler also gets false when a toggle goes off, and the
        // Hud's stance methods act only on true.
        toggle->onValueChanged.AddListener([&hud, handler](bool on) { (hud.*handler)(on); });
        *stance.toggle = toggle;
    }
}

void HudBuilder::BuildMessages(Engine& engine, Hud& hud, GameObject* parent) {
    GameObject* objective = K::Place(engine, parent, "LevelObjectivePanel", kTop, kTop, {0, 120}, {600, 46}, false);
    K::AddPanel(objective, HudKit::kPanel, 14, true);
    hud.levelObjectivePanel = objective;
    GameObject* objectiveText = K::Place(engine, objective, "LevelObjectiveText", kCentre, kCentre, {}, {580, 40});
    K::AddText(objectiveText, "", 22, HudKit::kLightText);
    // The Hud keeps the text's object here, not its text component, so whoever sets the objective
    // has to fetch the component from it.
    hud.levelObjectiveText = objectiveText;

    GameObject* tutorial = K::Fill(engine, parent, "TutorialMessage", false);
    auto* message = tutorial->AddComponent<TutorialMessage>();
    // Has its own active flag, apart from the message's, so a message can show with or without the
    // darkened field. With raycasts off it only dims and does not hold back input to the battle.
    GameObject* backdrop = K::Fill(engine, tutorial, "BlockImage", false);
    K::AddPanel(backdrop, Color(0, 0, 0, 0.3f), 0)->raycastTarget = false;
    message->blockImage = backdrop;
    GameObject* box = K::Place(engine, tutorial, "Box", kTop, kTop, {0, 176}, {720, 86});
    K::AddPanel(box, Color::Rgb(24, 30, 42, 230), 16, true);
    message->text = K::AddText(K::Place(engine, box, "Text", kCentre, kCentre, {}, {690, 76}), "", 22, Color::White());
    message->text->wrap = true;
    hud.tutorialMessage = tutorial;

    // Unlike its neighbours, the arrow is left active and is not stored in the Hud here; its
    // component has to manage whether it is seen.
    K::Place(engine, parent, "TutorialArrow", kCentre, kCentre, {}, {10, 10})->AddComponent<TutorialArrow>();

    // The lessons show it and give its button their own skip.
    GameObject* skip = K::Place(engine, parent, "SkipTutorialButton", kTopRight, kTopRight, {-14, 160}, {150, 52}, false);
    GameObject* skipFace = K::Fill(engine, skip, "SkipButton");
    // The empty handler makes a press do nothing until a lesson supplies its own.
    K::AddButton(skipFace, [] {})->SetTargetGraphic(K::AddPanel(skipFace, HudKit::kAccent, 14, true));
    K::AddText(K::Fill(engine, skipFace, "Text"), "Skip", 22, Color::White());
    hud.skipTutorialButton = skip;

    // The hand over the archer's aiming area: draw back, then let go.
    GameObject* hand = K::Place(engine, parent, "VuzedivoShootTutorial", kBottomRight, kBottomRight, {-120, -150}, {300, 110}, false);
    K::AddIcon(K::Place(engine, hand, "Hand", kTop, kTop, {0, 0}, {48, 48}), HudIcons::Dot());
    K::AddText(K::Place(engine, hand, "Text", kBottomLeft, kBottomLeft, {0, 0}, {300, 56}), "Pull back, then let go", 20,
               HudKit::kGoldText);
    hud.vuzedivoShootTutorial = hand;

    // A hint across the field's middle: the first level's lesson shows it while it asks for a swipe.
    GameObject* swipe = K::Place(engine, parent, "SwipeAnimation", kCentre, kCentre, {0, 40}, {420, 60}, false);
    K::AddText(swipe, "<<  swipe  >>", 40, Color::White());
    hud.swipeAnimation = swipe;
}

void HudBuilder::BuildCornerTexts(Engine& engine, GameObject* parent) {
    GameObject* fps = K::Place(engine, parent, "FPSCounter", kBottomLeft, kBottomLeft, {12, -8}, {90, 22});
    K::AddText(fps, "", 16, HudKit::kLightText, TextAnchor::MiddleLeft);
    fps->AddComponent<FPSCounter>();
    GameObject* version = K::Place(engine, parent, "VersionDisplay", kBottomRight, kBottomRight, {-12, -6}, {140, 18});
    // The component sits on the parent and its text on a child made afterwards, so a lookup made
    // while the component is being added would find no text. The FPS counter differs: its text is
    // on the same object and is added first.
    version->AddComponent<VersionDisplay>();
    K::AddText(K::Fill(engine, version, "Text"), "", 13, HudKit::kLightText.WithAlpha(0.55f), TextAnchor::MiddleRight);
}

void HudBuilder::BuildScreens(Engine& engine, Hud& hud, GameObject* canvas) {
    GameObject* scroll = Child(engine, canvas, "StartOfGameScroll");
    hud.startOfGameScroll = scroll->AddComponent<StartOfGameScroll>();
    // Starts inactive inside an active scroll, so the survivors part can be switched without
    // touching the rest of the scroll.
    hud.startOfGameScroll->endlessUndeadSurvivorsDisplay = Child(engine, scroll, "EndlessUndeadSurvivors", false);
    EndlessUndeadHudBuilder::BuildSurvivors(engine, hud.startOfGameScroll->endlessUndeadSurvivorsDisplay.Get());
    BattleScreensBuilder::Build(engine, hud, canvas);
    BuildPersonalityMessage(engine, hud, canvas);
    hud.tapPrompt = K::Line(engine, canvas, "TapPrompt", "Tap! Tap! Tap!", {960, 820}, 56, Color::White());
    hud.tapPrompt->SetActive(false);
    // Starts with empty text, because the sunset levels set the countdown line as it runs.
    hud.attackingAtSunsetPanel =
        K::Line(engine, canvas, "AttackingAtSunset", "", {960, 200}, 44, Color::Rgb(255, 196, 120));
    hud.attackingAtSunsetPanel->SetActive(false);
    hud.endlessUndeadCanNotSaveAndQuit = Child(engine, canvas, "EndlessUndeadCanNotSaveAndQuit", false);
    hud.inventoryHud = HudInventoryBuilder::Build(engine, canvas);
    EndlessUndeadHudBuilder::BuildAlerts(engine, canvas);
}

void HudBuilder::BuildPersonalityMessage(Engine& engine, Hud& hud, GameObject* canvas) {
    // The rival's taunts: one line across the top of the field, its portrait at the left.
    GameObject* root = K::Line(engine, canvas, "PersonalityMessage", "", {960, 260}, 40, Color::Rgb(255, 214, 90));
    auto* message = root->AddComponent<PersonalityMessage>();
    GameObject* contents = K::Fill(engine, root, "Contents");
    message->contents = contents;
    // All portraits fill this same 56 by 56 box, so they lie on top of each other and only one
    // should be active at a time.
    GameObject* portraits = K::Place(engine, contents, "Portraits", kTop, kCentre, {-330, 173}, {56, 56});
    message->personalityImages = portraits;
    for (const auto& [type, name] : Personality::TypeNames()) {
        // The object's name comes from PersonalityMessage::PortraitName, so code that looks a
        // portrait up by type must use the same function. Each one shows the first letter of its
        // type's name.
        GameObject* portrait = K::Fill(engine, portraits, PersonalityMessage::PortraitName(type), false);
        K::AddPanel(portrait, Color::Rgb(120, 60, 140), 28, true);
        K::AddText(portrait, std::string(1, name[0]), 30, HudKit::kGoldText);
    }
    // Switched off last, once the contents and every portrait are in place.
    root->SetActive(false);
    hud.personalityMessage = root;
}

void HudBuilder::BuildMenuBlur(Engine& engine, Hud& hud, GameObject* root) {
    // Its own canvas, under the pause menu and over every other part of the HUD.
    GameObject* canvas = engine.CreateObject("MenuBlurCanvas", root);
    K::AddCanvas(canvas, 39);
    // Listed with the canvases so that SetCanvasActive switches it too, though it gets no canvas
    // group here.
    hud.canvases.push_back(canvas);
    hud.mobileBlur = K::Fill(engine, canvas, "MenuBlur")->AddComponent<MenuBlur>();
}

}  // namespace quendar
