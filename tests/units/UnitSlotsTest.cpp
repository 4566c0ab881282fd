// The player's units show their upgrade levels in their gear: each kind dresses
// its slots from its skin at its upgrades' levels, on the battlefield and on a
// preview; the enemy keeps its own gear unless a level gives it a skin.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "progress/CampaignData.h"
#include "store/SkinShopController.h"
#include "tests/units/KindFixture.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar::testing {
namespace {

using Slots = std::vector<std::pair<const char*, const char*>>;  // slot, attachment it shows

// A slot that doesn't exist and a slot that shows nothing both give "", so a test expecting ""
// can't tell them apart.
std::string Shown(const platform::Skeleton& skeleton, const char* slot) {
    const platform::Slot* found = skeleton.FindSlot(slot);
    return found && found->attachment ? found->attachment->name : "";
}

// Uses EXPECT, so one call reports each slot that is wrong and not just the first.
void ExpectShows(const platform::Skeleton& skeleton, const Slots& slots, const std::string& what) {
    for (const auto& [slot, attachment] : slots) EXPECT_EQ(Shown(skeleton, slot), attachment) << what << " " << slot;
}

// Runs each test inside a started battle. The usual order is to set the upgrades, build the unit,
// let a few frames pass and compare its slots; upgrades come before the build because the tests
// look at the gear a new unit gets.
class UnitSlotsTest : public KindFixture {
protected:
    void SetUp() override {
        KindFixture::SetUp();
        StartBattle();
    }

    // Only the given keys change. Levels set earlier in the same test stay in force, so a table
    // case must list each upgrade its expected gear depends on.
    void SetUpgrades(const std::vector<std::pair<const char*, int>>& levels) {
        for (const auto& [key, level] : levels) CampaignData::Of(*engine).SetUpgradeLevel(key, level);
        // The upgrade queries read the saved slot.
        CampaignData::Of(*engine).Save();
    }

    // Goes through the team's own way of building units, unlike Spawn, which instantiates a
    // template and calls Init directly.
    Unit* Build(Team& team, Unit::Type type) { return AsUnit(team.BuildUnit(type, false, nullptr, nullptr)); }

