/*
 * Drives one unit for a step: it keeps or improves a target, then strikes it, runs to it, or falls
 * back to a place in the formation, a waypoint or the enemy. Update passes control to Decide,
 * whose order matters, since UpdateTarget settles the target and the agro answer that later tests
 * read. The movement choices end in RunToPosition, which corrects the goal for the wall and the
 * statue before the unit runs. Answers about agro and running away are kept for the team's
 * decision pass. hasMadeItToFormationAfterSpawn links units, because followers wait for their
 * leader's flag.
 */
#include "ai/Ai.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "battle/Barricades.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "battle/BattleLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "units/Barricade.h"
#include "units/Statue.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;

namespace {

constexpr float kTop = BattlefieldPresenter::BattlefieldTop;
constexpr float kBottom = BattlefieldPresenter::BattlefieldBottom;

// Agro and rushing.
constexpr float kReallyClose = 2.5f;
constexpr float kAgroFactorInRange = 1.2f;
// Target choice weights.
constexpr float kStatueWeight = 15, kMilitaryWeight = 1, kCivilianWeight = 3, kDepthWeight = 10;
constexpr float kBacktrackingPenalty = 200000;
// Reach.
constexpr float kOpponentReachShare = 0.15f, kOpponentLevel = 0.1f;
constexpr float kBarricadeReachShift = 0.8f;
constexpr float kFleeingSpeed = 1, kFleeingReachShare = 0.5f, kReachShare = 0.8f;
constexpr float kSameLevel = 0.2f;
constexpr float kPredictionLead = 0.8f;
constexpr float kSpotInFrontOfWall = 0.9f;
// Moving.
constexpr float kSlowDownDistance = 1;
constexpr float kFaceWhileRunningDistance = 0.3f;
constexpr float kArrivedAtSpot = 0.1f;
constexpr float kAdjustYDistance = 7;
constexpr float kStatuePassDistance = 1.5f, kStatueClearance = 0.7f;
constexpr float kStatueFormationClearance = 0.34f, kStatueFormationReach = 3;
// Formation following.
constexpr float kCatchUpDistance = 4, kHoldDistance = 0.7f, kHoldWhileLeaderHurt = 5;
constexpr int kFewMilitaryUnits = 10;
// Retreat.
constexpr float kRetreatLimit = 21, kRetreatHysteresis = 4, kGoldRushRetreatMargin = 7;
// Threat and blocking.
constexpr float kRecentProjectile = 5, kThreatReach = 13;
// Wandering of an opponent-controlled unit and the mid-field stand.
constexpr float kWanderShiftPeriod = 7;
constexpr float kMiddleOfTheMapFromEnemyWall = 30;

int IntSign(float v) { return v >= 0 ? 1 : -1; }

// Below this gap the square of a gap may lose its bits, and the root need not give the gap back.
constexpr float kSmallestSureGap = 1e-18f;

// Whether a candidate gapX away along x rates no nearer than best, with its rating scaled by
// factor (at least 1): every rating weighs the gap along x by at least 1 and adds only squares,
// and the root of a rounded square gives the gap back, so a rating is never below that gap.
bool RatesNoNearer(float gapX, float factor, float best) { return gapX >= kSmallestSureGap && factor * gapX >= best; }

// Bit for bit the same value (a kept answer is reused only for exactly the inputs it came from).
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// A missing object reads as x 0, so IsPastRetreatLine measures from 0 when the team has no castle.
float XOf(const platform::GameObject* object) { return object ? object->transform().Position().x : 0.f; }

float VelocityX(const Unit& unit) {
    const platform::Rigidbody* body = unit.Body();
    return body ? body->velocity().x : 0.f;
}

// The target, running at vx along x (its VelocityX), moves away from the unit.
bool IsMovingAwayFrom(const Unit& target, float vx, const Unit& unit) {
    return target.Body() && platform::Sign(vx) == platform::Sign(target.Position().x - unit.Position().x);
}

Barricades* BattleBarricades(const Unit& unit) {
    GameController* controller = unit.Registry().gameController;
    return controller ? controller->GetBarricades() : nullptr;
}

bool HasBarricades(const Unit& unit) {
    const Barricades* barricades = BattleBarricades(unit);
    return barricades && !barricades->barricades.empty();
}

}  // namespace

Ai* Ai::Of(const Unit& unit) { return static_cast<Ai*>(unit.GetAi()); }

