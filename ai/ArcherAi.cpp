/*
 * Decides each step of an archer, both the ordinary one and the castle archer that holds a place
 * on the wall. A step first aims at the target it already has, then lets UpdateTarget choose
 * again, and takes the first course that applies: kite or shoot, close in to range, charge, or go
 * to the waypoint. The aim and the shot share currentShotBodyRandomness, the height on the foe's
 * body to hit, which stays fixed until an arrow is released. ShouldAim, InAgroRange and CanAttack
 * apply the same holds to an archer that garrisons, runs away or waits inactive on the wall.
 */
#include "ai/ArcherAi.h"
#include "units/Arrow.h"

#include <algorithm>
#include <cmath>

#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "units/Archer.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr float kAimHeldFor = 2;
constexpr float kAimBeyondRange = 1;
constexpr float kAimLevel = 1.5f, kDrawLevel = 1;
constexpr float kTooClose = 0.8f;
constexpr float kRisingSpeed = 1, kRisingTolerance = 0.5f;
constexpr float kPushTolerance = 0.35f, kMissTolerance = 0.1f, kBarricadeTolerance = 0.5f, kLevelMargin = 0.1f;
constexpr float kOnWallSpot = 0.2f;
constexpr float kStandOff = 3, kKiteShare = 0.9f, kKeepOwnSpotBeyond = 0.9f, kSpotInFrontOfWall = 0.9f;
constexpr float kKiteNearWall = 3, kKiteFrom = 4;
constexpr float kTurnAtSpot = 0.5f;
constexpr float kAdjustYWithin = 8;
constexpr float kCastleAdjustYWithin = 7, kCastleSlowDown = 0.5f;
constexpr float kDepthWeight = 10;
constexpr float kTallTarget = 4, kTallSpread = 0.5f, kSpread = 0.4f, kSpreadPower = 5;
constexpr float kShotMean = 0.95f, kShotLowest = 0.05f, kShotHighest = 0.95f;

// Zero counts as positive, so a foe at exactly the same x still gives a direction to face.
int IntSign(float v) { return v >= 0 ? 1 : -1; }

// A unit without a body counts as standing still: no lead in the aim and no extra height
// tolerance.
float VelocityOf(const Unit& unit, bool alongY) {
    const platform::Rigidbody* body = unit.Body();
    if (!body) return 0;
    return alongY ? body->velocity().y : body->velocity().x;
}

// A standard normal deviate by the polar method.
float NormalDeviate(platform::Random& random) {
    float u = 0, w = 0, s = 0;
    // Points outside the unit circle are drawn again, and so is the centre, where the logarithm
    // and the division by s would fail. The number of random draws therefore varies from call to
    // call.
    do {
        u = 2 * random.Value() - 1;
        w = 2 * random.Value() - 1;
        s = u * u + w * w;
    } while (s <= 0 || s >= 1);
    return u * std::sqrt(-2 * std::log(s) / s);
}
}  // namespace

// The first shot height is drawn here, after the base constructor's own draws; changing this order
// changes what the engine's random sequence gives to each.
ArcherAi::ArcherAi(Archer& archer) : Ai(archer), archer_(archer) { GenerateNextShotRandomness(); }

// ---- The step ----

