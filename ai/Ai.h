#pragma once
// The decision object every unit owns: whom to fight, where to stand, when to
// run, block or retreat. Made afresh by each Unit::Init (the kinds install
// subclasses) and stepped each fixed step by Team::Update, except for the
// player's unit. Team::MoveInFormation writes the formation fields it reads.
//
// Positions are world coordinates on the side-on field; "ahead" for a team
// means larger x * Team::direction. Times are the scaled game clock, except
// the block cooldown, which uses the unscaled clock.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "battle/Team.h"
#include "battle/UnitAi.h"

namespace quendar {

class Barricades;
class Unit;

class Ai : public UnitAi {
public:
    static constexpr float AGRO_RANGE = 5;
    static constexpr float DIRECTION_CHANGE_FREQUENCY = 0.5f;

    // Where a target will be and which side of it the unit stands on (+1: to its right).
    struct Prediction {
        platform::Vec2 position;
        float side = 1;
    };

    // Draws, in this order: safetyOffset, then the mid-field offset's x and y.
    explicit Ai(Unit& unit);
    // The unit's Ai as this layer's (every unit's Ai is one); nullptr when it has none.
    static Ai* Of(const Unit& unit);

    // Virtual operations, in their slot order.
    virtual bool ShouldStandAsCasterInMiddleOfTheMap();
    void Update() override;
    virtual bool ShouldWalkStraightForwardAtSameYLevel();
    // Attacks; true ends the step there.
    virtual bool Attack();
    virtual bool ShouldStandBehindAUnitInAnotherFormation();
    virtual bool ShouldStandBehindAFollowUnit();
    virtual bool AlwaysAttacks();
    virtual void UpdateBlock();
    // The retreat rule, with hysteresis: a unit more than 21 ahead of its
    // castle in DEFEND runs back until it is within 17. The base keeps its answer
    // for the side's pass; a kind with a rule of its own builds on DecideRunAway.
    virtual bool NeedsToRunAway();
    // NeedsToRunAway, read without the call once the pass of side (the asker's) has its answer.
    // Inline: the step, its reach tests and each follower's step ask it.
    bool RunsAway(const Team* side) { return runAway_.HoldsFor(side) ? runAway_.answer : NeedsToRunAway(); }
    // The same, asked by the unit itself.
    bool RunsAway();
    // Samples one random enemy per step; a target inside agro range is
    // replaced only by a candidate more than 20 % nearer by AiDistance.
    void UpdateTarget() override;
    virtual platform::Vec2 GetTargetAttackSpot();
    virtual float AttackFromRange();
    virtual void RunToPosition(platform::Vec2 position, bool adjustYEarly, bool avoidStatue,
                               bool autoFaceCorrectDirection);
    virtual platform::Vec2 AdjustXSoWeDontRunToBehindWall(platform::Vec2 position);
    virtual bool IsCloseEnoughToAdjustYTowardsTarget(Unit& unit, platform::Vec2 targetPoint);
    // The target lies less than AGRO_RANGE ahead of the unit (beside or behind counts).
    virtual bool InAgroRange(Unit* target, Unit& unit);
    virtual bool CanAttack(Unit* target, Unit& unit);
    // The target rating: lower is nearer. Never below the gap along x (the target choice skips a
    // candidate by that gap alone), so a kind weighs the gap by at least 1 and adds only squares.
    virtual float AiDistance(Unit& target, Unit& unit);
    virtual bool OnlyTargetsUnitsForward();

    static bool AtWaypoint(const Unit& unit, platform::Vec2 waypoint);
    // Counts as standing in its formation (Team::MoveInFormation picks the unit
    // the next group stays behind by it).
    bool IsInTheFormation() final;
    // Steered by a tournament opponent whose control skill is PRO.
    bool IsBeingUserControlledByPro();

