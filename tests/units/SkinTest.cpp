// The skin catalogue the units dress from: the shipped skins, the attachment a
// skin gives a slot at an upgrade level, the skin a kind wears, and skin files
// that cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "store/Skin.h"
#include "store/SkinShopController.h"

namespace quendar::testing {
namespace {

using Kind = Skin::SkinableUnit;

// ---------------------------------------------------------------- GetAttachment on the shipped skins

struct AttachmentCase {
    // Printed when the row fails, to tell which rule was broken.
    const char* what;
    Kind kind;
    const char* skin;
    const char* slot;
    // Index into the skin's list for the slot, where 0 is the plain item.
    int level;
    // Three outcomes are told apart: a name to attach, an empty string when the slot is known but
    // nothing is to be changed, and nullopt when skins do not dress that slot or the kind has no
    // skins.
    std::optional<std::string> expected;
};

// Looks attachments up through the store. A level past the end takes the last entry, so level 9 in
// the five swords gives sword-4, while a level below 0 is not clamped and gives an empty string.
TEST(SkinAttachmentTest, TheShippedSkinsGiveOneAttachmentPerLevelAndClampTheRest) {
    platform::Engine engine;
    const SkinShopController& store = SkinShopController::Of(engine);
    const AttachmentCase cases[] = {
        {"level 0 is the plain sword", Kind::RIZUVUREVA, "rizuvurevaDefault", "weapon", 0, "sword"},
        {"a level inside the list", Kind::RIZUVUREVA, "rizuvurevaDefault", "weapon", 2, "sword-2"},
        {"the sword's last level", Kind::RIZUVUREVA, "rizuvurevaDefault", "weapon", 4, "sword-4"},
        {"a level beyond the list takes the last", Kind::RIZUVUREVA, "rizuvurevaDefault", "weapon", 9, "sword-4"},
        {"the helm has one level less", Kind::RIZUVUREVA, "rizuvurevaDefault", "helm", 4, "helm-3"},
        {"a level below 0 is refused: the slot stays", Kind::RIZUVUREVA, "rizuvurevaDefault", "helm", -3, ""},
        {"an empty list leaves the slot", Kind::RIZUVUREVA, "rizuvurevaDefault", "bag", 2, ""},
        {"a slot no skin dresses", Kind::RIZUVUREVA, "rizuvurevaDefault", "giant-helm", 1, std::nullopt},
        {"an unknown skin is the none skin", Kind::RIZUVUREVA, "noSuchSkin", "weapon", 2, ""},
        {"an unknown skin and slot", Kind::RIZUVUREVA, "noSuchSkin", "cape", 2, std::nullopt},
        {"another kind's skin is unknown here", Kind::MINER, "rizuvurevaDefault", "weapon", 2, ""},
        {"a kind with no skins", Kind::CASTLE_ARCHER, "rizuvurevaDefault", "Quiver1", 1, std::nullopt},
        {"the archer's quiver", Kind::ARCHER, "archerDefault", "Quiver1", 2, "quiver-2"},
        {"the spear fighter's shield", Kind::ZIVIZUVU, "zivizuvuDefault", "Arrow1", 3, "shield-3"},
        {"the miner's bag", Kind::MINER, "minerDefault", "bag", 1, "bag-1"},
    };
    // The comparison is between optionals, so an empty string and nullopt do not match. EXPECT
    // lets the remaining rows run after a failure.
    for (const AttachmentCase& c : cases)
        EXPECT_EQ(store.GetAttachment(c.kind, c.skin, c.slot, c.level), c.expected) << c.what;
}

// The same rule on a skin made by hand, with a list of three.
TEST(SkinAttachmentTest, ALevelPastAListOfThreeTakesTheThird) {
    // Only the name is given, so the attachment lists start empty and the helm lookup below has
    // nothing to return.
    Skin skin{"handMade"};
    skin.weaponAttachments = {"a", "b", "c"};
    // Index 5 is past the end of three entries, so the last one, index 2, is taken.
    EXPECT_EQ(skin.AttachmentFor("weapon", 5), "c");
    EXPECT_EQ(skin.AttachmentFor("weapon", 1), "b");
    EXPECT_EQ(skin.AttachmentFor("helm", 1), "");
    // No list belongs to this slot name, which gives nullopt and not the empty string of the empty
    // helm list.
    EXPECT_EQ(skin.AttachmentFor("Swoosh", 1), std::nullopt);
}

// The position of each slot in the result is part of the contract: the quiver list has to come out
// at index 3, under Quiver1.
TEST(SkinAttachmentTest, TheSlotMappingsComeInTheirOrderWithTheirLists) {
    Skin skin{"handMade"};
    skin.quiverAttachments = {"q"};
    const auto mappings = skin.GetAllSlotMappings();
    // Needs a name for every mapping returned, because the loop below runs to the size of the
    // result and not of this array.
    const char* order[] = {"weapon", "bag", "helm", "Quiver1", "Arrow1"};
    for (std::size_t i = 0; i < mappings.size(); ++i) EXPECT_EQ(mappings[i].slotName, order[i]);
    // Stops the test before entry 0 is read from a list that might be empty.
    ASSERT_EQ(mappings[3].attachments.size(), 1u);
    EXPECT_EQ(mappings[3].attachments[0], "q");
    EXPECT_TRUE(mappings[0].attachments.empty());
}

// ---------------------------------------------------------------- the catalogue

// Each upgraded slot of a kind's free skin has one attachment for every level of its upgrade.
struct LevelsCase {
    UnitType type;
    const char* slot;
    // Level 0 is counted: the 5 for the swordsman's weapon stands for sword and sword-1 to
    // sword-4.
    int levels;  // 0 up to the upgrade's last level
};

TEST(SkinCatalogueTest, EachBuiltKindWearsAFreeSkinWithAnAttachmentForEveryUpgradeLevel) {
    platform::Engine engine;
    SkinShopController& store = SkinShopController::Of(engine);
    const LevelsCase cases[] = {
        {UnitType::RIZUVUREVA, "weapon", 5}, {UnitType::RIZUVUREVA, "helm", 4}, {UnitType::ZIVIZUVU, "weapon", 4},
        {UnitType::ZIVIZUVU, "helm", 4},     {UnitType::ZIVIZUVU, "Arrow1", 4}, {UnitType::MINER, "weapon", 4},
        {UnitType::MINER, "bag", 4},        {UnitType::ARCHER, "Quiver1", 4},
    };
    for (const LevelsCase& c : cases) {
        const Skin* worn = store.GetCurrentSkin(c.type);
        // The none skin would mean that no free skin was found for the kind, and the checks below
        // would be pointless.
        ASSERT_NE(worn, &SkinShopController::None()) << static_cast<int>(c.type);
        EXPECT_EQ(worn->cost, 0);
        // Stays empty if no mapping has the slot's name, so the size check below catches a missing
        // slot as well as a short list.
        std::vector<std::string> names;
        for (const auto& mapping : worn->GetAllSlotMappings())
            if (mapping.slotName == c.slot) names.assign(mapping.attachments.begin(), mapping.attachments.end());
        ASSERT_EQ(names.size(), static_cast<std::size_t>(c.levels)) << worn->name << " " << c.slot;
        // Starts at 1 because entry 0 is the base name from which the others are formed: bag, then
        // bag-1, bag-2 and bag-3.
        for (int level = 1; level < c.levels; ++level)
            EXPECT_EQ(names[level], names[0] + "-" + std::to_string(level)) << worn->name << " " << c.slot;
    }
}

TEST(SkinCatalogueTest, TheFreeSkinIsWornUntilAnotherIsEquippedAndKindsWithoutSkinsWearNone) {
    platform::Engine engine;
    SkinShopController& store = SkinShopController::Of(engine);
    // Nothing has been bought or equipped on this engine yet, so this is the skin a new player
    // starts with.
    EXPECT_EQ(store.GetCurrentSkin(UnitType::RIZUVUREVA)->name, "rizuvurevaDefault");
    EXPECT_EQ(store.GetCurrentSkin(UnitType::RIZUVUREVA)->GetSashName(), "default");
    for (UnitType none : {UnitType::VEDUV, UnitType::RIZUVUREVA_GENERAL, UnitType::ZIVIZUVU_GOLD})
        EXPECT_EQ(store.GetCurrentSkin(none), &SkinShopController::None()) << static_cast<int>(none);
    // Buying alone is not what is checked here: the skin is equipped as well before the store is
    // asked again what the kind wears.
    ASSERT_TRUE(store.Purchase(UnitType::RIZUVUREVA, "rizuvurevaShadow", true));
    ASSERT_TRUE(store.SetSkin(UnitType::RIZUVUREVA, "rizuvurevaShadow", false));
    EXPECT_EQ(store.GetCurrentSkin(UnitType::RIZUVUREVA)->name, "rizuvurevaShadow");
    EXPECT_EQ(SkinShopController::None().name, "Default");
    EXPECT_EQ(SkinShopController::None().GetSashName(), "default");
}

// ---------------------------------------------------------------- skin files that cannot be used

struct BadSkinCase {
    const char* what;
    // The whole content of the skin file, written to disk as it stands.
    const char* text;
    const char* logged;  // a fragment of the one line that says why
    bool used;           // the skin is in the catalogue all the same (a bad optional field)
};

// Gives each test its own content root in the temporary folder, so skins are loaded from files the
// test wrote and not from the shipped ones.
class SkinFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root_ = std::filesystem::temp_directory_path() / ("quendar-skins-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / SkinShopController::kSkinsFolder);
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before an engine reads it. The file name without its extension is the name the
        // skin is looked up by.
        std::ofstream(root_ / SkinShopController::kSkinsFolder / (name + ".json")) << text;
    }
    platform::EngineOptions Options() const {
        platform::EngineOptions options;
        options.contentRoot = root_.string();
        return options;
    }