void ArcherAi::Update() {
    if (unit->IsAiDisabled()) return;
    // Aiming comes before UpdateTarget, so drawing tells about the target kept from the step
    // before; a newly chosen one is aimed at from the next step on.
    const bool drawing = AimAtTarget(AsUnit(target.Get()));
    UpdateTarget();
    Unit* foe = AsUnit(target.Get());
    if (CanAttack(foe, *unit)) {
        if (ShouldKite()) {
            RunToPosition(GetTargetAttackSpot(), false, true, true);
            return;
        }
        // The arrow leaves only when the attack is under way, the bow is drawn and the aim has
        // settled. A new shot height is drawn only after a real release, as a change in mid-draw
        // would shift the aim. Ready or not, the step ends here and the archer holds its ground.
        const bool ready = archer_.IsAttacking(false) && archer_.IsBowDrawn() && archer_.IsAimed();
        if (drawing && ready && unit->ReleaseAttack()) GenerateNextShotRandomness();
        return;
    }
    // A waiting castle archer is the usual case on the wall, and its flag is cheaper than the range.
    if (!IsInactiveCastleArcher() && InAgroRange(foe, *unit)) {
        MoveIntoRange(*foe);
        return;
    }
    const float d = Direction();
    if (unit->doesAlwaysAttack) {
        FaceDirection(IntSign(d));
        const Team* enemy = EnemyTeam();
        // With neither an enemy statue nor an enemy wall the goal stays at the unit's own x.
        float goalX = unit->Position().x;
        if (enemy && enemy->statue)
            goalX = enemy->statue->Position().x;
        else if (enemy && enemy->wall.Get())
            goalX = enemy->wall->transform().Position().x;
        RunToPosition({goalX, unit->Position().y}, false, true, true);
        return;
    }
    if (AtWaypoint(*unit, waypoint)) {
        FaceDirection(foe ? IntSign(foe->Position().x - unit->Position().x) : IntSign(d));
        hasMadeItToFormationAfterSpawn = true;
    } else {
        RunToPosition(waypoint, true, true, true);
    }
}

bool ArcherAi::AimAtTarget(Unit* foe) {
    if (!ShouldAim(foe, *unit)) {
        isAiming = false;
        // Noted in each step without aim, so that ShouldAim can measure from it how long the
        // present aim has lasted.
        lastNotAimingTime = Now();
        archer_.Aim(0);
        archer_.UnDrawBow();
        return false;
    }
    isAiming = true;
    const float dx = foe->Position().x - unit->Position().x;
    // Leads the foe by its speed along x times the flight time at full draw. Were that speed 20, a
    // foe 10 ahead coming on at 2 would give a lead of -1 and an aim at distance 9. The side is
    // dropped from the distance and kept in directionFacing.
    const float lead = std::fabs(dx) / Archer::FULL_DRAW_SPEED * VelocityOf(*foe, false);
    bool isAbleToHitTarget = false;
    archer_.Aim(-AimAngle(unit->engine(), std::fabs(lead + dx), isAbleToHitTarget, Archer::FULL_DRAW_SPEED, foe, &archer_,
                          currentShotBodyRandomness));
    unit->directionFacing = static_cast<float>(IntSign(dx));
    // Drawing needs a closer level than aiming: a foe 1.2 off in y is aimed at, as that is under
    // 1.5, but the bow stays undrawn until the gap is under 1. Barricades are exempt from both.
    const bool level = std::fabs(foe->Position().y - unit->Position().y) < kDrawLevel || foe->type == Unit::Type::BARRICADE;
    if (isAbleToHitTarget && level) {
        archer_.DrawBowGradually(1);
        return true;
    }
    archer_.UnDrawBow();
    return false;
}

void ArcherAi::MoveIntoRange(const Unit& foe) {
    const Vec2 spot = GetTargetAttackSpot();
    if (archer_.isCastleArcher) {
        RunToTargetCastleArcher(spot, false);
        FaceDirection(IntSign(Direction()));
    } else {
        RunToPosition(spot, false, true, false);
    }
    if (std::fabs(spot.x - unit->Position().x) < kTurnAtSpot) FaceDirection(IntSign(foe.Position().x - unit->Position().x));
}

void ArcherAi::RunToTargetCastleArcher(Vec2 point, bool adjustYEarly) {
    const Vec2 at = unit->Position();
    const float dx = point.x - at.x;
    const float ry = adjustYEarly || std::fabs(dx) < kCastleAdjustYWithin ? unit->runPower * (point.y - at.y) : 0.f;
    // Runs at full power until 0.5 from the place, then in proportion to what is left, so 0.2 away
    // gives a fifth of runPower and the archer settles rather than overshoots.
    const float rx = std::fabs(dx) > kCastleSlowDown ? platform::Sign(dx) * unit->runPower : unit->runPower * dx;
    unit->Run(rx, ry, false);
}

// ---- Aim and shot height ----

bool ArcherAi::IsInactiveCastleArcher() const { return archer_.isCastleArcher && !archer_.isCastleArcherActivated; }