    // Returns whichever skin is selected for the type at the time. The tests that use it select
    // none beforehand, and their expected names, such as "sword-2", rely on that.
    const Skin* FreeSkin(Unit::Type type) { return SkinShopController::Of(*engine).GetCurrentSkin(type); }
};

struct UpgradeCase {
    Unit::Type type;
    std::vector<std::pair<const char*, int>> levels;
    Slots expected;
};

TEST_F(UnitSlotsTest, FriendlyUnitsWearTheGearOfTheirUpgradeLevels) {
    // Level 0 shows the plain attachment and level n the one ending in -n, up to the highest the
    // gear has: sword level 7 still shows sword-4, and speed level 5 still shows helm-3.
    const UpgradeCase cases[] = {
        {Unit::Type::RIZUVUREVA, {{"rizuvureva_sword", 0}, {"rizuvureva_speed", 0}}, {{"weapon", "sword"}, {"helm", "helm"}}},
        {Unit::Type::RIZUVUREVA, {{"rizuvureva_sword", 3}, {"rizuvureva_speed", 1}}, {{"weapon", "sword-3"}, {"helm", "helm-1"}}},
        {Unit::Type::RIZUVUREVA, {{"rizuvureva_sword", 4}, {"rizuvureva_speed", 3}}, {{"weapon", "sword-4"}, {"helm", "helm-3"}}},
        {Unit::Type::RIZUVUREVA, {{"rizuvureva_sword", 7}, {"rizuvureva_speed", 5}}, {{"weapon", "sword-4"}, {"helm", "helm-3"}}},
        {Unit::Type::ZIVIZUVU,
         {{"zivizuvu_spear", 2}, {"zivizuvu_helmet", 0}, {"zivizuvu_shield", 3}},
         {{"weapon", "spear-2"}, {"helm", "helm"}, {"Arrow1", "shield-3"}}},
        {Unit::Type::ZIVIZUVU,
         {{"zivizuvu_spear", 3}, {"zivizuvu_helmet", 3}, {"zivizuvu_shield", 1}},
         {{"weapon", "spear-3"}, {"helm", "helm-3"}, {"Arrow1", "shield-1"}}},
        {Unit::Type::MINER, {{"miner_pickaxe", 1}, {"miner_bag", 3}}, {{"weapon", "pickaxe-1"}, {"bag", "bag-3"}}},
        {Unit::Type::MINER, {{"miner_pickaxe", 3}, {"miner_bag", 0}}, {{"weapon", "pickaxe-3"}, {"bag", "bag"}}},
        // Only the plain spear fighter is upgraded; the golden one keeps its template's gear.
        {Unit::Type::ZIVIZUVU_GOLD,
         {{"zivizuvu_spear", 3}, {"zivizuvu_helmet", 3}, {"zivizuvu_shield", 3}},
         {{"weapon", "spear"}, {"helm", "helm"}, {"Arrow1", "shield"}}},
    };
    // Captures the log over all cases, so a single missing attachment in any of them fails the
    // check at the end.
    platform::LogCapture log;
    for (const UpgradeCase& c : cases) {
        SetUpgrades(c.levels);
        Unit* unit = Build(Friendly(), c.type);
        ASSERT_NE(unit, nullptr);
        RunFrames(2);
        // The label carries the level of the first upgrade only, so each case needs at least one
        // entry in levels.
        const std::string what = std::string(Unit::TypeName(c.type)) + " at " + std::to_string(c.levels[0].second);
        ExpectShows(*unit->Skeleton()->skeleton(), c.expected, what);
    }
    EXPECT_FALSE(log.Contains("Can't find skin")) << log.Text();
}

TEST_F(UnitSlotsTest, EnemyUnitsKeepTheirOwnGearWhateverThePlayersUpgrades) {
    // The highest upgrades and a hard difficulty are both in place before the units are built, so
    // plain gear shows that neither reaches an enemy without a skin.
    CampaignData::Of(*engine).difficulty = CampaignData::DIFFICULTY::INSANE;
    SetUpgrades({{"rizuvureva_sword", 4}, {"rizuvureva_speed", 3}, {"zivizuvu_spear", 3}, {"zivizuvu_helmet", 3},
                 {"zivizuvu_shield", 3}, {"miner_pickaxe", 3}, {"miner_bag", 3}});
    const std::pair<Unit::Type, Slots> cases[] = {
        {Unit::Type::RIZUVUREVA, {{"weapon", "sword"}, {"helm", "helm"}}},
        {Unit::Type::ZIVIZUVU, {{"weapon", "spear"}, {"helm", "helm"}, {"Arrow1", "shield"}}},
        {Unit::Type::MINER, {{"weapon", "pickaxe"}, {"bag", "bag"}}},
    };
    for (const auto& [type, expected] : cases) {
        Unit* unit = Build(Enemy(), type);
        ASSERT_NE(unit, nullptr);
        RunFrames(2);
        // Compared by address: having no skin is represented by the one shared None object, not by
        // a null pointer.
        EXPECT_EQ(unit->GetCurrentSkin(), &SkinShopController::None());
        ExpectShows(*unit->Skeleton()->skeleton(), expected, std::string(Unit::TypeName(type)));
    }
}

// A level may dress an enemy in a skin: at its own level, or at the difficulty's (+1) for -1.
TEST_F(UnitSlotsTest, ASkinGivenToAnEnemyDressesItAtTheOverrideLevelOrTheDifficultys) {
    CampaignData::Of(*engine).difficulty = CampaignData::DIFFICULTY::HARD;
    // The player's levels are 0, the override is 3 and the difficulty gives 2. Each source would
    // show a different sword, so the attachment tells which one was used.
    SetUpgrades({{"rizuvureva_sword", 0}, {"rizuvureva_speed", 0}});
    Unit* enemy = Build(Enemy(), Unit::Type::RIZUVUREVA);
    ASSERT_NE(enemy, nullptr);
    // This reference is kept across the SetSkin calls, so they have to dress the same skeleton in
    // place.
    const platform::Skeleton& skeleton = *enemy->Skeleton()->skeleton();
    const Skin* skin = FreeSkin(Unit::Type::RIZUVUREVA);

    enemy->SetSkin(skin, 3);
    ExpectShows(skeleton, {{"weapon", "sword-3"}, {"helm", "helm-3"}}, "override level 3");
    enemy->SetSkin(skin, -1);
    EXPECT_EQ(enemy->GetEnemyTeamUpgradeLevel(), 2);
    ExpectShows(skeleton, {{"weapon", "sword-2"}, {"helm", "helm-2"}}, "the difficulty's level");
    // Level 4 would show sword-4 if it were applied, so the sword-2 left from the call before
    // proves that the none skin changed nothing.
    enemy->SetSkin(&SkinShopController::None(), 4);
    ExpectShows(skeleton, {{"weapon", "sword-2"}, {"helm", "helm-2"}}, "the none skin leaves the slots");
}

// The skin field is the name the store buys and selects by, and the built unit's current skin must
// report the same name.
struct SkinGearCase {
    Unit::Type type;
    const char* skin;
    std::vector<std::pair<const char*, int>> levels;
    Slots expected;
};

// Every kind that wears skins shows its skin's own gear, at its upgrades' levels; the giant wears its
// skin's helmet on its own helmet slot.
TEST_F(UnitSlotsTest, APlayersUnitWearsItsSkinsGearAtItsUpgradeLevels) {
    // Not all gear follows a level: the hats, staffs, giant helmets and clubs have no number, so
    // durozovo_summon 2 still shows "shadow-hat", while vuzedivo_arrow 2 shows "shadow-quiver-2".
    // The default skins come after the bought ones of the same kind, which also covers switching
    // back.
    const SkinGearCase cases[] = {
        {Unit::Type::RIZUVUREVA, "rizuvurevaLava", {{"rizuvureva_sword", 2}, {"rizuvureva_speed", 1}},
         {{"weapon", "lava-sword-2"}, {"helm", "lava-helm-1"}}},
        {Unit::Type::ZIVIZUVU, "zivizuvuIce", {{"zivizuvu_spear", 3}, {"zivizuvu_helmet", 0}, {"zivizuvu_shield", 1}},
         {{"weapon", "ice-spear-3"}, {"helm", "ice-helm"}, {"Arrow1", "ice-shield-1"}}},
        {Unit::Type::ARCHER, "archerShadow", {{"vuzedivo_arrow", 2}}, {{"Quiver1", "shadow-quiver-2"}}},
        {Unit::Type::MINER, "minerGold", {{"miner_pickaxe", 1}, {"miner_bag", 2}},
         {{"weapon", "gold-pickaxe-1"}, {"bag", "gold-bag-2"}}},
        {Unit::Type::DUROZOVO, "durozovoShadow", {{"durozovo_summon", 2}}, {{"helm", "shadow-hat"}, {"weapon", "shadow-staff"}}},
        {Unit::Type::DUROZOVO, "durozovoDefault", {{"durozovo_summon", 0}}, {{"helm", "hat"}, {"weapon", "staff"}}},
        {Unit::Type::GIANT, "giantGold", {{"giant_health", 3}}, {{"giant-helm", "gold-giant-helm"}, {"weapon", "gold-club"}}},
        {Unit::Type::GIANT, "giantDefault", {{"giant_health", 0}}, {{"giant-helm", "giant-helm"}, {"weapon", "club"}}},
    };
    platform::LogCapture log;
    SkinShopController& store = SkinShopController::Of(*engine);
    for (const SkinGearCase& c : cases) {
        SetUpgrades(c.levels);
        // Buying comes before selecting, and both before building, since the unit is expected to
        // wear the skin from the start.
        ASSERT_TRUE(store.Purchase(c.type, c.skin, true)) << c.skin;
        ASSERT_TRUE(store.SetSkin(c.type, c.skin, false)) << c.skin;
        Unit* unit = Build(Friendly(), c.type);
        ASSERT_NE(unit, nullptr) << c.skin;
        RunFrames(2);
        EXPECT_EQ(unit->GetCurrentSkin()->name, c.skin);
        ExpectShows(*unit->Skeleton()->skeleton(), c.expected, c.skin);
    }
    EXPECT_FALSE(log.Contains("Can't find skin")) << log.Text();
}

// A level below 0 names no gear: the slots keep what they wear, with one warning for each.
TEST_F(UnitSlotsTest, ANegativeLevelIsRefusedAndTheSlotsKeepTheirGear) {
    Unit* enemy = Build(Enemy(), Unit::Type::RIZUVUREVA);
    ASSERT_NE(enemy, nullptr);
    // Capture starts only after the unit is built, so the two warnings counted below come from
    // SetSkin alone, one for the weapon and one for the helm.
    platform::LogCapture log;
    // -3 and not -1, because -1 asks for the difficulty's level and would be accepted.
    enemy->SetSkin(FreeSkin(Unit::Type::RIZUVUREVA), -3);
    ExpectShows(*enemy->Skeleton()->skeleton(), {{"weapon", "sword"}, {"helm", "helm"}}, "level -3");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2) << log.Text();
    EXPECT_TRUE(log.Contains("level -3")) << log.Text();
}