    // Building blocks of the step, also for the kinds.
    bool ShouldRunToTarget();
    void RunToTarget();
    void MoveToMiddleOfTheMap();
    void RunTowardsEnemyPosition();
    void MoveToWaypoint();
    // Turns the unit, but not within DIRECTION_CHANGE_FREQUENCY of the last turn.
    void FaceDirection(int direction);
    void Face(const Unit& other);
    void SetNaturalFacingDirection();
    float GapBetweenFormationGroups() const;
    // Runs to its place behind toStayBehind; true while still catching up (4 or more away).
    bool RunToFormationPosition(Unit& toStayBehind, float gap);
    // Its place gap behind toStayBehind, kept off the statue.
    platform::Vec2 DetermineFormationTargetPosition(const Unit& toStayBehind, float gap) const;
    float DetermineYComponentWhenRunningToTarget(Unit& unit, platform::Vec2 position, bool adjustYEarly,
                                                 bool avoidStatue);
    // In DEFEND a recent enemy shot threatens; otherwise the enemy's most forward unit within reach does.
    bool IsUnderThreat() const;
    bool IsTargetReallyClose();
    // The foe stands within the really-close gap along x (whether the unit runs away aside).
    bool IsReallyCloseTo(const Unit& foe) const;
    static Prediction PredictedPosition(const Unit& target, const Unit& unit);
    // The x lies on the other side of the unit from the enemy statue.
    bool IsPositionBacktracking(float x) const;

protected:
    // The unit is frozen or its AI is switched off: no step, the base's or a kind's, acts.
    bool IsStepHeld() const;
    // The base step past its hold test, for a kind whose own step has made that test already.
    void Decide();
    // The retreat rule itself, not kept: asking again within a pass gives the same answer.
    bool DecideRunAway();
    float Now() const;
    float UnscaledNow() const;
    Team* OwnTeam() const;
    Team* EnemyTeam() const;
    float Direction() const;

private:
    // Step 5 of Update: the first move that applies; true when the step goes on to settle.
    bool MoveOutOfReach();
    // The side garrisons, or defends with the unit past its retreat line: a retreat could begin.
    bool HasRetreatToBegin(const Team& own) const;
    // In DEFEND: the unit stands past the line it retreats from (nearer while it is already running back).
    bool IsPastRetreatLine(const Team& own) const;
    bool IsValidTarget(const Unit& candidate) const;
    // The unit may not attack at all: it is being reaped, or it runs away.
    bool IsKeptFromAttacking(const Unit& who);
    // The battle is a tournament against a rival whose control skill is PRO (whom it steers aside);
    // asked only of a steered unit, as most are not.
    bool IsAgainstProRival() const;
    // Targets a barricade nearer than the target on its side of the unit (the first one when there is no target).
    void ChooseBarricadeTarget(const Barricades& barricades);
    void HoldFormationPlace();
    void WanderAsOpponent();
    // Where a unit charging the enemy heads: the enemy statue, else the enemy army.
    float EnemyGoalX() const;
    float DetermineGoalYToAvoidStatue(float goalY, float x) const;
    // Going to x takes the unit past its own statue, which stands at sx.
    bool IsMovingPastStatue(float x, float sx) const;
    platform::Vec2 AdjustPositionOffStatue(platform::Vec2 position) const;
    // The place gap behind a leader standing at leader and running at leaderSpeed along x, on the
    // unit's row, before it is kept off the statue.
    platform::Vec2 WorkOutPlaceBehind(platform::Vec2 leader, float leaderSpeed, float gap) const;
    // The same place, worked out again only when the leader, the gap or the row changed.
    platform::Vec2 KeptPlaceBehind(const Unit& toStayBehind, float gap) const;
    void RestrictTargetSpotWhenBehindWall(platform::Vec2& spot) const;

    // An answer that holds while the unit's side decides: no unit moves and no stance changes
    // then. Kept with the side and the pass it was given in.
    struct PassAnswer {
        const Team* team = nullptr;
        unsigned pass = 0;
        bool answer = false;
        // It was given in the pass the side is deciding now (the side first: it mostly tells).
        bool HoldsFor(const Team* own) const {
            return team == own && own && own->IsDeciding() && pass == own->DecisionPass();
        }
        // Keeps the answer while the side decides (outside a pass nothing holds).
        void Keep(const Team* own, bool value);
    };

    // A place behind a leader with what it was worked out from: a leader standing still gives
    // the same place step after step (a unit's side and kind, which slant its rows, stay with its Ai).
    struct PlaceBehind {
        const Team* team = nullptr;
        platform::Vec2 leader;
        float leaderSpeed = 0;
        float gap = 0;
        int row = 0;
        int unitsInColumn = 0;
        platform::Vec2 place;
        // It was worked out for exactly these inputs.
        bool WorkedOutFrom(const Team* side, platform::Vec2 at, float speed, float forGap, int inRow, int ofUnits) const;
    };

    // The target lies in agro range; UpdateTarget's answer for the target it kept is reused.
    bool TargetInAgroRange(Unit* foe);

    // The fields, in the order the step reads them, so that what each step reads shares few cache
    // lines: first what a follower's step reads of its leader's Ai too (the arrival and the retreat
    // answer), then the rest of each step, last what only the mid-field stand and a steered unit read.
public:
    Unit* unit;

private:
    // The retreat answer cannot change in a pass (asking again with the hysteresis gives the
    // same answer), yet the unit's own step and each of its followers' steps ask it.
    PassAnswer runAway_;

public:
    bool hasMadeItToFormationAfterSpawn = false;
    bool neededToRunAway = false;

protected:
    // The step notes when the unit was last seen attacking, for the base guard's wait after an
    // attack; a kind whose own guard never waits clears it and spares the animation test each step.
    bool notesAttackTime_ = true;

public:
    float safetyOffset = 0;
    float lastFollowUpdate = 0;
    float lastDirectionChangeTime = 0;
    float timeLastWasAttacking = 0;
    float cooldownAfterAttackForBlock = 1;

private:
    // UpdateTarget asks the agro range of the target it had, and the run to the target asks
    // it again of the target most often kept.
    PassAnswer targetAgro_;
    const Unit* agroAsked_ = nullptr;
    mutable PlaceBehind placeBehind_;  // a cache of the place: asking for it changes nothing else

public:
    platform::Vec3 moveToMiddleRandomOffset;
    float personalityControlledY = 0;
    float personalityNextYControlShift = 0;
};

}  // namespace quendar
