#pragma once
// The real battle headless with its HUD, and the player's hands on it:
// pointers pressed on HUD objects by name, keys held, units taken under control.
#include <functional>
#include <string>

#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "hud/Controls.h"
#include "hud/Hud.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"
#include "tests/battle/BattleFixture.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar::testing {

class HudFixture : public BattleFixture {
protected:
    static constexpr int kFinger = 0;

    Hud& hud() { return *Hud::Instance(*engine); }
    Team& friendly() { return *controller().FriendlyTeam(); }
    SoundManager& sound() { return SoundManager::Init(*engine); }

    // The test level with no starting units, started (time scale 1), the HUD faded in.
    void StartBattle() {
        Level* level = LoadSceneWithLevel<Level>();
        level->friendlyTeam.startingUnits.clear();
        level->enemyTeam.startingUnits.clear();
        RunFrames(2);
        controller().StartGame();
        RunSeconds(0.3);
    }

    // One frame, with the events inject adds to its input.
    void Frame(const std::function<void(platform::Input&)>& inject) {
        engine->input().BeginFrame();
        inject(engine->input());
        engine->RunFrame(kFrame);
    }
    void PointerDown(platform::Vec2 at, int id = kFinger) {
        Frame([&](platform::Input& in) { in.InjectPointerDown(id, at); });
    }
    void PointerMove(platform::Vec2 at, int id = kFinger) {
        Frame([&](platform::Input& in) { in.InjectPointerMove(id, at); });
    }
    void PointerUp(platform::Vec2 at, int id = kFinger) {
        Frame([&](platform::Input& in) { in.InjectPointerUp(id, at); });
    }
    void KeyDown(platform::Key key) {
        Frame([&](platform::Input& in) { in.InjectKeyDown(key); });
    }
    void KeyUp(platform::Key key) {
        Frame([&](platform::Input& in) { in.InjectKeyUp(key); });
    }

    static platform::Vec2 CentreOf(const platform::GameObject& object) {
        const auto* rect = object.GetComponent<platform::RectTransform>();
        return rect ? rect->ScreenRect().Center() : platform::Vec2{};
    }
    platform::Vec2 CentreOf(const std::string& name) {
        platform::GameObject* object = engine->Find(name);
        EXPECT_NE(object, nullptr) << name << " is not shown";
        return object ? CentreOf(*object) : platform::Vec2{};
    }
    // A finger's press and release on the shown object of that name.
    void Tap(const std::string& name) {
        const platform::Vec2 at = CentreOf(name);
        PointerDown(at);
        PointerUp(at);
    }

    // A friendly unit of the kind standing at a place on the field, in front of the wall.
    Unit* Field(UnitType kind, platform::Vec2 at = {-5, -3.5f}) {
        Unit* unit = AsUnit(friendly().BuildUnit(kind, true, nullptr, nullptr));
        if (unit) unit->SetPosition(at);
        return unit;
    }
    // The unit under the player's control with its panel shown, as the battle input does it.
    Controls& Control(Unit& unit) {
        UserInterface::Instance(*engine)->SetUnitSelected(&unit);
        hud().ActivateUnitControls(unit.type);
        RunFrames(1);
        return *hud().currentControls;
    }
};

}  // namespace quendar::testing