Ai::Ai(Unit& owner) : unit(&owner) {
    // These draws come from the engine's random source in a fixed order; adding or reordering one
    // changes what later callers get from the same seed. They are made here rather than in each
    // step, so the unit's threat distance and mid-field spot do not jitter.
    auto& random = owner.engine().random();
    safetyOffset = 3 * random.Value();
    const float x = random.Range(-1.f, 1.f);
    const float y = random.Range(-1.f, 1.f);
    moveToMiddleRandomOffset = {x, y, 0};
}

// ---------------------------------------------------------------- context

bool Ai::IsStepHeld() const { return unit->hasBeenFrozen || unit->IsAiDisabled(); }
float Ai::Now() const { return static_cast<float>(unit->engine().clock().Time()); }
float Ai::UnscaledNow() const { return static_cast<float>(unit->engine().clock().UnscaledTime()); }
Team* Ai::OwnTeam() const { return unit->team; }
Team* Ai::EnemyTeam() const { return unit->team ? unit->team->enemyTeam : nullptr; }
float Ai::Direction() const { return unit->TeamDirection(); }

// ---------------------------------------------------------------- the step

bool Ai::ShouldStandAsCasterInMiddleOfTheMap() { return false; }

void Ai::Update() {
    if (IsStepHeld()) return;
    Decide();
}

// Attack and MoveOutOfReach report in opposite senses: true from Attack ends the step, while false
// from MoveOutOfReach ends it. Only a step that gets past them marks the unit as arrived and
// considers blocking. The base Attack returns false, so a strike goes on to both.
void Ai::Decide() {
    UpdateTarget();
    // Stamped in unscaled time because UpdateBlock subtracts it from UnscaledNow; mixing the
    // clocks would distort the block cooldown.
    if (notesAttackTime_ && unit->IsAttacking(false)) timeLastWasAttacking = UnscaledNow();
    if (CanAttack(AsUnit(target.Get()), *unit)) {
        if (Attack()) return;
    } else if (!MoveOutOfReach()) {
        return;
    }
    hasMadeItToFormationAfterSpawn = true;
    UpdateBlock();
}

// The first matching rule wins, so a foe worth rushing outranks the formation, and the waypoint
// counts only when no earlier rule applies. True means the unit is running at its target, is near
// enough to its place behind a leader, or stands at its waypoint; the other moves return false.
bool Ai::MoveOutOfReach() {
    if (ShouldRunToTarget()) {
        RunToTarget();
        return true;
    }
    if (ShouldStandAsCasterInMiddleOfTheMap()) {
        MoveToMiddleOfTheMap();
        return false;
    }
    if (AlwaysAttacks()) {
        RunTowardsEnemyPosition();
        return false;
    }
    if (ShouldStandBehindAFollowUnit()) return !RunToFormationPosition(*AsUnit(unitToFollowInFormation.Get()), Formation::ROW_GAP);
    if (ShouldStandBehindAUnitInAnotherFormation())
        return !RunToFormationPosition(*AsUnit(unitToStayBehind.Get()), GapBetweenFormationGroups());
    if (ShouldWalkStraightForwardAtSameYLevel()) {
        const Team* enemy = EnemyTeam();
        RunToPosition({enemy ? enemy->WallX() : unit->Position().x, unit->Position().y}, false, true, true);
        return false;
    }
    if (!AtWaypoint(*unit, waypoint)) {
        MoveToWaypoint();
        return false;
    }
    FaceDirection(static_cast<int>(Direction()));
    return true;
}

bool Ai::ShouldWalkStraightForwardAtSameYLevel() { return false; }

bool Ai::Attack() {
    unit->Attack();
    unit->ReleaseAttack();
    return false;
}

bool Ai::AlwaysAttacks() { return unit->doesAlwaysAttack || unit->doesAlwaysAttackStatue; }

bool Ai::OnlyTargetsUnitsForward() { return false; }

// ---------------------------------------------------------------- agro and rushing

bool Ai::InAgroRange(Unit* candidate, Unit& who) {
    if (!candidate || RunsAway(OwnTeam())) return false;
    const float d = who.TeamDirection();
    // Multiplying by d lets one comparison serve both directions: for 1 or -1 it reads x*d +
    // AGRO_RANGE > candidate x*d. A candidate behind the unit passes however far back it is:
    // heading -1 from x 10, one at x 50 gives -10 + AGRO_RANGE > -50.
    return (who.Position().x + AGRO_RANGE * d) * d > candidate->Position().x * d;
}

bool Ai::IsTargetReallyClose() {
    const Unit* foe = AsUnit(target.Get());
    return foe && !RunsAway(OwnTeam()) && IsReallyCloseTo(*foe);
}

