/*
 * Drives one zombie per step. Update refreshes the target first, since the tests after it read
 * that choice, then tries the special moves, and ends in either an attack or one kind of movement.
 * The range tests multiply x by the team's direction, so one comparison serves sides marching
 * either way. AiDistance is a weighted score rather than a true distance, and IsDefending decides
 * both the waypoint branch and the two formation answers.
 */
#include "ai/ZombieAi.h"

#include <cmath>

#include "battle/Barricades.h"
#include "battle/BattleLevel.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "platform/physics/Rigidbody.h"
#include "units/UnitList.h"
#include "units/Zombie.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr float kFleeingSpeed = 1, kFleeingReachShare = 0.25f, kReachShare = 0.8f;
constexpr float kBarricadeReachShift = 0.8f;
constexpr float kSameLevel = 0.2f;
constexpr float kRangedAgroShare = 0.7f, kCrawlSpotShare = 1.05f, kSpotShare = 0.7f;
// These stretch the distance in AiDistance, so a larger weight makes a foe seem farther away and
// less attractive.
constexpr float kStatueWeight = 15, kPreyWeight = 20, kMilitaryWeight = 1, kCivilianWeight = 3, kDepthWeight = 10;

float VelocityX(const Unit& unit) {
    const platform::Rigidbody* body = unit.Body();
    return body ? body->velocity().x : 0.f;
}

// Both InAgroRange and CanAttack refuse this pair, so a Kai whose target is a barricade neither
// chases nor strikes it.
bool IsKaiFacingBarricade(const Unit& unit, const Unit& target) {
    return unit.type == Unit::Type::ZOMBIE_KAI && target.type == Unit::Type::BARRICADE;
}
}  // namespace

ZombieAi::ZombieAi(Zombie& zombie) : Ai(zombie), zombie_(zombie) {}

bool ZombieAi::ShouldStandAsCasterInMiddleOfTheMap() { return zombie_.type == Unit::Type::ZOMBIE_KAI_GIANT; }

void ZombieAi::Update() {
    if (IsStepHeld()) return;
    UpdateTarget();
    Unit* foe = AsUnit(target.Get());
    // A pounce does not end the step: the summoning, attack and movement tests below still run.
    if (foe && !zombie_.isInCrawlMode && zombie_.canPounce && IsInPounceReach(*foe)) {
        // The power grows with the distance to cover: a spot 3 away gives 120.
        zombie_.pouncePower = POUNCE_POWER_PER_UNIT * std::fabs(GetTargetAttackSpot().x - zombie_.Position().x);
        zombie_.PounceAttack();
    }
    if (zombie_.CanGiantKaiSummon()) zombie_.GiantKaiSummon();
    if (CanAttack(foe, zombie_)) {
        zombie_.Attack();
        zombie_.ReleaseAttack();
        return;
    }
    if (InAgroRange(foe, zombie_)) {
        RunToTarget();
    } else if (ShouldStandAsCasterInMiddleOfTheMap()) {
        MoveToMiddleOfTheMap();
    } else if (IsDefending() && !zombie_.doesAlwaysAttack && !zombie_.doesAlwaysAttackStatue) {
        DefendMode();
    } else {
        const Team* enemy = EnemyTeam();
        // Without an enemy team the goal is the zombie's own place.
        RunToPosition({enemy ? enemy->WallX() : zombie_.Position().x, zombie_.Position().y}, false, true, true);
    }
}

bool ZombieAi::IsInPounceReach(Unit& foe) {
    float spot = GetTargetAttackSpot().x;
    // Aims where a moving foe is heading: at velocity 1 the spot shifts by 1.2.
    if (foe.Body()) spot += VelocityX(foe) * POUNCE_LEAD;
    const Vec2 at = zombie_.Position();
    // Facing right at x 10, the landing point is 13, so the spot must lie between 12.5 and 13.5.
    return std::fabs(spot - (at.x + zombie_.directionFacing * POUNCE_AHEAD)) < POUNCE_TOLERANCE &&
           std::fabs(at.y - foe.Position().y) < POUNCE_LEVEL;
}

bool ZombieAi::IsDefending() const {
    const BattleLevel* level = zombie_.Registry().level;
    const Team* own = OwnTeam();
    return level && level->levelType == BattleLevel::LEVEL_TYPE::DEFENCE && own &&
           own->stance == Team::Stance::DEFEND;
}

