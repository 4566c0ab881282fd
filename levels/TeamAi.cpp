/*
 * Decides each frame what the computer side buys and which stance it takes. Buying is paced by a
 * timer and an empty build queue, while the stance is judged anew every frame from army sizes,
 * distances to the wall and recent fighting. Update must be the way in, since the build step uses
 * the level without testing it. The two timestamps carry the pacing from frame to frame.
 */
#include "levels/TeamAi.h"

#include <algorithm>
#include <cmath>

#include "battle/Barricades.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/CampaignData.h"
#include "units/UnitDescriptions.h"

namespace quendar {

namespace {
// Seconds between two build tries.
constexpr float kBuildPeriod = 2;
// A garrison is held at least this long, and none is ordered sooner after the last.
constexpr float kGarrisonHold = 12;
// How recent the enemy's shots and this side's wounds must be to count as under fire.
constexpr float kUnderFireWindow = 10;
// Below this statue health the side fights on rather than hide.
constexpr float kGarrisonStatueHealth = 400;
// Distances from the own wall: the enemy's front closing in, its army near, its archers in range.
constexpr float kCloseDistance = 16;
constexpr float kShootingDistance = 30;

// A kind missing from the buy order ranks -1, which sorts it ahead of the kind ranked 0.
int BuyRank(Unit::Type type) {
    const auto& order = Unit::buyOrder;
    const auto it = std::find(order.begin(), order.end(), type);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}
}  // namespace

TeamAi::TeamAi(Team& team) : _team(team) {
    if (team.teamVariables) SortUnitTypes(team.teamVariables->unitTypes);
}

void TeamAi::SortUnitTypes(std::vector<Unit::Type>& types) {
    std::stable_sort(types.begin(), types.end(), [](Unit::Type a, Unit::Type b) { return BuyRank(a) < BuyRank(b); });
}

float TeamAi::Now() const { return static_cast<float>(_team.engine().clock().Time()); }

Level* TeamAi::LiveLevel() const { return Level::Instance(_team.engine()); }

void TeamAi::Update() {
    Level* level = LiveLevel();
    if (_team.IsAiDisabled || !level || level->levelType == Level::LEVEL_TYPE::DEFENCE) return;
    BuildUnitsUpdate();
    StanceUpdate();
}

// ---- Building ----

void TeamAi::BuildUnitsUpdate() {
    Level* level = LiveLevel();
    // One try per period, and none while earlier orders are still queued.
    if (!(Now() - _lastBuildUpdate > kBuildPeriod) || !_team.buildQueue.empty() || !level->ShouldEnemyAiBuildUnits() ||
        !_team.teamVariables)
        return;
    bool savingUp = false;
    for (Unit::Type type : _team.teamVariables->unitTypes) {
        if (_team.NumberOfUnitsOfType(type) >= Level::GetTeamAiBuildTargetForUnit(_team, type)) continue;
        const UnitDescription* description = UnitDescriptions::Of(_team.engine()).ForKind(type);
        if (!description) continue;  // a kind without a template is never bought
        // At most one unit is bought towards the targets per try, the first in buy order that is
        // under target and affordable.
        if (_team.Gold() >= description->cost) {
            _team.QueueUnit(type);
            _lastBuildUpdate = Now();
            return;
        }
        savingUp = true;  // under target but too dear: the cheaper kinds after it are still tried
    }
    // Reached only when nothing was bought. If some kind is merely too dear, the gold is kept for
    // it; going beyond the targets waits until no kind with a template is short.
    if (!savingUp) BuildBeyondTargets(*level);
    // The timer restarts even after a fruitless try, so the next one waits the full period.
    _lastBuildUpdate = Now();
}

void TeamAi::BuildBeyondTargets(Level& level) {
    const int difficulty = static_cast<int>(CampaignData::Of(_team.engine()).difficulty);
    for (Unit::Type type : _team.teamVariables->unitTypes) {
        if (type == Unit::Type::MINER) continue;
        // Works out to a cap of VEDUV_BUILD_TARGET + difficulty: at difficulty 1 a side exactly at
        // the target still queues one more, and at one above it stops.
        if (type == Unit::Type::VEDUV && _team.NumberOfUnitsOfType(type) > Level::VEDUV_BUILD_TARGET + difficulty - 1)
            continue;
        _team.QueueUnit(type);
    }
}

// ---- Stances ----

void TeamAi::StanceUpdate() {
    // A garrison is entered from either other stance but left only for DEFEND, so going from
    // hiding to attacking takes at least two updates. The garrison time is stamped on entry only,
    // which is what lets the hold run out.
    const bool garrison = ShouldGarrison();
    switch (_team.stance) {
        case Team::Stance::DEFEND:
        case Team::Stance::ATTACK:
            if (garrison) {
                _team.Garrison();
                _lastGarrisonTime = Now();
            } else if (_team.stance == Team::Stance::DEFEND) {
                if (ShouldAttack()) _team.Attack();
            } else if (ShouldDefend()) {
                _team.Defend();
            }
            break;
        case Team::Stance::GARRISON:
            if (!garrison) _team.Defend();
            break;
    }
}

// The vetoes come first and end even a garrison still within its hold time. Next comes the
// emergency of having no army with the enemy's front at the wall, which ignores the hold. Only
// then do the hold and the power ratio decide.
bool TeamAi::ShouldGarrison() {
    Level* level = LiveLevel();
    const Team* enemy = _team.enemyTeam;
    const Combatant* front = enemy ? enemy->mostForwardUnit : nullptr;
    if (!level || !front || HasLivingUnitOf(Unit::Type::GIANT) || HasLivingUnitOf(Unit::Type::GIANT_BOSS) ||
        BarricadeCount() > 0)
        return false;
    if (!level->desperationSpawnGroup.units.empty() && level->desperationSpawnGroup.hasSpawned) return false;
    if (_team.statue && _team.statue->health < kGarrisonStatueHealth) return false;
    if (_team.militaryPopulation == 0 && enemy->militaryPopulation > 0 &&
        std::abs(front->transform().Position().x - _team.WallX()) < kCloseDistance)
        return true;
    // One window serves two purposes. After a garrison ordered at 50, a side still inside stays
    // until 62, and a side that has left cannot be sent back before 62.
    const bool recent = Now() - _lastGarrisonTime < kGarrisonHold;
    if (_team.stance != Team::Stance::GARRISON && recent) return false;
    if (recent) return true;
    const float ratio = BalanceOfPowersRatio();
    return (EnemyIsShootingProjectilesAtUs() && ratio < 0.75f) || (EnemyArmyIsCloseToUs() && ratio < 0.8f);
}

bool TeamAi::ShouldAttack() {
    Level* level = LiveLevel();
    if (!level || !level->EnemyAllowedToAttack() || level->levelType == Level::LEVEL_TYPE::ATTACK) return false;
    const auto gold = level->goldDistrubtionType;
    const int target = _team.teamVariables ? _team.teamVariables->aiAttackMilitaryPopulationTarget : 0;
    const bool atTarget = _team.militaryPopulation >= target;
    // These cases attack whatever the balance of power.
    if ((atTarget && gold == Level::GOLD_DISTRIBUTION_TYPE::BASE_BARRICADES && BarricadeCount() > 1) ||
        gold == Level::GOLD_DISTRIBUTION_TYPE::GOLD_RUSH || gold == Level::GOLD_DISTRIBUTION_TYPE::NONE ||
        HasLivingUnitOf(Unit::Type::GIANT_BOSS))
        return true;
    const float ratio = BalanceOfPowersRatio();
    // Under fire the population target is waived and a lower ratio is enough: 3 against 4 is 0.75,
    // which attacks under fire but not otherwise.
    if (IsUnderFire()) return ratio > 0.7f;
    return atTarget && ratio > 0.8f;
}

bool TeamAi::ShouldDefend() {
    Level* level = LiveLevel();
    if (!level) return false;
    const auto gold = level->goldDistrubtionType;
    if (level->levelType != Level::LEVEL_TYPE::ATTACK &&
        (gold == Level::GOLD_DISTRIBUTION_TYPE::GOLD_RUSH || gold == Level::GOLD_DISTRIBUTION_TYPE::NONE))
        return false;
    const int target = _team.teamVariables ? _team.teamVariables->aiAttackMilitaryPopulationTarget : 0;
    // Sits well under the target that ShouldAttack asks for, so the side does not flip between
    // stances with each lost unit: with a target of 10 it attacks from 10 and falls back at 5.
    const bool belowReserve = 0.6f * static_cast<float>(target) > static_cast<float>(_team.militaryPopulation);
    if ((belowReserve && gold == Level::GOLD_DISTRIBUTION_TYPE::BASE_BARRICADES && BarricadeCount() > 1) ||
        HasLivingUnitOf(Unit::Type::GIANT_BOSS))
        return false;
    const float ratio = BalanceOfPowersRatio();
    // Once under fire, an attack is broken off only when badly outnumbered: 4 against 10 fights
    // on, 2 against 10 falls back.
    if (IsUnderFire()) return ratio < 0.3f;
    return belowReserve || ratio < 0.8f;
}

float TeamAi::BalanceOfPowersRatio() const {
    const int enemy = _team.enemyTeam ? _team.enemyTeam->militaryPopulation : 0;
    // Avoids dividing by zero, and a result of 1 passes the ratio tests for attacking.
    if (enemy == 0) return 1;
    return static_cast<float>(_team.militaryPopulation) / static_cast<float>(enemy);
}

bool TeamAi::IsUnderFire() const {
    const Team* enemy = _team.enemyTeam;
    if (!enemy || !(_team.engine().clock().TimeSinceSceneLoad() > kUnderFireWindow)) return false;
    // Both must be recent: shots that hurt nobody do not count, nor does damage without recent
    // shots.
    return Now() - enemy->lastProjectileLaunchTime < kUnderFireWindow &&
           Now() - _team.lastTeamDamagedTime < kUnderFireWindow;
}

bool TeamAi::EnemyIsShootingProjectilesAtUs() const { return IsUnderFire() && EnemyArmyWithin(kShootingDistance); }

bool TeamAi::EnemyArmyIsCloseToUs() const { return EnemyArmyWithin(kCloseDistance); }

// Measures the army's average, so a lone unit running ahead does not bring the army close; the
// emergency test in ShouldGarrison looks at the front unit instead.
bool TeamAi::EnemyArmyWithin(float distance) const {
    return _team.enemyTeam && std::abs(_team.enemyTeam->AverageMilitaryPositionX() - _team.WallX()) < distance;
}

bool TeamAi::HasLivingUnitOf(Unit::Type type) const { return _team.NumberOfUnitsOfType(type) > 0; }

int TeamAi::BarricadeCount() const {
    GameController* controller = GameController::Instance(_team.engine());
    Barricades* barricades = controller ? controller->GetBarricades() : nullptr;
    return barricades ? static_cast<int>(barricades->barricades.size()) : 0;
}

}  // namespace quendar