bool Ai::IsReallyCloseTo(const Unit& foe) const { return std::fabs(unit->Position().x - foe.Position().x) < kReallyClose; }

bool Ai::TargetInAgroRange(Unit* foe) {
    // UpdateTarget left the answer for the target it began with. If it then switched targets, the
    // pointer differs and the question is asked afresh.
    if (foe && foe == agroAsked_ && targetAgro_.HoldsFor(OwnTeam())) return targetAgro_.answer;
    return InAgroRange(foe, *unit);
}

bool Ai::ShouldRunToTarget() {
    Unit* foe = AsUnit(target.Get());
    if (!TargetInAgroRange(foe)) return false;
    // A target in agro range means the unit was found not to run away in this pass (the agro test
    // asks that first), so "really close" is the gap alone; the flags, which mostly answer, go first.
    return isAtFrontOfFormation || foe->type == Unit::Type::STATUE ||
           (foe->type == Unit::Type::GIANT && colInFormation == 1) || AlwaysAttacks() || IsReallyCloseTo(*foe);
}

void Ai::RunToTarget() {
    const Vec2 spot = GetTargetAttackSpot();
    RunToPosition(spot, false, true, false);
    if (const Unit* foe = AsUnit(target.Get()); foe && std::fabs(spot.x - unit->Position().x) < kArrivedAtSpot)
        unit->FaceDirection(static_cast<float>(IntSign(foe->Position().x - unit->Position().x)));
}

// ---------------------------------------------------------------- target selection

bool Ai::IsValidTarget(const Unit& candidate) const {
    // Every test only reads: the flags first, the wall's place last.
    if (candidate.IsDead() || candidate.IsGarrisoned() || candidate.IsBehindWall())
        return false;
    const Team* enemy = EnemyTeam();
    return (enemy && candidate.team == enemy) || dynamic_cast<const Barricade*>(&candidate);
}

// Only one enemy, drawn at random, is weighed in a step, so the target improves over many steps at
// a small cost in each. A target that is no longer valid is dropped first, which makes best the
// largest float and lets the first fit candidate win.
void Ai::UpdateTarget() {
    Unit* current = AsUnit(target.Get());
    if (current && !IsValidTarget(*current)) {
        target = nullptr;
        current = nullptr;
    }
    const float best = current ? AiDistance(*current, *unit) : std::numeric_limits<float>::max();
    const bool currentInAgro = current && InAgroRange(current, *unit);
    if (current) {
        agroAsked_ = current;
        targetAgro_.Keep(OwnTeam(), currentInAgro);
    }
    // Makes a target in agro range sticky: if it rates 12, a candidate rating 10 scales to about
    // 12 and loses, while one rating 9 scales to 10.8 and wins. With no target the factor changes
    // nothing, as best is the largest float.
    const float factor = !current || currentInAgro ? kAgroFactorInRange : 1.f;
    if (const Team* enemy = EnemyTeam(); enemy && !enemy->units.empty()) {
        const int index = unit->engine().random().Range(0, static_cast<int>(enemy->units.size()));
        Unit* candidate = AsUnit(enemy->units[index]);
        // The kept target drawn again, or a candidate already too far along x, cannot be nearer:
        // both answers come before the rating itself, and the gap, which rules out most, before
        // the candidate's state (every test only reads).
        if (candidate && candidate != current &&
            !RatesNoNearer(std::fabs(candidate->Position().x - unit->Position().x), factor, best) &&
            !candidate->IsDead() && !candidate->IsGarrisoned() && factor * AiDistance(*candidate, *unit) < best &&
            !candidate->IsBehindWall())
            target = candidate;
    }
    const Team* own = OwnTeam();
    // Most battles have no barricades standing: the list's size answers before the search is entered.
    if (own && own->stance == Team::Stance::ATTACK)
        if (const Barricades* barricades = BattleBarricades(*unit); barricades && !barricades->barricades.empty())
            ChooseBarricadeTarget(*barricades);
}

// Compares plain gaps along x, not the weighted rating of UpdateTarget. The target is read again
// on each turn, so it narrows to the nearest barricade on its side. With the target 8 to the
// right, a barricade 5 to the right replaces it, while one 5 to the left does not.
void Ai::ChooseBarricadeTarget(const Barricades& barricades) {
    const float x = unit->Position().x;
    for (Barricade* barricade : Units<Barricade>(barricades.barricades)) {
        const Unit* current = AsUnit(target.Get());
        const float bx = barricade->Position().x;
        if (!current || (std::fabs(bx - x) < std::fabs(current->Position().x - x) &&
                         platform::Sign(bx - x) == platform::Sign(current->Position().x - x)))
            target = barricade;
    }
}

