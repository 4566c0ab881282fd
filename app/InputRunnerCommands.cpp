/*
 * Turns script lines into injected pointer and key events, or for "select" into a direct change of
 * the controlled unit. Each command pairs a check, which looks at the line's fields alone, with an
 * action that reads those fields without testing them again, so a check must pass before its
 * action runs. Steps that depend on the running game also have a wait that holds them back. A drag
 * outlives its step: StartDrag stores it in the engine's ScriptedDrag, and Advance moves it frame
 * by frame until it releases the pointer.
 */
#include "app/InputRunnerCommands.h"

#include <cmath>
#include <optional>
#include <string>

#include "app/InputExcerpt.h"
#include "battle/LoadingScreen.h"
#include "app/RunnerScript.h"
#include "app/RunnerWaits.h"
#include "app/StrictNumber.h"
#include "battle/Combatant.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace quendar {

using json = nlohmann::ordered_json;
using platform::Engine;
using platform::Input;
using platform::Vec2;

namespace {

// The mouse's drag under way, per engine.
class ScriptedDrag final : public platform::EngineSystem {
public:
    explicit ScriptedDrag(Engine&) {}
    // Creates the system on first use, so callers need no set-up and two engines never share a
    // drag.
    static ScriptedDrag& Of(Engine& engine) { return engine.GetOrCreateSystem<ScriptedDrag>(); }

