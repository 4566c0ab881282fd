/*
 * Keeps a fixed set of archers for one side and moves them between the wall and a waiting place
 * behind it. The constructor creates them garrisoned and gives each a row; after that Update
 * counts the garrisoned units on each step, turns the count into a number of manned places and
 * sends every archer to its own. Archers are manned from the lowest index up, so the position in
 * the list decides who mans the wall first.
 */
#include "ai/CastleArchers.h"

#include <algorithm>

#include "battle/BattleLevel.h"
#include "battle/BattleRegistry.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Team.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "units/Archer.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr float kWaitBehindWall = 3;
constexpr float kOnWall = 1;
constexpr float kEndlessUndeadWait = 20;
}  // namespace

void CastleArchers::Register(platform::Engine& engine) {
    // The battle code gets its wall archers through this factory and sees them only as
    // WallArchers, so it must be set before a side is to have any.
    BattleRegistry::Of(engine).makeCastleArchers = [](Team& team) -> std::unique_ptr<WallArchers> {
        return std::make_unique<CastleArchers>(team);
    };
}

CastleArchers::CastleArchers(Team& side) : team(&side) {
    for (int i = 0; i < NUM_CASTLE_ARCHERS; ++i) {
        platform::GameObject* object = Unit::CreateUnit(side.engine(), Unit::Type::ARCHER);
        auto* archer = object ? object->GetComponent<Archer>() : nullptr;
        if (!archer) continue;
        archer->Init(&side);
        archer->doesAlwaysAttack = false;
        archers.push_back(archer);
        archer->Garrison();
        archer->isCastleArcher = true;
        if (UnitAi* ai = archer->GetAi()) {
            ai->unitsInColumn = NUM_CASTLE_ARCHERS;
            ai->rowInFormation = i;
        }
        if (platform::SkeletonAnimation* skeleton = archer->Skeleton(); skeleton && skeleton->skeleton()) {
            // The side facing -1 wears the enemy skin if there is one, else the ordinary skin.
            // When the chosen name is empty the skeleton keeps the skin it has.
            const std::string& skin = side.direction == -1 && !archer->enemySkin.empty() ? archer->enemySkin : archer->skin;
            if (!skin.empty()) skeleton->skeleton()->SetSkin(skin);
        }
        archer->SetPosition(WaitingPlace(i, false));
        if (side.direction == 1) archer->SetSlotsFromCampaignData(archer->Skeleton(), true);
    }
}

int CastleArchers::NumberActive(int garrisoned) {
    // Adding 2 before the integer division rounds up: 0 units give 0 archers, 1 to 3 give 1, 4
    // give 2, and 10 or more give 4. A negative count is taken as 0.
    return std::min(NUM_CASTLE_ARCHERS, (std::max(0, garrisoned) + UNITS_PER_ARCHER - 1) / UNITS_PER_ARCHER);
}

float CastleArchers::RowY(int i) {
    constexpr float top = BattlefieldPresenter::BattlefieldTop, bottom = BattlefieldPresenter::BattlefieldBottom;
    // Rows are the middles of equal bands, at 1/8, 3/8, 5/8 and 7/8 of the field's height, so no
    // archer stands on an edge.
    return bottom + (top - bottom) * (static_cast<float>(i) + 0.5f) / NUM_CASTLE_ARCHERS;
}

Vec2 CastleArchers::WaitingPlace(int i, bool isEndlessUndeadEnemy) const {
    const float d = static_cast<float>(team->direction);
    // Subtracting along the direction puts the place behind the wall for both sides: a wall at -20
    // with direction 1 gives -23, a wall at 20 with direction -1 gives 23, or 40 for the endless
    // undead side.
    return {team->WallX() - (isEndlessUndeadEnemy ? kEndlessUndeadWait : kWaitBehindWall) * d, RowY(i)};
}

bool CastleArchers::IsEndlessUndeadEnemy(BattleLevel* level) const {
    return team->direction == -1 && level && level->GetGameType() == BattleLevel::GAME_TYPE::ENDLESS_UNDEAD;
}

int CastleArchers::CountGarrisoned() const {
    int garrisoned = 0;
    // The flag alone rules out most of the side, with no call for each unit.
    for (const Unit* unit : Units(team->units))
        if (unit->isGarrisoned && unit->IsGarrisoned()) ++garrisoned;
    return garrisoned;
}

void CastleArchers::Update() {
    BattleLevel* level = BattleLevel::Instance(team->engine());
    const bool endlessUndeadEnemy = IsEndlessUndeadEnemy(level);
    const int active = endlessUndeadEnemy ? 0 : NumberActive(CountGarrisoned());
    const float d = static_cast<float>(team->direction);
    for (int i = 0; i < static_cast<int>(archers.size()); ++i) {
        Archer* archer = archers[static_cast<std::size_t>(i)];
        UnitAi* ai = archer->GetAi();
        const bool held = level && (level->ShouldUnitCheer(*archer) || level->ShouldUnitStandStill(*archer));
        // The Ai runs before the flag and the waypoint are renewed, so it acts on those of the
        // step before. A held archer skips only its Ai; its place is still kept up to date.
        if (ai && !held) ai->Update();
        const float y = RowY(i);
        archer->isCastleArcherActivated = i < active;
        const Vec2 place = i < active ? Vec2{team->WallX() - kOnWall * d + team->GetXOffsetFromY(0, y, archer), y}
                                      : WaitingPlace(i, endlessUndeadEnemy);
        if (ai) ai->SetWaypoint(place);
    }
}

}  // namespace quendar