struct PreviewCase {
    const char* prefab;
    Unit::Type type;
    int level;
    Slots expected;
};

// One level applies to all of a kind's slots, and each stops at its own highest gear: level 4
// gives sword-4 but helm-3.
TEST_F(UnitSlotsTest, ThePreviewOfASkinShowsItsGearAtTheChosenLevel) {
    const PreviewCase cases[] = {
        {"Units/Rizuvureva", Unit::Type::RIZUVUREVA, 2, {{"weapon", "sword-2"}, {"helm", "helm-2"}}},
        {"Units/Rizuvureva", Unit::Type::RIZUVUREVA, 4, {{"weapon", "sword-4"}, {"helm", "helm-3"}}},
        {"Units/Zivizuvu", Unit::Type::ZIVIZUVU, 1, {{"weapon", "spear-1"}, {"helm", "helm-1"}, {"Arrow1", "shield-1"}}},
        {"Units/Miner", Unit::Type::MINER, 3, {{"weapon", "pickaxe-3"}, {"bag", "bag-3"}}},
    };
    for (const PreviewCase& c : cases) {
        Unit* unit = Spawn(c.prefab, nullptr);
        ASSERT_NE(unit, nullptr) << c.prefab;
        // A separate skeleton built from the same shared data. It starts in the setup pose, whose
        // weapon is noted as the reference for the checks below.
        platform::Skeleton preview(unit->Skeleton()->skeleton()->sharedData());
        const std::string setupWeapon = Shown(preview, "weapon");

        // The two calls that must change nothing run first; once the real skin is applied, the
        // preview no longer shows the setup weapon to compare with.
        unit->SetSlotsForSkinSelect(preview, nullptr, c.level);
        EXPECT_EQ(Shown(preview, "weapon"), setupWeapon) << c.prefab << ": no skin, no change";
        unit->SetSlotsForSkinSelect(preview, &SkinShopController::None(), c.level);
        EXPECT_EQ(Shown(preview, "weapon"), setupWeapon) << c.prefab << ": the none skin leaves the slots";

        unit->SetSlotsForSkinSelect(preview, FreeSkin(c.type), c.level);
        ExpectShows(preview, c.expected, std::string(c.prefab) + " at " + std::to_string(c.level));
        EXPECT_EQ(Shown(*unit->Skeleton()->skeleton(), "weapon"), setupWeapon) << "the unit's own skeleton is untouched";
    }
}