bool ArcherAi::IsOrdinaryArcherHeldBack() {
    if (archer_.isCastleArcher) return false;
    const Team* own = OwnTeam();
    return (own && own->stance == Team::Stance::GARRISON) || RunsAway();
}

bool ArcherAi::IsBehindOwnWall() const { return !archer_.isCastleArcher && unit->IsBehindWall(); }

bool ArcherAi::ShouldAim(Unit* foe, Unit& who) {
    if (!foe || IsBehindOwnWall() || IsInactiveCastleArcher()) return false;
    // A fresh aim is held for 2 on the game clock even if the foe leaves range or level or a
    // retreat begins, which keeps the bow from flickering at the limits. Losing the foe, going
    // behind the wall or being inactive still ends it at once.
    if (isAiming && Now() - lastNotAimingTime < kAimHeldFor) return true;
    if (IsOrdinaryArcherHeldBack()) return false;
    if (std::fabs(foe->Position().x - who.Position().x) >= archer_.GetRange() + kAimBeyondRange) return false;
    return std::fabs(foe->Position().y - who.Position().y) < kAimLevel || foe->type == Unit::Type::BARRICADE;
}

float ArcherAi::AimAngle(platform::Engine& engine, float distance, bool& isAbleToHitTarget, float v, const Unit* foe,
                         const Archer* source, float currentShotRandomness) {
    float h = 0;
    if (foe && source) {
        const float y0 = source->ArrowSpawnPosition().y;
        // Example: a foe of height 2 at y 0, a share of 0.95 and an arrow leaving from y 1.5 give
        // -2 * (1.9 + 0 - 1.5) = -0.8. Without a foe or a source h stays 0.
        h = -2 * (foe->GetHeight() * currentShotRandomness + foe->Position().y - y0);
    }
    return Arrow::LaunchAngle(engine, distance, h, v, isAbleToHitTarget);
}

void ArcherAi::GenerateNextShotRandomness() {
    float sigma = kSpread;
    if (const Unit* foe = AsUnit(target.Get())) {
        const float share = platform::Clamp01(std::fabs(foe->Position().x - unit->Position().x) / archer_.GetRange());
        // The spread grows with the fifth power of the distance: at half range it is 0.4 / 32 =
        // 0.0125, at full range 0.4. Near shots thus cluster at the mean and far ones scatter.
        // Foes taller than 4 get 0.5 at any distance.
        sigma = foe->GetHeight() > kTallTarget ? kTallSpread : kSpread * std::pow(share, kSpreadPower);
    }
    auto& random = unit->engine().random();
    float x = 0;
    // Values outside the limits are drawn again, not clamped, so they don't pile up at the ends.
    // The mean equals the upper limit, so shots scatter only downwards; a spread of 0 gives the
    // mean itself, which passes.
    do {
        x = sigma * NormalDeviate(random) + kShotMean;
    } while (x < kShotLowest || x > kShotHighest);
    currentShotBodyRandomness = x;
}

// ---- Range, reach, spot and kiting ----

bool ArcherAi::InAgroRange(Unit* foe, Unit& who) {
    if (!foe || IsOrdinaryArcherHeldBack()) return false;
    return std::fabs(foe->Position().x - who.Position().x) < archer_.GetRange();
}

float ArcherAi::PushTolerance() const { return archer_.IsBeingPushedApart() ? kPushTolerance : 0.f; }

float ArcherAi::HeightTolerance(const Unit& foe) const {
    float t = std::fabs(VelocityOf(foe, true)) > kRisingSpeed ? kRisingTolerance : 0.f;
    // Each arrow that did no damage widens the tolerance by 0.1, so an archer that keeps missing
    // accepts a less exact level. A foe moving fast along y (0.5), two misses (0.2) and the margin
    // (0.1) make 0.8.
    t += PushTolerance() + kMissTolerance * static_cast<float>(archer_.NumArrowsLaunchedWithoutDamagingATarget());
    if (foe.type == Unit::Type::BARRICADE) return t + kBarricadeTolerance + kLevelMargin;
    // Never wider than the height at which the bow is drawn: past it the archer would stand and never shoot.
    return std::min(t + kLevelMargin, kDrawLevel);
}