// A rating, not a distance: the x gap is multiplied by the kind's weight and the y gap by 10, and
// the lower result wins. On one level, a military unit 9 away rates 9 and a civilian 4 away rates
// 12, so the farther one is preferred.
float Ai::AiDistance(Unit& other, Unit& who) {
    // The weight first: its kind test is a call, and nothing else is held across it then.
    const float w = other.type == Unit::Type::STATUE ? kStatueWeight
                    : other.IsMilitaryUnit()         ? kMilitaryWeight
                                                     : kCivilianWeight;
    // The asking unit is nearly always this Ai's own: its Ai needs no look-up then.
    Ai* whoseAi = &who == unit ? this : Ai::Of(who);
    const Vec2 at = who.Position(), there = other.Position();
    // A unit in formation is rated from formationY instead of its present y, so its own moves up
    // or down do not change which foe looks nearest.
    const float y0 = whoseAi && whoseAi->IsInTheFormation() ? whoseAi->formationY : at.y;
    const float dx = there.x - at.x;
    const float dy = there.y - y0;
    const Team* own = who.team;
    const bool backtracking = who.doesAlwaysAttackStatue && own && own->stance == Team::Stance::ATTACK &&
                              other.type != Unit::Type::STATUE && IsPositionBacktracking(there.x);
    // Added inside the root, so it lifts a rating to at least about 447; such a foe can still be
    // chosen when nothing rates better.
    const float penalty = backtracking ? kBacktrackingPenalty : 0.f;
    return std::sqrt((w * dx) * (w * dx) + (kDepthWeight * dy) * (kDepthWeight * dy) + penalty);
}

bool Ai::IsPositionBacktracking(float x) const {
    const Team* enemy = EnemyTeam();
    if (!enemy || !enemy->statue) return false;
    const float ux = unit->Position().x;
    return IntSign(x - ux) != IntSign(enemy->statue->Position().x - ux);
}

// ---------------------------------------------------------------- reach and the attack spot

bool Ai::IsKeptFromAttacking(const Unit& who) { return who.IsBeingReaped() || RunsAway(OwnTeam()); }

bool Ai::CanAttack(Unit* foe, Unit& who) {
    if (!foe) return false;
    float reach = colInFormation == 1 ? who.attackRangeSecondLine : who.attackRange * who.attackRangeMultiplier;
    // Every test reads only, so the dearest one, whether the foe is behind its wall, comes last.
    if (IsBeingUserControlledByPro()) {
        if (IsKeptFromAttacking(who)) return false;
        // Here the unit must stand almost on its attack spot: with a reach of 10, less than 1.5
        // off along x and less than 0.1 along y.
        const Vec2 spot = GetTargetAttackSpot();
        return std::fabs(spot.x - who.Position().x) < kOpponentReachShare * reach &&
               std::fabs(spot.y - who.Position().y) < kOpponentLevel && !foe->IsBehindWall();
    }
    const bool isBarricade = foe->type == Unit::Type::BARRICADE;
    const Vec2 there = foe->Position();
    // A barricade is measured from a point 0.8 nearer the unit's own side: one at x 20 counts as
    // 19.2 for a team heading right.
    const float tx = isBarricade ? there.x - kBarricadeReachShift * who.TeamDirection() : there.x;
    const Vec2 at = who.Position();
    const float gap = std::fabs(tx - at.x);
    // Most foes stand beyond even the longer of the two reaches: that answer needs neither the
    // facing nor the foe's flight, nor whether the unit runs away (a unit out of reach goes on to
    // its agro test, which asks that in the same step), so it is given before they are looked at.
    if (gap >= std::max(reach * kReachShare, reach * kFleeingReachShare)) return false;
    if (IsKeptFromAttacking(who) || !who.IsFacing(there)) return false;
    const float vx = VelocityX(*foe);
    // A foe running off faster than 1 must be closer before a strike starts: with a reach of 10
    // the limit drops from 8 to 5.
    const bool fleeing = IsMovingAwayFrom(*foe, vx, who) && std::fabs(vx) > kFleeingSpeed;
    reach *= fleeing ? kFleeingReachShare : kReachShare;
    if (gap >= reach) return false;
    return (std::fabs(there.y - at.y) < kSameLevel || isBarricade) && !foe->IsBehindWall();
}