    struct Drag {
        Vec2 from, to;  // game pixels
        double start = 0, seconds = 0;
    };
    // Empty when no drag is under way; a new drag overwrites the old one, as there is only one
    // mouse pointer.
    std::optional<Drag> drag;
};

// ---------------------------------------------------------------- reading the lines

bool IsFiniteNumber(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

bool InRange(const json& value, double max) {
    // The type test must come first, since get<double>() throws on a string or null. Both ends are
    // allowed, so x = 1280 passes.
    return IsFiniteNumber(value) && value.get<double>() >= 0 && value.get<double>() <= max;
}

// Why the point is not one of the reference canvas (empty when it is).
std::string PointProblem(const json& x, const json& y, const std::string& what) {
    const platform::Vec2 size = platform::Letterbox::kReference;
    if (InRange(x, size.x) && InRange(y, size.y)) return {};
    return what + " must lie on the 1280x720 reference canvas: x from 0 to 1280, y from 0 to 720";
}

const json& Field(const json& line, const char* name) {
    // Stands in for a missing field: null fails the type tests below just as a wrong type does, so
    // the checks need no separate case. It is static because the function returns a reference.
    static const json none;
    const auto found = line.find(name);
    return found == line.end() ? none : *found;
}

std::string CheckTap(const json& line) { return PointProblem(Field(line, "x"), Field(line, "y"), "\"x\" and \"y\""); }

std::string CheckPointArray(const json& line, const char* name) {
    const json& point = Field(line, name);
    // The size must be known before point[0] and point[1] are read, as indexing a const array past
    // its end is undefined.
    if (!point.is_array() || point.size() != 2) return "\"" + std::string(name) + "\" must be [x, y]";
    return PointProblem(point[0], point[1], "\"" + std::string(name) + "\"");
}

std::string CheckDrag(const json& line) {
    for (const char* end : {"from", "to"})
        if (std::string why = CheckPointArray(line, end); !why.empty()) return why;
    if (!InRange(Field(line, "seconds"), StrictNumber::kMaxSeconds))
        return "\"seconds\" must be a number from 0 to " + std::to_string(static_cast<int>(StrictNumber::kMaxSeconds));
    return {};
}

std::string CheckKey(const json& line) {
    const std::string wanted = "\"key\" must name a key (\"W\", \"Left\", \"Escape\", \"Digit5\")";
    const json& key = Field(line, "key");
    if (!key.is_string()) return wanted;
    // An unknown name has to be refused here, because PressOrReleaseKey dereferences the result of
    // the same lookup.
    if (!Input::KeyFromName(key.get<std::string>())) return wanted + ", not " + InputExcerpt::Quote(key.get<std::string>());
    return Field(line, "down").is_boolean() ? "" : "\"down\" must be true or false";
}

std::string CheckPress(const json& line) {
    const json& button = Field(line, "button");
    return button.is_string() && !button.get<std::string>().empty() ? "" : "\"button\" must name a UI object";
}

std::string CheckSelect(const json& line) {
    const json& team = Field(line, "team");
    if (team != "friendly" && team != "enemy") return "\"team\" must be \"friendly\" or \"enemy\"";
    const json& index = Field(line, "index");
    // A number written as 2.0 is refused too, since JSON parses it as a float. Whether the team
    // has such a unit is left to Select.
    if (!index.is_number_integer() || index.get<long long>() < 0) return "\"index\" must be a whole number from 0";
    return {};
}

// ---------------------------------------------------------------- acting

// A point of the reference canvas in pixels of the game's picture.
Vec2 GamePixels(Engine& engine, Vec2 reference) {
    const Vec2 viewport = engine.mainCamera().Viewport();
    const Vec2 size = platform::Letterbox::kReference;
    // Scales each axis on its own: with a 1920x1080 viewport, the reference point (640, 360)
    // becomes (960, 540).
    return {reference.x * viewport.x / size.x, reference.y * viewport.y / size.y};
}

Vec2 PointOf(const json& point) { return {point[0].get<float>(), point[1].get<float>()}; }

void Click(Engine& engine, Vec2 at) {
    // Forgets any drag first; otherwise Advance would go on moving the pointer after this click
    // and release it again later.
    ScriptedDrag::Of(engine).drag.reset();
    // Down and up together: the press shows this frame, the release the next.
    engine.input().InjectPointerDown(Input::kMousePointer, at);
    engine.input().InjectPointerUp(Input::kMousePointer, at);
}

void Tap(const json& line, Engine& engine) {
    Click(engine, GamePixels(engine, {line["x"].get<float>(), line["y"].get<float>()}));
}

void StartDrag(const json& line, Engine& engine) {
    // Both ends are converted to game pixels once, here, and the start time is taken from the same
    // unscaled clock that Advance reads.
    const ScriptedDrag::Drag drag{GamePixels(engine, PointOf(line["from"])), GamePixels(engine, PointOf(line["to"])),
                                  engine.clock().UnscaledTime(), line["seconds"].get<double>()};
    engine.input().InjectPointerDown(Input::kMousePointer, drag.from);
    ScriptedDrag::Of(engine).drag = drag;
}

void PressOrReleaseKey(const json& line, Engine& engine) {
    const platform::Key key = *Input::KeyFromName(line["key"].get<std::string>());
    if (line["down"].get<bool>())
        engine.input().InjectKeyDown(key);
    else
        engine.input().InjectKeyUp(key);
}

// The active button (or toggle) of that name, and where it is on screen; none while none shows.
std::optional<Vec2> ButtonCentre(Engine& engine, const std::string& name) {
    for (platform::Selectable* selectable : engine.FindObjectsOfType<platform::Selectable>()) {
        platform::GameObject& object = selectable->gameObject();
        // Selectable alone is not enough: the object must also handle pointer clicks, or the
        // injected click would do nothing.
        if (object.name() != name || !selectable->enabled() || !dynamic_cast<platform::IPointerClickHandler*>(selectable))
            continue;
        const std::optional<platform::Canvas::Node> node = platform::Canvas::NodeOf(object);
        // An object without a canvas node or with an empty rectangle is passed over and the search
        // goes on, so a later one of the same name can still match.
        if (node && node->screenRect.w > 0 && node->screenRect.h > 0) return node->screenRect.Center();
    }
    return std::nullopt;
}

// Returns an empty string when the press can go ahead, otherwise the reason it is still held back.
std::string WaitForButton(const json& line, Engine& engine) {
    // A click while the loading screen covers the screen would land on the cover.
    if (const LoadingScreen* loader = LoadingScreen::Instance(engine); loader && loader->gameObject().activeInHierarchy())
        return "the loading screen covered the buttons";
    const std::string name = line["button"].get<std::string>();
    return ButtonCentre(engine, name) ? "" : "no button " + InputExcerpt::Quote(name) + " showed";
}

// Looks the button up afresh, so the click lands where it is now. The dereference relies on
// WaitForButton having just found it.
void Press(const json& line, Engine& engine) { Click(engine, *ButtonCentre(engine, line["button"].get<std::string>())); }

void Select(const json& line, Engine& engine) {
    const bool friendly = line["team"] == "friendly";
    // The controller and its teams are used without a null test; this relies on the
    // RunnerWaits::ForBattle wait given in Register.
    const GameController& controller = *GameController::Instance(engine);
    Team& team = friendly ? *controller.FriendlyTeam() : *controller.EnemyTeam();
    const auto index = line["index"].get<std::size_t>();
    const std::string side = friendly ? "friendly" : "enemy";
    // The team's size is known only once the battle exists, so a bad index ends in a warning here,
    // not a refused script. With three units, 0 to 2 are valid and 3 is not.
    if (index >= team.units.size()) {
        platform::Log::Warning("runner: \"select\": the " + side + " side has no unit " + std::to_string(index) +
                               " (it has " + std::to_string(team.units.size()) + ")");
        return;
    }
    Combatant& unit = *team.units[index];
    UserInterface* input = UserInterface::Instance(engine);
    // As a tap: no unit is taken while the battle allows no taking.
    if (unit.IsStatue() || (friendly && (!unit.IsSelectable() || !input || !input->isUnitSelectionEnabled))) {
        platform::Log::Warning("runner: \"select\": the " + side + " unit " + std::to_string(index) +
                               " cannot be taken under control");
        return;
    }
    if (friendly)
        input->TakeControlOf(unit);
    else
        team.SetUnitSelected(&unit);
}

}  // namespace

void InputRunnerCommands::Register() {
    RunnerScript::RegisterCommand("tap", Tap, CheckTap);
    RunnerScript::RegisterCommand("drag", StartDrag, CheckDrag);
    RunnerScript::RegisterCommand("key", PressOrReleaseKey, CheckKey);
    // This wait needs the line itself, to know which button to look for, hence the LineWait
    // wrapper.
    RunnerScript::RegisterCommand("press", Press, CheckPress, RunnerScript::LineWait(WaitForButton));
    RunnerScript::RegisterCommand("select", Select, CheckSelect, RunnerWaits::ForBattle);
}

void InputRunnerCommands::Advance(Engine& engine) {
    std::optional<ScriptedDrag::Drag>& drag = ScriptedDrag::Of(engine).drag;
    if (!drag) return;
    const double elapsed = engine.clock().UnscaledTime() - drag->start;
    // In the frame that starts the drag no time has passed, so the press is left to stand alone at
    // its starting point.
    if (elapsed <= 0) return;
    // A drag of 2 seconds from x = 100 to x = 500 has a share of 0.25 after 0.5 seconds, which
    // puts the pointer at x = 200. Zero seconds counts as finished, which also avoids dividing by
    // zero.
    const double share = drag->seconds > 0 ? elapsed / drag->seconds : 1;
    Input& input = engine.input();
    if (share >= 1) {
        // A frame rarely falls exactly on the end time, so the last move goes to the exact end
        // point before the release, never beyond it. Clearing the drag keeps the next frame from
        // releasing again.
        input.InjectPointerMove(Input::kMousePointer, drag->to);
        input.InjectPointerUp(Input::kMousePointer, drag->to);
        drag.reset();
        return;
    }
    input.InjectPointerMove(Input::kMousePointer, Vec2::Lerp(drag->from, drag->to, static_cast<float>(share)));
}

}  // namespace quendar