void ZombieAi::DefendMode() {
    if (AtWaypoint(zombie_, waypoint)) return;
    MoveToWaypoint();
}

bool ZombieAi::ShouldStandBehindAUnitInAnotherFormation() { return IsDefending(); }
bool ZombieAi::ShouldStandBehindAFollowUnit() { return IsDefending(); }

bool ZombieAi::AlwaysAttacks() {
    const GameController* controller = zombie_.Registry().gameController;
    const bool friendly = controller && zombie_.team == controller->FriendlyTeam();
    return friendly || zombie_.doesAlwaysAttack || zombie_.doesAlwaysAttackStatue;
}

float ZombieAi::AttackFromRange() {
    // While crawling, the unit's own attackRange plays no part and only the multiplier scales the
    // spot.
    return zombie_.attackRangeMultiplier * (zombie_.isInCrawlMode ? kCrawlSpotShare : zombie_.attackRange * kSpotShare);
}

bool ZombieAi::InAgroRange(Unit* foe, Unit& who) {
    if (!foe || IsKaiFacingBarricade(who, *foe)) return false;
    const float a = zombie_.isRangedZombie ? who.attackRange * kRangedAgroShare : AGRO_RANGE;
    const float d = who.TeamDirection();
    // There is no limit behind the unit. With direction -1, x 20 and a range of 5, each foe beyond
    // x 15 counts, even one already passed.
    return (who.Position().x + a * d) * d > foe->Position().x * d;
}

bool ZombieAi::CanAttack(Unit* foe, Unit& who) {
    if (!foe) return false;
    const float d = who.TeamDirection();
    // A unit still behind its own wall may not strike: with direction 1 and the wall at 5, one
    // standing at 4 has to come out first.
    if (who.team && who.team->WallX() * d > who.Position().x * d) return false;
    if (IsKaiFacingBarricade(who, *foe)) return false;
    float reach = zombie_.isInCrawlMode ? CRAWL_REACH : who.attackRange * who.attackRangeMultiplier;
    const float gap = foe->Position().x - who.Position().x;
    const float vx = VelocityX(*foe);
    // Fleeing means moving away from the attacker faster than 1; a foe without a body has no
    // velocity and never counts.
    const bool fleeing = foe->Body() && platform::Sign(vx) == platform::Sign(gap) && std::fabs(vx) > kFleeingSpeed;
    // A fleeing foe must be much closer before the blow starts: a reach of 2 shrinks to 0.5,
    // against 1.6 otherwise.
    reach *= fleeing ? kFleeingReachShare : kReachShare;
    const bool isBarricade = foe->type == Unit::Type::BARRICADE;
    // Measures to a point 0.8 before the barricade on the side the attacker comes from: 9.2 for
    // one at 10 and direction 1.
    const float tx = isBarricade ? foe->Position().x - kBarricadeReachShift * d : foe->Position().x;
    if (std::fabs(tx - who.Position().x) >= reach) return false;
    return zombie_.isSummoner || isBarricade || std::fabs(foe->Position().y - who.Position().y) < kSameLevel;
}

float ZombieAi::AiDistance(Unit& foe, Unit& who) {
    const Vec2 at = who.Position(), there = foe.Position();
    const float vx = there.x - at.x;
    // In a formation the height of its place counts, not where the unit happens to stand.
    const float y0 = IsInTheFormation() ? formationY : at.y;
    const float vy = there.y - y0;
    const bool hunter = who.templateType == Unit::Type::ZOMBIE_RUNNER || who.templateType == Unit::Type::ZOMBIE_KAI;
    const bool prey = foe.type == Unit::Type::ARCHER || foe.type == Unit::Type::MINER;
    // The order matters: a statue keeps 15 even for a hunter, and a hunter's prey falls through to
    // the ordinary weights.
    const float w = foe.type == Unit::Type::STATUE ? kStatueWeight
                    : hunter && !prey            ? kPreyWeight
                    : foe.IsMilitaryUnit()       ? kMilitaryWeight
                                                 : kCivilianWeight;
    // Height outweighs distance: for weight 1, a foe 10 ahead on the same level scores 10, while
    // one 2 ahead but 1 higher scores about 10.2.
    return std::sqrt((kDepthWeight * vy) * (kDepthWeight * vy) + (w * vx) * (w * vx));
}

}  // namespace quendar
