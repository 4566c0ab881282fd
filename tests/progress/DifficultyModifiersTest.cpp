// The computer team's multipliers: the set by mode and difficulty from the
// shipped template, and the code's defaults when the template is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "tests/progress/CampaignFixture.h"

namespace quendar::testing {
namespace {

using D = CampaignData::DIFFICULTY;

// Checks which multipliers GetDifficultyModifier returns for the store's selected slot and
// difficulty. The table test selects, loads and sets the difficulty itself; the others ask without
// a load beforehand, or on an engine whose content folder is empty.
class DifficultyModifiersTest : public CampaignFixture {};

TEST_F(DifficultyModifiersTest, TheSetFollowsTheDifficultyAndWhetherATournamentIsPlayed) {
    // Only the tournament slot has its own numbers: Hard health is 1.15 there and 1.25 in the
    // other slots. A difficulty outside the enum, 7 or -1, gets the Insane set of its mode.
    const struct {
        int slot;
        D difficulty;
        float health, damage, unitCost;
        int extraMiners;
    } cases[] = {
        {0, D::NORMAL, 1, 1, 1, 0},
        {0, D::HARD, 1.25f, 1.25f, 0.8f, 1},
        {0, D::INSANE, 1.5f, 1.5f, 0.6f, 2},
        {0, static_cast<D>(7), 1.5f, 1.5f, 0.6f, 2},
        {CampaignData::TOURNAMENT_SAVE_SLOT, D::NORMAL, 1, 1, 1, 0},
        {CampaignData::TOURNAMENT_SAVE_SLOT, D::HARD, 1.15f, 1.15f, 0.9f, 1},
        {CampaignData::TOURNAMENT_SAVE_SLOT, D::INSANE, 1.3f, 1.3f, 0.75f, 1},
        {CampaignData::TOURNAMENT_SAVE_SLOT, static_cast<D>(-1), 1.3f, 1.3f, 0.75f, 1},
        {CampaignData::ENDLESS_UNDEAD_SAVE_SLOT, D::HARD, 1.25f, 1.25f, 0.8f, 1},
        {CampaignData::SAGA_SAVE_SLOT, D::INSANE, 1.5f, 1.5f, 0.6f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + ", difficulty " + std::to_string(static_cast<int>(c.difficulty)));
        store().SetSaveSlot(c.slot);
        store().Load();
        // Set after Load, so that what the slot holds cannot replace it.
        store().difficulty = c.difficulty;
        const CampaignData::DifficultyModifiers m = store().GetDifficultyModifier();
        EXPECT_FLOAT_EQ(m.health, c.health);
        EXPECT_FLOAT_EQ(m.damage, c.damage);
        EXPECT_FLOAT_EQ(m.unitCost, c.unitCost);
        EXPECT_EQ(m.extraMiners, c.extraMiners);
    }
}

TEST_F(DifficultyModifiersTest, AskingLoadsTheSelectedSlotFirst) {
    prefs().SetString("campaign1", R"({"difficulty": 1})");
    store().SetSaveSlot(1);
    // Normal gives 0 extra miners, so 1 shows that the slot's Hard was read without a call to
    // Load.
    EXPECT_EQ(store().GetDifficultyModifier().extraMiners, 1);
    EXPECT_TRUE(store().IsLoaded());
}

TEST_F(DifficultyModifiersTest, WithoutTheTemplateNoDifficultyChangesAnything) {
    const auto content = folder_ / "content";
    std::filesystem::create_directories(content);
    // The old engine goes first, because the new one opens the same preference file.
    engine.reset();
    platform::EngineOptions options;
    options.preferencesPath = path_;
    options.contentRoot = content.string();
    engine = std::make_unique<platform::Engine>(options);
    platform::LogCapture log;
    // With the template Insane would give 1.5 and 2 miners, so the plain values below can only be
    // the defaults.
    store().difficulty = D::INSANE;
    const CampaignData::DifficultyModifiers m = store().GetDifficultyModifier();
    EXPECT_TRUE(log.Contains("CampaignData")) << log.Text();
    EXPECT_FLOAT_EQ(m.health, 1);
    EXPECT_FLOAT_EQ(m.damage, 1);
    EXPECT_FLOAT_EQ(m.unitCost, 1);
    EXPECT_EQ(m.extraMiners, 0);
}

}  // namespace
}  // namespace quendar::testing