// Stops short of the 0.8 share CanAttack accepts: outside column 1, with a range of 10 and a
// multiplier of 1, the unit stands 7 away and may strike below 8.
float Ai::AttackFromRange() { return unit->attackRange * 0.7f * unit->attackRangeMultiplier; }

Ai::Prediction Ai::PredictedPosition(const Unit& foe, const Unit& who) {
    Vec2 p = foe.Position();
    const Vec2 at = who.Position();
    // Only a foe moving away is led, by 0.8 of its speed: one at x 10 running at 5 from a unit at
    // 0 is expected at 14. The side is then worked out from that predicted place.
    if (const float vx = VelocityX(foe); IsMovingAwayFrom(foe, vx, who)) p.x += vx * kPredictionLead;
    const float side = platform::Sign(at.x - p.x);
    if (foe.type == Unit::Type::BARRICADE) p.y = at.y;
    return {p, side};
}

Vec2 Ai::GetTargetAttackSpot() {
    const Unit* foe = AsUnit(target.Get());
    if (!foe) return unit->Position();
    const Prediction predicted = PredictedPosition(*foe, *unit);
    Vec2 spot{predicted.position.x + predicted.side * AttackFromRange(), predicted.position.y};
    const float tx = foe->Position().x, x = unit->Position().x;
    // Avoids stepping back to the ideal distance: with the foe at 10 and the spot at 3, a unit
    // already at 6 keeps x 6. The wall correction must follow, because the unit's own x may lie
    // behind its wall.
    if (std::fabs(x - tx) < std::fabs(spot.x - tx)) spot.x = x;
    RestrictTargetSpotWhenBehindWall(spot);
    return spot;
}

void Ai::RestrictTargetSpotWhenBehindWall(Vec2& spot) const {
    const Team* own = OwnTeam();
    if (own && unit->IsXBehindWall(spot.x)) spot.x = own->WallX() + kSpotInFrontOfWall * Direction();
}

// ---------------------------------------------------------------- moving

void Ai::RunToPosition(Vec2 position, bool adjustYEarly, bool avoidStatue, bool autoFaceCorrectDirection) {
    const Vec2 p = AdjustXSoWeDontRunToBehindWall(position);
    const float goalY = DetermineYComponentWhenRunningToTarget(*unit, p, adjustYEarly, avoidStatue);
    const Vec2 at = unit->Position();
    const float ry = unit->runPower * (goalY - at.y);
    const float dx = p.x - at.x;
    // Full power until the x gap is below 1, then in proportion: with runPower 10 a gap of 4 gives
    // 10 and a gap of 0.5 gives 5. This eases the unit in instead of letting it overshoot and turn
    // back.
    const float rx = std::fabs(dx) < kSlowDownDistance ? unit->runPower * dx : unit->runPower * platform::Sign(dx);
    unit->Run(rx, ry, std::fabs(dx) >= kFaceWhileRunningDistance);
    if (std::fabs(dx) < kFaceWhileRunningDistance && autoFaceCorrectDirection) SetNaturalFacingDirection();
}

Vec2 Ai::AdjustXSoWeDontRunToBehindWall(Vec2 position) {
    const Team* own = OwnTeam();
    // A garrisoning team must be able to go behind its wall, so only the other stances are held at
    // the boundary. For a team heading left with the boundary at 50, a goal of 60 becomes 50.
    if (!own || own->stance == Team::Stance::GARRISON) return position;
    const float d = Direction();
    const float boundary = unit->WallBoundary();
    if (position.x * d < boundary * d) position.x = boundary;
    return position;
}

bool Ai::IsCloseEnoughToAdjustYTowardsTarget(Unit& who, Vec2 targetPoint) {
    return std::fabs(targetPoint.x - who.Position().x) < kAdjustYDistance;
}

// Keeps the present y until the goal is less than 7 away along x, unless told to adjust early, so
// a long run starts level and only later drifts towards the goal's y.
float Ai::DetermineYComponentWhenRunningToTarget(Unit& who, Vec2 position, bool adjustYEarly, bool avoidStatue) {
    const float goalY =
        adjustYEarly || IsCloseEnoughToAdjustYTowardsTarget(who, position) ? position.y : who.Position().y;
    return avoidStatue ? DetermineGoalYToAvoidStatue(goalY, position.x) : goalY;
}

