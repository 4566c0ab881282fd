/*
 * Builds the whole control canvas in one pass and hands its parts to the Hud. Each kind's panel
 * goes through BuildPanel, which makes the joystick, then the two action buttons, and then wires
 * them into the panel's Controls component. That component later works through those references
 * and through the child and state names set here, so the names are part of the contract between
 * builder and controls. The banner is built last and carries its own deselect handler.
 */
#include "hud/ControlPanelsBuilder.h"

#include <string>

#include "battle/UserInterface.h"
#include "hud/ArcherControls.h"
#include "hud/Controls.h"
#include "hud/Hud.h"
#include "hud/HudKit.h"
#include "hud/Joystick.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace quendar {

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Vec2;
using K = HudKit;

namespace {
constexpr Vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 1}, kBottomLeft{0, 1}, kBottomRight{1, 1}, kTopLeft{0, 0},
    kRight{1, 0.5f}, kLeft{0, 0.5f};
// The joystick's area, and where its knob rests in it (reference units from the area's top-left).
constexpr Vec2 kJoystickArea{480, 380};
constexpr Vec2 kAimArea{760, 560};
// In the 480 by 380 area this is 170 from the left and 150 above the bottom edge, as y grows
// downwards here. The 150-wide ring around it spans 95 to 245 across and so stays inside the area.
constexpr Vec2 kJoystickRest{170, 230};
}  // namespace

// What tells one kind's panel from another's: its name and the moves its buttons show.
struct ControlPanelsBuilder::PanelLook {
    const char* name;
    HudIcons::Icon attackIcon;
    HudIcons::Icon blockIcon;
    // Adds the notice that Controls::UpdateMaxMinionsText shows and hides. Without it maxMinions
    // stays null and that method returns early.
    bool hasMinionNotice = false;
    bool isBow = false;  // the archer's panel: an aiming area and its own controls
};

void ControlPanelsBuilder::Build(Engine& engine, Hud& hud, GameObject* root) {
    GameObject* canvas = engine.CreateObject("ControlCanvas", root);
    K::AddCanvas(canvas, 1);
    hud.canvases.push_back(canvas);
    hud.canvasGroups.push_back(canvas->AddComponent<platform::CanvasGroup>());
    // The miner's attack button mines and its block button fights (the miner's roles are swapped).
    hud.rizuvurevaControls = BuildPanel(engine, canvas, {"RizuvurevaControls", HudIcons::Sword(), HudIcons::Shield()});
    hud.minerControls = BuildPanel(engine, canvas, {"MinerControls", HudIcons::Pickaxe(), HudIcons::Sword()});
    // These handles point at the miner panel's own objects, so the action button is the one with
    // the pickaxe and the block button the one with the sword. They can only be taken once
    // BuildPanel has filled the panel's fields.
    hud.minerActionButton = hud.minerControls->attackButton;
    hud.minerBlockButton = hud.minerControls->blockButton;
    // The first joystick is the panel's component, the second is the knob object that component
    // holds.
    hud.minerJoystickKnob = hud.minerControls->joystick->joystick;
    hud.archerControls = BuildPanel(engine, canvas, {"ArcherControls", HudIcons::Bow(), HudIcons::Shield(), false, true});
    // The Hud gets the object that carries the joystick component, which is the whole touch area
    // and not the knob as for the miner.
    hud.archerJoystick = &hud.archerControls->joystick->gameObject();
    hud.zivizuvuControls =
        BuildPanel(engine, canvas, {"ZivizuvuControls", HudIcons::ForKind(UnitType::ZIVIZUVU), HudIcons::Shield()});
    hud.durozovoControls = BuildPanel(engine, canvas, {"DurozovoControls", HudIcons::Staff(), HudIcons::Figure(), true});
    hud.giantControls = BuildPanel(engine, canvas, {"GiantControls", HudIcons::Club(), HudIcons::Quake()});
    BuildSelectedUnitBanner(engine, hud, canvas);
}

// The Controls component has to exist before the joystick is built, because BuildJoystick stores
// its result in it. The choice between ArcherControls and Controls is made here, and the rest of
// the wiring works on the common base.
Controls* ControlPanelsBuilder::BuildPanel(Engine& engine, GameObject* canvas, const PanelLook& look) {
    GameObject* panel = K::Fill(engine, canvas, look.name, false);
    Controls* controls = nullptr;
    if (look.isBow) {
        // Clear, right of the joystick: the drags on it draw the bow (the panel's ArcherControls takes them).
        K::AddPanel(K::Place(engine, panel, "AimArea", kBottomRight, kBottomRight, {}, kAimArea), Color::Clear(), 0);
        controls = panel->AddComponent<ArcherControls>();
    } else {
        controls = panel->AddComponent<Controls>();
    }
    BuildJoystick(engine, *controls, panel);
    // The attack button covers 36 to 164 units from the right edge and the block button 186 to
    // 286, which leaves a gap of 22. Their centres stand at nearly the same height, 104 and 102
    // above the bottom.
    GameObject* attack = BuildActionButton(engine, panel, "AttackButton", 128, 36, 40, look, true);
    GameObject* block = BuildActionButton(engine, panel, "BlockButton", 100, 186, 52, look, false);
    controls->attackButton = attack;
    controls->blockButton = block;
    // True exactly for a panel built with isBow, since that branch is what creates an
    // ArcherControls.
    if (auto* archer = dynamic_cast<ArcherControls*>(controls)) {
        // Where the hidden attack button stands: held, the camera follows the last arrow.
        archer->arrowCam = BuildActionButton(engine, panel, "ArrowCamButton", 128, 36, 40, look, true);
        // It shares its place and size with the attack button, so it starts hidden to keep the two
        // from showing together.
        archer->arrowCam->SetActive(false);
    }
    // The name must match the cover that BuildActionButton creates, as the lookup is dereferenced
    // at once.
    controls->primaryCooldown = attack->FindChild("Cooldown")->GetComponent<platform::UiImage>();
    controls->secondaryCooldown = block->FindChild("Cooldown")->GetComponent<platform::UiImage>();
    if (look.hasMinionNotice) {
        // Centred over the block button: that button's middle is 186 + 50 = 236 from the right.
        // Its top is at 52 + 100 = 152, so the notice starts 12 units above it.
        GameObject* notice = K::Place(engine, panel, "MaxMinions", kBottomRight, kBottom, {-236, -164}, {260, 30}, false);
        K::AddText(notice, "Every minion is summoned", 18, HudKit::kGoldText);
        controls->maxMinions = notice;
    }
    return controls;
}

