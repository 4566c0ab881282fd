/*
 * Checks the runner's input steps (tap, drag, key, press and select) in three ways: by parsing
 * alone, by a run of the program that a bad step stops, and in a battle driven frame by frame. The
 * battle tests parse a script from JSON lines, and Step then runs what is due, advances input
 * still under way and plays one engine frame. Taps and drags are given on the 1280x720 canvas, so
 * world positions are converted before they go into a script. The outcome is read from the user
 * interface, the input state, the log and the runner's record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/BattleRunner.h"
#include "app/InputRunnerCommands.h"
#include "app/RunnerScript.h"
#include "battle/BattleScreen.h"
#include "platform/core/Log.h"
#include "tests/app/ProgramRun.h"
#include "tests/battle/UserInterfaceFixture.h"

namespace quendar::testing {
namespace {

using json = nlohmann::ordered_json;
using platform::Vec2;

// The steps run in the real battle, a frame at a time as the runner runs them.
class InputRunnerCommandsTest : public UserInterfaceFixture {
protected:
    // A script that fails to parse is recorded as a failure and replaced by an empty one, so the
    // caller goes on without touching an empty optional.
    RunnerScript Script(const std::string& text) {
        std::string error;
        std::optional<RunnerScript> script = RunnerScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        return script ? *script : RunnerScript{};
    }
    // One frame with the script's due steps, as BattleRunner::BeforeFrame runs them.
    void Step(RunnerScript& script) {
        // The order matters. The input frame opens first, so presses and releases made by the
        // steps belong to the frame about to run. Advance follows RunDue, so a step that has just
        // started is carried on in the same frame. Due times are read from the unscaled clock, so
        // a change of the game's time scale does not hold steps back.
        input().BeginFrame();
        script.RunDue(engine->clock().UnscaledTime(), *engine);
        InputRunnerCommands::Advance(*engine);
        engine->RunFrame(kFrame);
    }
    void Steps(RunnerScript& script, int frames) {
        for (int i = 0; i < frames; ++i) Step(script);
    }
    // Where a world point shows on the 1280x720 reference canvas.
    Vec2 Reference(Vec2 world) {
        // Each axis is scaled by itself: on a 1920x1080 viewport the screen point (960, 540)
        // becomes (640, 360).
        const Vec2 screen = ScreenOf(world), viewport = engine->mainCamera().Viewport();
        return {screen.x * 1280 / viewport.x, screen.y * 720 / viewport.y};
    }
    static std::string Point(Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; }
    // The tap is due at 0, so the first Step after parsing runs it.
    static std::string Tap(Vec2 p) {
        return "{\"at\": 0, \"do\": \"tap\", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}\n";
    }
};

TEST(InputRunnerCommandsParse, BadStepsAreRefusedNamingTheirLine) {
    // This test has no fixture to set things up, so it registers the commands itself before
    // anything is parsed.
    RunnerCommands::Register();
    struct Case {
        std::string line, named;
    };
    // Each line breaks one rule through a missing value, a wrong type or a value out of range, and
    // is paired with the start of the message expected. The key "w" fails where "W" is accepted
    // further down, so key names are case-sensitive.
    const Case cases[] = {
        {R"({"at": 1, "do": "tap", "x": 100})", "tap: \"x\" and \"y\" must lie on the 1280x720 reference canvas"},
        {R"({"at": 1, "do": "tap", "x": 1281, "y": 5})", "tap: \"x\" and \"y\""},
        {R"({"at": 1, "do": "tap", "x": 5, "y": -1})", "tap: \"x\" and \"y\""},
        {R"({"at": 1, "do": "tap", "x": "5", "y": 5})", "tap: \"x\" and \"y\""},
        {R"({"at": 1, "do": "drag", "from": [1, 2, 3], "to": [5, 5], "seconds": 1})", "drag: \"from\" must be [x, y]"},
        {R"({"at": 1, "do": "drag", "from": [1, 2], "seconds": 1})", "drag: \"to\" must be [x, y]"},
        {R"({"at": 1, "do": "drag", "from": [2000, 2], "to": [5, 5], "seconds": 1})", "drag: \"from\" must lie on"},
        {R"({"at": 1, "do": "drag", "from": [1, 2], "to": [5, 5], "seconds": -1})", "drag: \"seconds\" must be"},
        {R"({"at": 1, "do": "drag", "from": [1, 2], "to": [5, 5]})", "drag: \"seconds\" must be"},
        {R"({"at": 1, "do": "key", "key": "w", "down": true})", "key: \"key\" must name a key"},
        {R"({"at": 1, "do": "key", "key": 5, "down": true})", "key: \"key\" must name a key"},
        {R"({"at": 1, "do": "key", "key": "W"})", "key: \"down\" must be true or false"},
        {R"({"at": 1, "do": "key", "key": "W", "down": 1})", "key: \"down\" must be true or false"},
        {R"({"at": 1, "do": "press", "button": ""})", "press: \"button\" must name a UI object"},
        {R"({"at": 1, "do": "press"})", "press: \"button\" must name a UI object"},
        {R"({"at": 1, "do": "select", "team": "ally", "index": 0})", "select: \"team\" must be"},
        {R"({"at": 1, "do": "select", "team": "enemy", "index": -1})", "select: \"index\" must be a whole number"},
        {R"({"at": 1, "do": "select", "team": "enemy", "index": 1.5})", "select: \"index\" must be a whole number"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A valid step goes in front, so the bad one is the second line and the error must count
        // lines from 1.
        EXPECT_FALSE(RunnerScript::Parse("{\"at\": 0, \"do\": \"start\"}\n" + c.line + "\n", error)) << c.line;
        EXPECT_NE(error.find("script line 2: " + c.named), std::string::npos) << error;
    }
    std::string error;
    // The limits themselves are accepted: 1280 and 720 lie on the canvas, fractions are allowed
    // and a drag may take 0 seconds. Whether the button or the unit exists is not asked at this
    // point, since no battle is running.
    EXPECT_TRUE(RunnerScript::Parse(R"({"at": 0, "do": "tap", "x": 1280, "y": 0}
{"at": 0, "do": "drag", "from": [0, 720], "to": [640.5, 360], "seconds": 0}
{"at": 0, "do": "key", "key": "Digit5", "down": false}
{"at": 0, "do": "press", "button": "BuildMiner"}
{"at": 0, "do": "select", "team": "friendly", "index": 3}
)",
                                    error))
        << error;
}

class InputRunnerProgramTest : public ProgramRun {};

TEST_F(InputRunnerProgramTest, ABadInputStepStopsTheRunWithCodeTwo) {
    // The first two steps are valid and due earlier than the bad one. The empty output below shows
    // that the whole script is checked before any record is printed, not step by step as the
    // battle goes.
    const std::string script = WriteFile("bad-step.jsonl", "{\"at\": 0, \"do\": \"start\"}\n"
                                                           "{\"at\": 1, \"do\": \"tap\", \"x\": 10, \"y\": 10}\n"
                                                           "{\"at\": 2, \"do\": \"key\", \"key\": \"Jump\", \"down\": true}\n");
    std::string out, err;
    EXPECT_EQ(Run("--headless --level Tests/TestLevel --seconds 5 --script '" + script + "'", out, err), 2);
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_NE(err.find("script line 3: key:"), std::string::npos) << err;
    std::filesystem::remove(script);
}

TEST_F(InputRunnerCommandsTest, ATapIsAClickOnTheField) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    RunnerScript script = Script(Tap(Reference(miner->Position())));
    Step(script);
    EXPECT_EQ(ui().UnitSelected(), miner) << "the mouse takes the unit on its press";
    // A tap spans two frames: the press came in the first Step, and the release comes in this one.
    Step(script);
    EXPECT_TRUE(input().GetMouseButtonUp(platform::MouseButton::Left)) << "released the next frame";
}

TEST_F(InputRunnerCommandsTest, AFastDragScrollsAndASlowOneEndingOnAUnitTakesIt) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    struct Case {
        double seconds;
        bool takes;
    };
    // From 200 pixels (about 2.8 world units) before the unit to the unit.
    for (const Case& c : {Case{0.05, false}, Case{2, true}}) {
        // The selection left by the case before would otherwise fail the check made right after
        // the press.
        ui().DeselectUnit();
        const Vec2 to = Reference(miner->Position()), from = to - Vec2{200, 0};
        RunnerScript script = Script("{\"at\": 0, \"do\": \"drag\", \"from\": " + Point(from) + ", \"to\": " + Point(to) +
                                     ", \"seconds\": " + std::to_string(c.seconds) + "}\n");
        Step(script);
        EXPECT_EQ(ui().UnitSelected(), nullptr) << "pressed away from the unit";
        // The frames cover the drag at 60 a second plus three to spare for the release: 0.05 s
        // gives 3 + 3 = 6, and 2 s gives 120 + 3 = 123.
        Steps(script, static_cast<int>(c.seconds * 60) + 3);
        EXPECT_EQ(ui().UnitSelected() == miner, c.takes) << c.seconds;
        EXPECT_EQ(input().FindPointer(platform::Input::kMousePointer), nullptr) << "released";
    }
}

TEST_F(InputRunnerCommandsTest, KeysArePressedAndLetGoAndEscapeIsTheBackKey) {
    BattleScreen* hud = BattleScreen::Instance(*engine);
    ASSERT_TRUE(hud && hud->pauseMenu);
    // Both keys go down in the first frame and come up at different times. The 20 frames stepped
    // later last about a third of a second, which is past the final release at 0.2 s.
    RunnerScript script = Script(R"({"at": 0, "do": "key", "key": "W", "down": true}
{"at": 0, "do": "key", "key": "Escape", "down": true}
{"at": 0.1, "do": "key", "key": "Escape", "down": false}
{"at": 0.2, "do": "key", "key": "W", "down": false}
)");
    Step(script);
    EXPECT_TRUE(hud->pauseMenu->activeInHierarchy()) << "Back opens the pause menu";
    EXPECT_TRUE(input().GetKey(platform::Key::W));
    Steps(script, 20);
    EXPECT_FALSE(input().GetKey(platform::Key::Escape));
    EXPECT_FALSE(input().GetKey(platform::Key::W));
    EXPECT_TRUE(script.Done());
}

TEST_F(InputRunnerCommandsTest, PressClicksTheNamedButtonAndNotTheUnitUnderIt) {
    Unit* miner = Place(Unit::Type::MINER, 0);
    const Vec2 at = ScreenOf(miner->Position());
    int clicks = 0, laterClicks = 0;
    // The button is 60 pixels square and centred on the miner, so a click at its middle would land
    // on the unit if the HUD let it through.
    HudButton({at.x - 30, at.y - 30, 60, 60}, &clicks, "Over");
    // Both presses are due at once, but no button called "Later" exists yet, so the second has to
    // wait without being dropped.
    RunnerScript script = Script(R"({"at": 0, "do": "press", "button": "Over"}
{"at": 0, "do": "press", "button": "Later"}
)");
    Steps(script, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui().UnitSelected(), nullptr) << "the HUD had the click";
    // A step still waiting is listed as not run, with its reason, and is tried again on later
    // frames.
    ASSERT_EQ(script.NotRun().size(), 1u);
    EXPECT_NE(script.NotRun()[0].find("no button \"Later\" showed"), std::string::npos) << script.NotRun()[0];
    HudButton({10, 10, 60, 60}, &laterClicks, "Later");
    Steps(script, 3);
    EXPECT_EQ(laterClicks, 1) << "it ran once the button showed";
    EXPECT_TRUE(script.Done());
}

TEST_F(InputRunnerCommandsTest, SelectTakesASidesUnitAndTheRecordShowsIt) {
    Unit* mine = Place(Unit::Type::RIZUVUREVA, 1);
    Unit* theirs = Build(Enemy(), Unit::Type::ZIVIZUVU, mine->Position() + Vec2{4, 0});
    // A unit that is not in the team gives the size of the list, an index one past the end. The
    // assertion below rules that out for the statue, whose step must be refused for what it is and
    // not for a bad index.
    auto indexIn = [](const Team& team, const Combatant* unit) {
        return static_cast<std::size_t>(std::find(team.units.begin(), team.units.end(), unit) - team.units.begin());
    };
    const std::size_t mineIndex = indexIn(Friendly(), mine), theirIndex = indexIn(Enemy(), theirs);
    const std::size_t statueIndex = indexIn(Friendly(), Friendly().statue);
    ASSERT_LT(statueIndex, Friendly().units.size());

    // The capture has to exist before the Step, since the refusals are logged while the steps run.
    platform::LogCapture log;
    // All four steps run in one frame. The statue and index 99 are refused with a log line each,
    // and the two valid selections after them must still happen, so a refused step does not end
    // the script.
    RunnerScript script = Script(
        "{\"at\": 0, \"do\": \"select\", \"team\": \"friendly\", \"index\": " + std::to_string(statueIndex) + "}\n" +
        "{\"at\": 0, \"do\": \"select\", \"team\": \"friendly\", \"index\": 99}\n" +
        "{\"at\": 0, \"do\": \"select\", \"team\": \"friendly\", \"index\": " + std::to_string(mineIndex) + "}\n" +
        "{\"at\": 0, \"do\": \"select\", \"team\": \"enemy\", \"index\": " + std::to_string(theirIndex) + "}\n");
    Step(script);
    EXPECT_TRUE(log.Contains("the friendly unit " + std::to_string(statueIndex) + " cannot be taken under control"))
        << log.Text();
    EXPECT_TRUE(log.Contains("the friendly side has no unit 99")) << log.Text();
    EXPECT_EQ(ui().UnitSelected(), mine);
    EXPECT_NE(mine->gameObject().FindDescendant("UnitSelect"), nullptr) << "as a tap takes it";
    // Each side keeps a selection of its own: taking the enemy's unit leaves the friendly one
    // selected.
    EXPECT_EQ(Enemy().UnitSelected(), theirs);

    const json record = BattleRunner::Record(*engine);
    const json& selected = record["friendly"]["unitSelected"];
    // This is asserted before any field is read, because looking up a key in a null value throws.
    ASSERT_TRUE(selected.is_object()) << record.dump();
    EXPECT_EQ(selected["index"], mineIndex);
    EXPECT_EQ(selected["type"], "RIZUVUREVA");
    EXPECT_NEAR(selected["x"].get<double>(), mine->Position().x, 1e-3);
    EXPECT_NEAR(selected["y"].get<double>(), mine->Position().y, 1e-3);
    EXPECT_EQ(record["enemy"]["unitSelected"]["index"], theirIndex);
    // The camera position is compared with the live camera and not with a fixed number, so the
    // check holds wherever the selection has moved it.
    EXPECT_NEAR(record["camera"]["x"].get<double>(), controller().gameCamera->CameraX(), 1e-3);
    EXPECT_EQ(record["camera"]["size"], 5);

    // With the friendly unit let go, a fresh record must show null in its place.
    ui().DeselectUnit();
    EXPECT_TRUE(BattleRunner::Record(*engine)["friendly"]["unitSelected"].is_null());
}

}  // namespace
}  // namespace quendar::testing
