/*
 * Drives JSON templates, component settings and scene loading through an Engine whose content root
 * is a temporary folder. The fixture registers Tower and creates the folder; a test then writes
 * its templates, builds the engine, instantiates by path and inspects the objects or the captured
 * log. Tower records its own waking, which makes the order of reading settings and calling Awake
 * visible. The last tests use TemplateLibrary directly to check which paths it accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
class Tower : public Component {
public:
    float health = 100;
    int archers = 2;
    std::string banner = "blue";
    std::vector<int> levels;
    int wakes = 0;
    // Starts at -1, which is neither the default health nor one used in a template, so a Tower
    // that never woke can be told apart.
    float healthAtWake = -1;
    // The names are the JSON keys, and the order here is the order in which the registry lists the
    // settings. The visitor gets references, so it can write values as well as read them.
    void VisitSettings(SettingsVisitor& s) override {
        s("health", health);
        s("archers", archers);
        s("banner", banner);
        s("levels", levels);
    }
    // A non-empty text refuses the template and is written to the log as the reason.
    std::string CheckSettings() const override { return archers < 0 ? "archers must not be negative" : ""; }
    void Awake() override {
        ++wakes;
        healthAtWake = health;
    }
};

class TemplateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Templates name components by this string, so it must be registered before anything is
        // instantiated.
        ComponentRegistry::Instance().Register<Tower>("Tower");
        // The process id keeps test processes that run side by side out of each other's folders.
        root_ = std::filesystem::temp_directory_path() / ("quendar-templates-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Things");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    // The path carries no extension, just as Instantiate takes it.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(root_ / (path + ".json")) << text;
    }
    EngineOptions Options() {
        EngineOptions o;
        o.contentRoot = root_.string();
        return o;
    }
    std::filesystem::path root_;
};
}  // namespace

TEST_F(TemplateFixture, MissingSettingKeepsItsCodeDefaultAndSettingsAreReadBeforeWake) {
    Write("Things/Tower", R"({"name": "Tower", "components": [{"type": "Tower", "health": 250}]})");
    Engine engine(Options());
    GameObject* o = engine.Instantiate("Things/Tower");
    ASSERT_NE(o, nullptr);
    auto* t = o->GetComponent<Tower>();
    EXPECT_EQ(t->health, 250);
    EXPECT_EQ(t->archers, 2);
    EXPECT_EQ(t->banner, "blue");
    EXPECT_EQ(t->wakes, 1);
    // 250 here means that the file's value was in place before Awake; the default of 100 would
    // mean that it came later.
    EXPECT_EQ(t->healthAtWake, 250);
}

TEST_F(TemplateFixture, TwoInstancesDoNotShareSettings) {
    Write("Things/Tower", R"({"components": [{"type": "Tower", "levels": [1, 2]}]})");
    Engine engine(Options());
    auto* a = engine.Instantiate("Things/Tower")->GetComponent<Tower>();
    auto* b = engine.Instantiate("Things/Tower")->GetComponent<Tower>();
    // Changes one instance after both exist. b shows whether instances share data, and c, built
    // afterwards, shows whether the change got back into the template.
    a->levels.push_back(3);
    a->health = 1;
    EXPECT_EQ(b->levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(b->health, 100);
    auto* c = engine.Instantiate("Things/Tower")->GetComponent<Tower>();
    EXPECT_EQ(c->levels, (std::vector<int>{1, 2}));
}

TEST_F(TemplateFixture, BadTemplatesAreLoggedAndRefused) {
    Write("Things/Broken", R"({"components": [)");
    Write("Things/Unknown", R"({"components": [{"type": "NoSuchThing"}]})");
    Write("Things/Invalid", R"({"components": [{"type": "Tower", "archers": -1}]})");
    Write("Things/WrongType", R"({"components": [{"type": "Tower", "health": "lots"}]})");
    Engine engine(Options());
    LogCapture log;
    EXPECT_EQ(engine.Instantiate("Things/Broken"), nullptr);
    EXPECT_EQ(engine.Instantiate("Things/Missing"), nullptr);
    EXPECT_EQ(engine.Instantiate("Things/Unknown"), nullptr);
    EXPECT_EQ(engine.Instantiate("Things/Invalid"), nullptr);
    EXPECT_TRUE(log.Contains("Things/Invalid"));
    EXPECT_TRUE(log.Contains("archers must not be negative"));
    // A setting of the wrong type is milder than the cases above: it is logged, the field keeps
    // its default and the object is still created.
    GameObject* o = engine.Instantiate("Things/WrongType");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Tower>()->health, 100);
    EXPECT_TRUE(log.Contains("\"health\""));
}

struct ShapeCase {
    const char* text;
    const char* field;  // what the logged reason names
};

// TemplateFixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WrongShape : public TemplateFixture, public ::testing::WithParamInterface<ShapeCase> {};

// A structural field of the wrong kind refuses the template, naming it and the field, and leaves nothing behind.
TEST_P(WrongShape, IsRefusedNamingTheTemplateAndTheField) {
    // A valid template for the rows that refer to it, so that those rows fail because of their own
    // odd field.
    Write("Things/Tower", R"({"name": "Tower", "components": [{"type": "Tower"}]})");
    Write("Things/Odd", GetParam().text);
    Engine engine(Options());
    const std::size_t before = engine.ObjectCount();
    LogCapture log;
    EXPECT_EQ(engine.Instantiate("Things/Odd"), nullptr);
    EXPECT_TRUE(log.Contains("template \"Things/Odd\" refused")) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().field)) << log.Text();
    // Runs a frame before counting, so that objects whose removal is put off to the frame are
    // gone.
    engine.RunFrame(0.02);
    EXPECT_EQ(engine.ObjectCount(), before);
}

// The rows go from top-level fields through component entries to children, and down to a
// grandchild. Entries are counted from 0, so in [{}, 1] the number is entry 1 and the empty object
// before it is accepted.
INSTANTIATE_TEST_SUITE_P(
    Template, WrongShape,
    ::testing::Values(ShapeCase{R"({"name": 3})", "\"name\""}, ShapeCase{R"({"tag": ["a"]})", "\"tag\""},
                      ShapeCase{R"({"active": "yes"})", "\"active\""},
                      ShapeCase{R"({"components": "Tower"})", "\"components\""},
                      ShapeCase{R"({"components": [1]})", "\"components\" entry 0"},
                      ShapeCase{R"({"components": [{"type": 5}]})", "\"type\""},
                      ShapeCase{R"({"components": [{"type": "Tower", "enabled": 1}]})", "\"enabled\""},
                      ShapeCase{R"({"children": "Things/Tower"})", "\"children\""},
                      ShapeCase{R"({"children": [{}, 1]})", "\"children\" entry 1"},
                      ShapeCase{R"({"children": [{"template": 7}]})", "\"template\""},
                      ShapeCase{R"({"children": [{"template": "Things/Tower", "name": false}]})", "\"name\""},
                      ShapeCase{R"({"children": [{"children": [{"components": {}}]}]})", "\"components\""}));

TEST_F(TemplateFixture, NestedTemplateReferencesAndInactiveChildren) {
    Write("Things/Tower", R"({"name": "Tower", "components": [{"type": "Tower"}]})");
    Write("Things/Castle", R"({"name": "Castle", "children": [
        {"template": "Things/Tower", "name": "Left", "position": [-2, 0, 0]},
        {"template": "Things/Tower", "name": "Right", "position": [2, 0, 0], "active": false}]})");
    Engine engine(Options());
    GameObject* castle = engine.Instantiate("Things/Castle", Vec3{10, 1, 0});
    ASSERT_NE(castle, nullptr);
    // The name in the child's entry wins over the template's own "Tower", which is how two copies
    // can be told apart.
    GameObject* left = castle->FindChild("Left");
    GameObject* right = castle->FindChild("Right");
    ASSERT_TRUE(left && right);
    // The child's position is relative to its parent: 10 + (-2) = 8.
    EXPECT_EQ(left->transform().Position().x, 8);
    EXPECT_TRUE(left->activeInHierarchy());
    EXPECT_FALSE(right->activeInHierarchy());
    // The component exists on the inactive child, but Awake has not been called on it.
    EXPECT_EQ(right->GetComponent<Tower>()->wakes, 0);
}

TEST_F(TemplateFixture, RegistryListsSettingsWithCodeDefaults) {
    auto settings = ComponentRegistry::Instance().SettingsOf("Tower");
    ASSERT_EQ(settings.size(), 4u);
    EXPECT_EQ(settings[0].name, "health");
    EXPECT_EQ(settings[0].type, "number");
    // The defaults come from Tower's member initialisers, not from a template; index 2 is the
    // banner, third in VisitSettings.
    EXPECT_EQ(settings[0].codeDefault, 100);
    EXPECT_EQ(settings[2].codeDefault, "blue");
}

TEST_F(TemplateFixture, ScenesAreBuiltInactiveThenReplaceTheCurrentOneWhenAllowed) {
    Engine engine(Options());
    engine.RegisterScene("First", [](Engine& e) { e.CreateObject("first"); });
    engine.RegisterScene("Second", [](Engine& e) { e.CreateObject("second")->AddComponent<Tower>(); });
    engine.LoadScene("First");
    engine.RunFrame(0.01);
    GameObject* keeper = engine.CreateObject("keeper");
    // Marks the object to outlive the scene change, in contrast to "first", which belongs to the
    // scene being replaced.
    engine.DontDestroyOnLoad(keeper);
    auto load = engine.LoadSceneAsync("Second");
    // Holds the load just before activation. Two frames are run to show that progress waits at
    // 0.9, the old scene stays, and lookups do not find the new scene's objects.
    load->allowSceneActivation = false;
    engine.RunFrame(0.01);
    engine.RunFrame(0.01);
    EXPECT_NEAR(load->progress, 0.9, 1e-6);
    EXPECT_NE(engine.Find("first"), nullptr);
    EXPECT_EQ(engine.Find("second"), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Tower>().empty());
    // Once allowed, a single frame completes the swap.
    load->allowSceneActivation = true;
    engine.RunFrame(0.01);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.Find("first"), nullptr);
    EXPECT_NE(engine.Find("second"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_EQ(engine.ActiveSceneName(), "Second");
    LogCapture log;
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(TemplateFixture, LookupsOfPathsTheSystemCannotTakeAreNotFoundNotThrown) {
    TemplateLibrary library(root_.string());
    // Longer than the file name limit of common file systems, so the lookup ends in a system error
    // and not a plain "not found". The throwing std::filesystem calls would raise an exception
    // here.
    const std::string tooLong(5000, 'x');
    LogCapture log;
    EXPECT_FALSE(library.Exists(tooLong));
    EXPECT_EQ(library.Get(tooLong), nullptr);
    EXPECT_FALSE(library.ConfinedPath("Things", tooLong));
    EXPECT_TRUE(log.Contains("cannot be looked up")) << log.Text();
}

TEST_F(TemplateFixture, ConfinedPathsStayInsideTheirFolder) {
    std::filesystem::create_directories(root_ / "Things" / "Deep");
    Write("Things/Keep", "{}");
    Write("Things/Deep/Inner", "{}");
    Write("Outside", "{}");
    // The link itself is in Things but its target is outside, so checking the spelling of the path
    // is not enough; the link has to be followed.
    std::filesystem::create_symlink(root_ / "Outside.json", root_ / "Things" / "Link.json");
    TemplateLibrary library(root_.string());
    // "Deep/../Keep", "./Keep" and "Deep//Inner" lead to real files inside the folder and are
    // still refused, so a file is reached by its plain spelling. "Deep" is a folder with no
    // template of that name.
    const std::pair<std::string, bool> cases[] = {
        {"Keep", true},         {"Deep/Inner", true},  {"../Outside", false}, {"Deep/../Keep", false},
        {"./Keep", false},      {"Deep//Inner", false}, {"", false},          {"Link", false},
        {(root_ / "Things" / "Keep").string(), false}, {"Missing", false},    {"Deep", false},
    };
    for (const auto& [name, inside] : cases) {
        EXPECT_EQ(library.ConfinedPath("Things", name).has_value(), inside) << name;
        if (inside) {
            // The accepted path is relative to the content root and has no extension, the form
            // that Instantiate takes.
            EXPECT_EQ(*library.ConfinedPath("Things", name), "Things/" + name);
        }
    }
}