void ControlPanelsBuilder::BuildJoystick(Engine& engine, Controls& controls, GameObject* panel) {
    GameObject* area = K::Place(engine, panel, "Joystick", kBottomLeft, kBottomLeft, {}, kJoystickArea);
    // Clear, but it catches the drags that steer.
    K::AddPanel(area, Color::Clear(), 0);
    // The component sits on the large clear area, so a drag may start anywhere in it and not just
    // on the knob.
    auto* joystick = area->AddComponent<Joystick>();
    GameObject* backing = K::Place(engine, area, "JoystickBacking", kTopLeft, kCentre, kJoystickRest, {150, 150});
    K::AddIcon(backing, HudIcons::Ring());
    // Same resting point as the ring; a knob of 70 in a ring of 150 leaves 40 units free on every
    // side.
    GameObject* knob = K::Place(engine, area, "JoystickKnob", kTopLeft, kCentre, kJoystickRest, {70, 70});
    K::AddIcon(knob, HudIcons::Dot());
    joystick->joystickBacking = backing;
    joystick->joystick = knob;
    controls.joystick = joystick;
}

GameObject* ControlPanelsBuilder::BuildActionButton(Engine& engine, GameObject* panel, const char* name, float size,
                                                    float right, float bottom, const PanelLook& look, bool primary) {
    // The margins run from the panel's bottom right corner to the button's nearest edges, and are
    // negated because the offsets grow right and down. A right of 36 and a bottom of 40 give the
    // offset -36, -40.
    GameObject* object = K::Place(engine, panel, name, kBottomRight, kBottomRight, {-right, -bottom}, {size, size});
    auto* button = object->AddComponent<platform::Button>();
    // Corners of half the size turn the square into a circle, for example 64 for the button of
    // 128.
    button->SetTargetGraphic(K::AddPanel(K::Fill(engine, object, "Face"), HudKit::kAccent.WithAlpha(0.85f), size / 2, true));
    // The panels read a held button from this animator's state.
    auto* animator = object->AddComponent<platform::UiAnimator>();
    platform::UiAnimatorEffect pressed;
    // Controls::IsHeld asks the animator for this very state name, so a rename here would need the
    // same change there.
    pressed.when = "Pressed";
    pressed.on = platform::UiEffectSource::State;
    pressed.effect = platform::UiEffectKind::Tint;
    pressed.duration = 0.08f;
    pressed.color = Color::Rgb(150, 196, 255);
    // Names the child made above, so only the face is tinted and the icon keeps its colour.
    pressed.target = "Face";
    animator->effects = {pressed};
    const float iconSize = size * 0.6f;
    K::AddIcon(K::Place(engine, object, "Icon", kCentre, kCentre, {}, {iconSize, iconSize}),
               primary ? look.attackIcon : look.blockIcon);
    platform::UiImage* cover = K::AddPanel(K::Fill(engine, object, "Cooldown"), Color(0, 0, 0, 0.55f), size / 2);
    cover->fillMethod = platform::FillMethod::Radial360;
    cover->fillOrigin = platform::FillOrigin::Top;
    // The cover fills the button, so it must let presses through to it.
    cover->raycastTarget = false;
    // Starts empty, meaning ready. It stays so on panels whose kind gets no fill from
    // Controls::ShowCooldowns.
    cover->SetFillAmount(0);
    return object;
}

void ControlPanelsBuilder::BuildSelectedUnitBanner(Engine& engine, Hud& hud, GameObject* canvas) {
    GameObject* banner = K::Place(engine, canvas, "SelectedUnit", kBottom, kBottom, {0, -16}, {280, 50}, false);
    K::AddPanel(banner, HudKit::kPanel, 16, true);
    K::AddText(K::Place(engine, banner, "Text", kLeft, kLeft, {18, 0}, {200, 40}), "Direct control", 20,
               HudKit::kLightText, platform::TextAnchor::MiddleLeft);
    GameObject* deselect = K::Place(engine, banner, "DeselectButton", kRight, kRight, {-6, 0}, {40, 40});
    // The input is looked up at each press, so the button can be built before it exists and does
    // nothing without it. The engine is held by reference and must outlive the button.
    platform::Button* button = K::AddButton(deselect, [&engine] {
        if (UserInterface* input = UserInterface::Instance(engine)) input->DeselectUnit();
    });
    button->SetTargetGraphic(K::AddPanel(deselect, HudKit::kDanger, 20));
    K::AddIcon(K::Place(engine, deselect, "Icon", kCentre, kCentre, {}, {22, 22}), HudIcons::Cancel());
    hud.selectedUnit = banner;
    hud.deselectButton = deselect;
}

}  // namespace quendar