bool ArcherAi::CanAttack(Unit* foe, Unit& who) {
    // A waiting castle archer's flag answers before the dearer wall test of its foe.
    if (!foe || IsInactiveCastleArcher() || foe->IsBehindWall()) return false;
    if (IsOrdinaryArcherHeldBack()) return false;
    // A castle archer shoots only within 0.2 of its waypoint's x, an ordinary one only when it
    // isn't behind its own wall.
    if (archer_.isCastleArcher ? std::fabs(waypoint.x - who.Position().x) > kOnWallSpot : IsBehindOwnWall()) return false;
    const float dx = std::fabs(who.Position().x - foe->Position().x);
    if (dx < kTooClose) return false;
    if (std::fabs(foe->Position().y - who.Position().y) >= HeightTolerance(*foe)) return false;
    return dx < archer_.GetRange() + PushTolerance();
}

Vec2 ArcherAi::GetTargetAttackSpot() {
    const Unit* foe = AsUnit(target.Get());
    if (!foe) return unit->Position();
    const float ux = unit->Position().x, tx = foe->Position().x;
    if (archer_.isCastleArcher) return {waypoint.x, foe->Position().y};
    const float side = platform::Sign(ux - tx);
    const float d = Direction();
    const Team* own = OwnTeam();
    // Without a wall this stands in for one just behind the unit, so the test below finds the unit
    // in front of it.
    const float wallX = own && own->wall.Get() ? own->wall->transform().Position().x : ux - d;
    float x = 0;
    if (ShouldKite()) {
        x = tx + side * archer_.GetRange() * kKiteShare;
    } else {
        x = tx + side * kStandOff;
        const float dx = std::fabs(ux - tx);
        // An archer already in range stays where it is along x. With range 10 and a foe at 20, one
        // at 12 stays at 12, one at 5 heads for 17, and a kiting one heads for 11.
        if (dx < archer_.GetRange() && dx > kKeepOwnSpotBeyond && wallX * d < ux * d) x = ux;
    }
    if (unit->IsXBehindWall(x)) x = wallX + kSpotInFrontOfWall * d;
    return {x, foe->Position().y};
}

// Only a unit steered by a PRO opponent kites, and not within 3 of its own wall, where it has
// little room to back away. A foe nearer than 4 makes it back off at once; one farther out does so
// only during the reload, so the archer stops to shoot between retreats.
bool ArcherAi::ShouldKite() {
    if (!IsBeingUserControlledByPro()) return false;
    const Unit* foe = AsUnit(target.Get());
    const Team* own = OwnTeam();
    const float ux = unit->Position().x;
    if (!foe || (own && own->wall.Get() && std::fabs(ux - own->wall->transform().Position().x) < kKiteNearWall))
        return false;
    const float dx = std::fabs(ux - foe->Position().x);
    if (dx < kKiteFrom) return true;
    return archer_.IsReloading() && dx < archer_.range * kKiteShare;
}

float ArcherAi::AiDistance(Unit& foe, Unit& who) {
    // A castle archer rates targets from the row of the wall it stands on.
    const float y0 = archer_.isCastleArcher ? waypoint.y : IsInTheFormation() ? formationY : who.Position().y;
    const float dx = foe.Position().x - who.Position().x;
    // Being off the row costs ten times as much as distance along x: a foe 6 ahead and 0.5 off
    // rates about 7.8, behind one 7 ahead on the row. The sum of squares keeps the rating from
    // falling below the x gap, as UpdateTarget requires.
    const float dy = kDepthWeight * (foe.Position().y - y0);
    return std::sqrt(dx * dx + dy * dy);
}

bool ArcherAi::IsCloseEnoughToAdjustYTowardsTarget(Unit& who, Vec2 targetPoint) {
    return std::fabs(targetPoint.x - who.Position().x) < kAdjustYWithin;
}

Vec2 ArcherAi::AdjustXSoWeDontRunToBehindWall(Vec2 position) {
    // A castle archer's place is at the wall itself, so its position is left as given.
    return archer_.isCastleArcher ? position : Ai::AdjustXSoWeDontRunToBehindWall(position);
}

}  // namespace quendar