float Ai::DetermineGoalYToAvoidStatue(float goalY, float x) const {
    const Team* own = OwnTeam();
    const Statue* statue = own ? AsUnit<Statue>(own->statue) : nullptr;
    if (!statue) return goalY;
    const Vec2 s = statue->Position();
    // Only a path that crosses the statue's x and ends at least 1.5 from it is bent. With the
    // statue at y 2, a goal of y 2.3 becomes 2.7, and one of y 3 stays.
    if (!IsMovingPastStatue(x, s.x)) return goalY;
    const float sy = s.y;
    if (std::fabs(sy - goalY) >= kStatueClearance) return goalY;
    return sy + platform::Sign(goalY - sy) * kStatueClearance;
}

bool Ai::IsMovingPastStatue(float x, float sx) const {
    return std::fabs(x - sx) >= kStatuePassDistance && IntSign(unit->Position().x - sx) != IntSign(x - sx);
}

void Ai::FaceDirection(int direction) {
    // Facing that way already is the usual case, and it needs no clock.
    if (direction == static_cast<int>(std::nearbyint(unit->directionFacing))) return;
    // A turn is refused until DIRECTION_CHANGE_FREQUENCY has passed since the last one made here,
    // which stops jitter when a foe hovers around the unit's x. A refused turn is not remembered;
    // a later step has to ask again.
    if (Now() - lastDirectionChangeTime <= DIRECTION_CHANGE_FREQUENCY) return;
    unit->FaceDirection(static_cast<float>(direction));
    lastDirectionChangeTime = Now();
}

void Ai::Face(const Unit& other) { FaceDirection(IntSign(other.Position().x - unit->Position().x)); }

void Ai::SetNaturalFacingDirection() {
    if (const Unit* foe = AsUnit(target.Get()))
        Face(*foe);
    else
        FaceDirection(static_cast<int>(Direction()));
}

// ---------------------------------------------------------------- formation following

bool Ai::ShouldStandBehindAFollowUnit() {
    const Team* own = OwnTeam();
    Unit* leader = AsUnit(unitToFollowInFormation.Get());
    if (!own || own->stance == Team::Stance::GARRISON || !leader) return false;
    if (leader->IsUserControlled() || leader->IsBeingReaped()) return false;
    Ai* leaderAi = Ai::Of(*leader);
    // A leader is followed only once it is marked as arrived itself; one that is running away
    // would drag its followers along.
    return leaderAi && leaderAi->hasMadeItToFormationAfterSpawn && !leaderAi->RunsAway(own);
}

bool Ai::ShouldStandBehindAUnitInAnotherFormation() {
    const Team* own = OwnTeam();
    Unit* leader = AsUnit(unitToStayBehind.Get());
    if (!own || own->stance == Team::Stance::GARRISON || !leader || leader->IsUserControlled()) return false;
    Ai* leaderAi = Ai::Of(*leader);
    return leaderAi && leaderAi->hasMadeItToFormationAfterSpawn && !leaderAi->RunsAway(own);
}

float Ai::GapBetweenFormationGroups() const {
    const Unit* leader = AsUnit(unitToStayBehind.Get());
    return leader && leader->formationGroup == Formation::Group::GENERALS ? Formation::ROW_GAP * 2 : Formation::ROW_GAP;
}

Vec2 Ai::DetermineFormationTargetPosition(const Unit& toStayBehind, float gap) const {
    return AdjustPositionOffStatue(KeptPlaceBehind(toStayBehind, gap));
}

// Starts gap behind the leader, leads it by half its speed, then swaps the offset for the leader's
// y for the one at the unit's own row. Before that swap, a leader at 20 moving at 1 with a gap of
// 2 gives 18.5 for a team heading right. A team is required: the two tests in MoveOutOfReach that
// lead here refuse without one.
Vec2 Ai::WorkOutPlaceBehind(Vec2 leader, float leaderSpeed, float gap) const {
    const Team& own = *OwnTeam();
    const float x0 = leader.x - gap * Direction() + leaderSpeed / 2;
    const float y = Team::GetYPositionFromRow(rowInFormation, unitsInColumn);
    const float x = x0 - own.GetXOffsetFromY(0, leader.y, unit) + own.GetXOffsetFromY(0, y, unit);
    return {x, y};
}

// Compares the inputs a kept place came from. An input newly used by WorkOutPlaceBehind has to be
// added here and to placeBehind_, or an outdated place would be returned.
bool Ai::PlaceBehind::WorkedOutFrom(const Team* side, Vec2 at, float speed, float forGap, int inRow, int ofUnits) const {
    return team == side && SameBits(leader.x, at.x) && SameBits(leader.y, at.y) && SameBits(leaderSpeed, speed) &&
           SameBits(gap, forGap) && row == inRow && unitsInColumn == ofUnits;
}