    std::filesystem::path root_;
};

// Each bad file is loaded next to a good one. The good skin must work in every row, and the bad
// one must cost exactly one error line.
TEST_F(SkinFilesTest, ABadSkinFileIsLoggedInOneLineAndTheOthersStillLoad) {
    const BadSkinCase cases[] = {
        {"not an object", "[1, 2]", "is not an object", false},
        {"no kind", R"({"cost": 0})", "\"unit\" must name a kind", false},
        {"an unknown kind", R"({"unit": "DRAGON", "cost": 0})", "\"unit\" must name a kind", false},
        {"no price", R"({"unit": "MINER"})", "\"cost\" must be a whole number", false},
        {"a negative price", R"({"unit": "MINER", "cost": -5})", "\"cost\" must be a whole number", false},
        {"a price in words", R"({"unit": "MINER", "cost": "free"})", "\"cost\" must be a whole number", false},
        {"not JSON", R"({"unit": )", "is not valid JSON", false},
        {"a list of the wrong kind", R"({"unit": "MINER", "cost": 10, "bagAttachments": 3})", "bagAttachments", true},
    };
    for (const BadSkinCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder so that nothing from the previous row is loaded again.
        std::filesystem::remove_all(root_ / SkinShopController::kSkinsFolder);
        std::filesystem::create_directories(root_ / SkinShopController::kSkinsFolder);
        Write("bad", c.text);
        Write("good", R"({"unit": "MINER", "cost": 0, "bagAttachments": ["bag"]})");
        // Must exist before the engine and the store, since the messages come while the skins are
        // loaded.
        platform::LogCapture log;
        platform::Engine engine(Options());
        const SkinShopController& store = SkinShopController::Of(engine);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << log.Text();
        const std::vector<Skin>* miners = store.GetSkins(Kind::MINER);
        ASSERT_NE(miners, nullptr);
        // With a bad optional field the skin is kept beside the good one, which makes two;
        // otherwise only the good one remains.
        EXPECT_EQ(miners->size(), c.used ? 2u : 1u);
        // The list has one entry, so level 3 falls back to it.
        EXPECT_EQ(store.GetAttachment(Kind::MINER, "good", "bag", 3), "bag");
        // Holds for both kinds of row: a rejected skin is unknown to the store, and a kept one has
        // an empty bag list. Either way the slot is left alone.
        EXPECT_EQ(store.GetAttachment(Kind::MINER, "bad", "bag", 0), "");
    }
}

TEST_F(SkinFilesTest, NoSkinsFolderMeansEveryKindWearsTheNoneSkin) {
    // SetUp has already made the folder, so it is taken away again while the content root itself
    // stays.
    std::filesystem::remove_all(root_ / SkinShopController::kSkinsFolder);
    platform::Engine engine(Options());
    SkinShopController& store = SkinShopController::Of(engine);
    EXPECT_EQ(store.GetCurrentSkin(UnitType::MINER), &SkinShopController::None());
    // The result is nullopt and not an empty string, because the kind has no skins at all here,
    // not merely an unknown one.
    EXPECT_EQ(store.GetAttachment(Kind::MINER, "minerDefault", "bag", 1), std::nullopt);
}

}  // namespace
}  // namespace quendar::testing