// SetSlot's three answers: "" leaves the slot, no name empties it, a name shows it.
TEST_F(UnitSlotsTest, SetSlotLeavesEmptiesOrSetsTheSlot) {
    Unit* unit = Build(Friendly(), Unit::Type::RIZUVUREVA);
    ASSERT_NE(unit, nullptr);
    const platform::Skeleton& skeleton = *unit->Skeleton()->skeleton();
    unit->SetSlot(unit->Skeleton(), "weapon", std::string("sword-2"));
    EXPECT_EQ(Shown(skeleton, "weapon"), "sword-2");
    // The empty string is tried while sword-2 is showing, so that leaving the slot and emptying it
    // give different results. std::nullopt comes last because it clears the slot.
    unit->SetSlot(unit->Skeleton(), "weapon", std::string());
    EXPECT_EQ(Shown(skeleton, "weapon"), "sword-2");
    unit->SetSlot(unit->Skeleton(), "weapon", std::nullopt);
    EXPECT_EQ(Shown(skeleton, "weapon"), "");

    platform::LogCapture log;
    // The helm slot hasn't been touched so far and still shows the plain helm of level 0, which is
    // what must remain after the failed lookup.
    unit->SetSlot(unit->Skeleton(), "helm", std::string("no-such-helm"));
    EXPECT_TRUE(log.Contains("Can't find skin: ")) << log.Text();
    EXPECT_EQ(Shown(skeleton, "helm"), "helm") << "a failed attachment leaves the slot as it was";
}

}  // namespace
}  // namespace quendar::testing