Vec2 Ai::KeptPlaceBehind(const Unit& toStayBehind, float gap) const {
    const Vec2 leader = toStayBehind.Position();
    const float speed = VelocityX(toStayBehind);
    const Team* own = OwnTeam();
    if (!placeBehind_.WorkedOutFrom(own, leader, speed, gap, rowInFormation, unitsInColumn))
        placeBehind_ = {own, leader, speed, gap, rowInFormation, unitsInColumn, WorkOutPlaceBehind(leader, speed, gap)};
    return placeBehind_.place;
}

Vec2 Ai::AdjustPositionOffStatue(Vec2 position) const {
    const Statue* statue = AsUnit<Statue>(OwnTeam()->statue);
    if (!statue) return position;
    const Vec2 s = statue->Position();
    if (std::fabs(position.y - s.y) < kStatueFormationClearance && std::fabs(position.x - s.x) < kStatueFormationReach)
        position.y = s.y + platform::Sign(position.y - s.y) * kStatueFormationClearance;
    return position;
}

bool Ai::RunToFormationPosition(Unit& toStayBehind, float gap) {
    const Vec2 place = DetermineFormationTargetPosition(toStayBehind, gap);
    const float dx = std::fabs(place.x - unit->Position().x);
    // Four or more away counts as catching up and is reported as true, which keeps Decide from
    // marking the unit as arrived.
    if (dx >= kCatchUpDistance) {
        RunToPosition(place, false, true, true);
        lastFollowUpdate = Now();
        return true;
    }
    // Closer in, a stunned leader makes the unit hold. A damaged leader does so only within 0.7 of
    // the place and up to 5 after lastFollowUpdate; holding does not renew that time, so the unit
    // then runs once, renewing it, and may hold again.
    if (toStayBehind.IsStunned() ||
        (dx <= kHoldDistance && toStayBehind.IsBeingDamaged() && Now() - lastFollowUpdate <= kHoldWhileLeaderHurt)) {
        HoldFormationPlace();
        return false;
    }
    RunToPosition(place, false, true, true);
    lastFollowUpdate = Now();
    return false;
}

void Ai::HoldFormationPlace() {
    const Unit* foe = AsUnit(target.Get());
    if (unit->type == Unit::Type::VEDUV || !foe)
        FaceDirection(static_cast<int>(Direction()));
    else
        FaceDirection(IntSign(foe->Position().x - unit->Position().x));
}

bool Ai::IsInTheFormation() {
    if (AlwaysAttacks()) return false;
    const Team* own = OwnTeam();
    // In an army below 10 a unit counts as in formation even before it has arrived, so AiDistance
    // rates from formationY at once.
    return hasMadeItToFormationAfterSpawn || (own && own->militaryPopulation < kFewMilitaryUnits);
}

// ---------------------------------------------------------------- waypoints, charging and the mid-field stand

bool Ai::AtWaypoint(const Unit& who, Vec2 point) { return Vec2::Distance(who.Position(), point) < 0.1f; }

void Ai::MoveToWaypoint() {
    if (IsBeingUserControlledByPro() && !HasBarricades(*unit))
        WanderAsOpponent();
    else
        RunToPosition(waypoint, true, true, true);
}

void Ai::WanderAsOpponent() {
    if (Now() > personalityNextYControlShift) {
        auto& random = unit->engine().random();
        personalityControlledY = kTop + (kBottom - kTop) * random.Value();
        personalityNextYControlShift = Now() + kWanderShiftPeriod * random.Value();
    }
    RunToPosition({EnemyGoalX(), personalityControlledY}, true, true, true);
}

// The enemy statue is the goal when there is one, otherwise the average position of the enemy's
// military; with no enemy the unit's own x is returned.
float Ai::EnemyGoalX() const {
    const Team* enemy = EnemyTeam();
    if (!enemy) return unit->Position().x;
    return enemy->statue ? enemy->statue->Position().x : enemy->AverageMilitaryPositionX();
}

void Ai::RunTowardsEnemyPosition() { RunToPosition({EnemyGoalX(), unit->Position().y}, false, true, true); }

