// The player's tournament avatar in the real battle scene: a Durozovo avatar
// has twice the health and calls two minions a summon; a giant avatar shields
// every third blow but never what no shield stops. Outside a tournament, with
// another avatar, or on the enemy's side, nothing changes.
#include <gtest/gtest.h>

#include <string>

#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "tests/units/DamageFixture.h"
#include "units/Durozovo.h"
#include "units/Giant.h"

namespace quendar::testing {
namespace {

constexpr float kY = DamageFixture::kMiddleY;

struct AvatarCase {
    const char* name;
    bool tournament;
    bool ownAvatar;  // the player's avatar is the unit's kind (else the miner)
    bool enemySide;
    bool perk;  // whether the unit gets the avatar's perk
};

class TournamentAvatarTest : public DamageFixture, public ::testing::WithParamInterface<AvatarCase> {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        StartBattle();
        const AvatarCase& c = GetParam();
        if (c.tournament) CampaignData::Of(*engine).SetSaveSlot(CampaignData::TOURNAMENT_SAVE_SLOT);
    }
    // The player picks the avatar by name, as the avatar picker stores it.
    void ChooseAvatar(const char* name) { TournamentData::Of(*engine).avatar = GetParam().ownAvatar ? name : "Miner"; }
    Team& Side() { return GetParam().enemySide ? Enemy() : Friendly(); }
    Team& Foes() { return GetParam().enemySide ? Friendly() : Enemy(); }
};

TEST_P(TournamentAvatarTest, ADurozovoAvatarHasDoubleHealthAndSummonsTwoMinions) {
    const AvatarCase& c = GetParam();
    Unit* plain = Build(Side(), Unit::Type::DUROZOVO, {0, kY});
    ASSERT_NE(plain, nullptr);
    const float plainHealth = plain->MaxHealth();
    ChooseAvatar("Durozovo");
    // Twice over: a mage the pool hands back doubles its template's health once, not again.
    for (int life = 0; life < 2; ++life) {
        plain->RemoveWithoutKilling();
        RunFrames(1);
        auto* mage = AsUnit<Durozovo>(Build(Side(), Unit::Type::DUROZOVO, {0, kY}));
        ASSERT_NE(mage, nullptr);
        EXPECT_FLOAT_EQ(mage->MaxHealth(), plainHealth * (c.perk ? 2 : 1)) << c.name << ", life " << life;
        EXPECT_FLOAT_EQ(mage->health, mage->MaxHealth()) << c.name;
        plain = mage;
    }
    auto* mage = static_cast<Durozovo*>(plain);
    mage->maxMinions = 4;
    mage->lastSummonCast = -Durozovo::STUN_COOLDOWN;
    mage->CastSummon();
    RunSeconds(1.3);
    EXPECT_EQ(mage->minions.size(), c.perk ? 2u : 1u) << c.name;
}

TEST_P(TournamentAvatarTest, AGiantAvatarShieldsEveryThirdBlowButNotAnUnblockableOne) {
    const AvatarCase& c = GetParam();
    ChooseAvatar("Giant");
    auto* giant = AsUnit<Giant>(Build(Side(), Unit::Type::GIANT, {0, kY}));
    ASSERT_NE(giant, nullptr);
    const auto blow = [&](bool blockable) {
        const float before = giant->health;
        giant->Damage(10, 1, nullptr, false, blockable, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt, false);
        return giant->health < before;
    };
    EXPECT_TRUE(blow(true));
    EXPECT_TRUE(blow(true));
    EXPECT_EQ(blow(true), !c.perk) << c.name << ": the third blow";
    EXPECT_TRUE(blow(true));
    EXPECT_TRUE(blow(true));
    EXPECT_TRUE(blow(false)) << c.name << ": the sixth blow cannot be blocked";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TournamentAvatarTest,
    ::testing::Values(AvatarCase{"TheAvatarInATournament", true, true, false, true},
                      AvatarCase{"OutsideATournament", false, true, false, false},
                      AvatarCase{"OnTheEnemySide", true, true, true, false},
                      AvatarCase{"AnotherAvatar", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendar::testing