void Ai::MoveToMiddleOfTheMap() {
    FaceDirection(static_cast<int>(Direction()));
    const Team* enemy = EnemyTeam();
    if (!enemy) return;
    // The spot lies 30 out from the enemy wall along the enemy's direction: a wall at 100 with
    // direction -1 and an offset of 0.5 gives 70.5. The random offset keeps several units from
    // heading for one point.
    const float x =
        enemy->WallX() + kMiddleOfTheMapFromEnemyWall * enemy->direction + moveToMiddleRandomOffset.x;
    const float y = (kTop + kBottom) / 2 + moveToMiddleRandomOffset.y;
    RunToPosition({x, y}, false, true, true);
}

bool Ai::IsBeingUserControlledByPro() { return unit->IsTeamControlled() && IsAgainstProRival(); }

bool Ai::IsAgainstProRival() const {
    BattleLevel* level = unit->Registry().level;
    return level && level->GetGameType() == BattleLevel::GAME_TYPE::TOURNAMENT && level->IsRivalAPro();
}

// ---------------------------------------------------------------- retreat and blocking

void Ai::PassAnswer::Keep(const Team* own, bool value) {
    // Outside a decision pass nothing is kept, since no pass number would tell when the answer has
    // aged.
    if (!own || !own->IsDeciding()) return;
    team = own;
    pass = own->DecisionPass();
    answer = value;
}

bool Ai::NeedsToRunAway() {
    const Team* own = OwnTeam();
    if (runAway_.HoldsFor(own)) return runAway_.answer;
    const bool answer = DecideRunAway();
    runAway_.Keep(own, answer);
    return answer;
}

bool Ai::RunsAway() { return RunsAway(OwnTeam()); }

bool Ai::DecideRunAway() {
    Team* own = OwnTeam();
    // The usual answer first: a unit that was not running back and has no line to run back from
    // stays, whether it always attacks or is steered, and nothing about it changes.
    if (own && !neededToRunAway && !HasRetreatToBegin(*own)) return false;
    if (AlwaysAttacks() || unit->IsUserControlled()) return false;
    if (!own) return false;
    // Garrisoning calls back every group but the giants, wherever the unit stands, so the retreat
    // line and its hysteresis play no part here.
    if (own->stance == Team::Stance::GARRISON && unit->formationGroup != Formation::Group::GIANTS) return true;
    if (own->stance == Team::Stance::DEFEND && IsPastRetreatLine(*own)) {
        neededToRunAway = true;
        return true;
    }
    neededToRunAway = false;
    return false;
}

bool Ai::HasRetreatToBegin(const Team& own) const {
    return own.stance == Team::Stance::GARRISON || (own.stance == Team::Stance::DEFEND && IsPastRetreatLine(own));
}

bool Ai::IsPastRetreatLine(const Team& own) const {
    const float castleX = XOf(own.castle.Get());
    float limit = kRetreatLimit;
    // In a gold rush the line moves with the defend position: with the castle at 0 and that
    // position at 18 the limit is 25 instead of 21.
    if (const BattleLevel* level = unit->Registry().level;
        level && level->goldDistrubtionType == BattleLevel::GOLD_DISTRIBUTION_TYPE::GOLD_RUSH)
        limit = std::fabs(castleX - own.GetDefendPositionX()) + kGoldRushRetreatMargin;
    const float d = static_cast<float>(own.direction);  // own is the unit's side: no second look-up
    // Two lines stop the unit from switching back and forth: with a limit of 21 it turns back
    // beyond 21 from the castle and goes on until it is no more than 17 away.
    const float reach = neededToRunAway ? limit - kRetreatHysteresis : limit;
    return unit->Position().x * d > (castleX + reach * d) * d && !unit->IsTeamControlled();
}

void Ai::UpdateBlock() {
    // The threat first: it is cheaper than the animation test and mostly absent.
    if (!IsUnderThreat() || unit->IsRunning() || RunsAway(OwnTeam())) return;
    if (cooldownAfterAttackForBlock < UnscaledNow() - timeLastWasAttacking) unit->Block();
}

bool Ai::IsUnderThreat() const {
    const Team* own = OwnTeam();
    const Team* enemy = EnemyTeam();
    if (!own || !enemy) return false;
    // Any recent enemy launch alarms a defending team's unit, wherever the shot went. Otherwise
    // the enemy's foremost unit must come within 13 plus safetyOffset, so units react at slightly
    // different distances.
    if (own->stance == Team::Stance::DEFEND && Now() - enemy->lastProjectileLaunchTime < kRecentProjectile) return true;
    const Unit* forward = AsUnit(enemy->mostForwardUnit);
    return forward && std::fabs(forward->Position().x - unit->Position().x) < safetyOffset + kThreatReach;
}

}  // namespace quendar
