/*
 * Chooses one action for the miner each step unless the step is held: carry gold home, fight, or
 * work a mine. The mine target is refreshed first, since having none sends the miner to fight.
 * Carrying home comes before fighting, so a full bag goes home even under attack or in garrison. A
 * mine stays the target while it has gold and the miner can mine it; otherwise the mines are
 * searched again.
 */
#include "ai/MinerAi.h"

#include <cmath>
#include <limits>

#include "battle/Barricades.h"
#include "battle/GameController.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "units/Barricade.h"
#include "units/Miner.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr float kAtSpot = 0.1f;
// A later mine wins unless it lies at least 20 % farther than the best so far.
constexpr float kNearerByEnough = 1.2f;
constexpr float kSlowDownWithin = 0.5f;
}  // namespace

MinerAi::MinerAi(Miner& miner) : Ai(miner), miner_(miner) {}

void MinerAi::Update() {
    if (IsStepHeld()) return;
    UpdateMineTarget();
    // The flag keeps the miner on its way until the bag is empty; with IsBagFull alone it would
    // turn back as soon as the bag was no longer quite full.
    if (miner_.IsBagFull() || _isReturningToBaseWithGold) {
        ReturnHomeWithGold();
        return;
    }
    const bool garrisoned = miner_.team && miner_.team->stance == Team::Stance::GARRISON;
    if (miner_.IsBeingReaped() || !currentMine || garrisoned || IsBeingAttackedByAnotherMiner()) {
        BehaveAsFighter();
        return;
    }
    WorkMine();
}

void MinerAi::ReturnHomeWithGold() {
    // Straight home along x; the miner pays at its own wall by itself.
    miner_.Run(miner_.runPower * HomeDirection(), 0, true);
    _isReturningToBaseWithGold = miner_.goldInBag > 0;
}

float MinerAi::HomeDirection() const {
    // One left behind its wall (the player's miner let go there) turns back to it.
    const float d = miner_.TeamDirection();
    return miner_.IsBehindWall() ? d : -d;
}

// Attacks a foe in reach, else closes on one in agro range, else walks to the waypoint. Once
// reachedWaypoint is set, this method no longer walks there, and the miner stands until a foe
// comes near.
void MinerAi::BehaveAsFighter() {
    UpdateTarget();
    Unit* foe = AsUnit(target.Get());
    if (CanAttack(foe, miner_)) {
        miner_.Attack();
    } else if (InAgroRange(foe, miner_)) {
        RunToPosition(GetTargetAttackSpot(), false, true, true);
    } else if (!reachedWaypoint) {
        RunToPosition(waypoint, false, true, true);
        if (AtWaypoint(miner_, waypoint)) reachedWaypoint = true;
    }
}

void MinerAi::WorkMine() {
    UpdateMineTarget();
    Mine* mine = currentMine.Get();
    if (!mine) return;
    const platform::Vec3 spot = mine->GetMiningSpotForMiner(miner_);
    // Within 0.1 of its place counts as arrived, so the miner need not hit the spot exactly before
    // it swings.
    if (Vec2::Distance(miner_.Position(), spot.xy()) < kAtSpot)
        miner_.MineGold(mine);
    else
        RunToPosition(spot.xy(), false, true, true);
}

void MinerAi::UpdateMineTarget() {
    if (Mine* mine = currentMine.Get(); mine && !mine->HasGold()) currentMine.Reset();
    if (currentMine && miner_.CanMine(*currentMine)) return;
    const Mines* mines = GameController::Instance(miner_.engine()) ? GameController::Instance(miner_.engine())->GetMines() : nullptr;
    if (!mines) return;
    Mine* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Mine* mine : mines->mines) {
        if (!mine->HasGold()) continue;
        const float distance = Vec2::Distance(mine->transform().Position().xy(), miner_.Position());
        // The order of the list matters: with the best at 10, a later mine at 11.9 takes over
        // (below 12) and one at 12 does not. Each winner's own distance becomes the next measure.
        // The test on best lets the first suitable mine in.
        if ((distance < kNearerByEnough * bestDistance || !best) && mine->HasSpaceForMiner(miner_) &&
            !IsBarricadeBlocking(*mine)) {
            best = mine;
            bestDistance = distance;
        }
    }
    if (!best || best->MinerAlreadyHasSpot(miner_)) return;
    best->ReserveSpotForMiner(miner_);
    currentMine = best;
}

// Multiplying by the direction makes ahead mean larger for both sides. With direction -1, a miner
// at 10, a barricade at 7 and a mine at 4 become -10, -7 and -4, so the barricade blocks. Height
// plays no part.
bool MinerAi::IsBarricadeBlocking(const Mine& mine) const {
    GameController* controller = GameController::Instance(miner_.engine());
    const Barricades* barricades = controller ? controller->GetBarricades() : nullptr;
    if (!barricades) return false;
    const float d = miner_.TeamDirection();
    const float mineX = mine.transform().Position().x * d;
    const float ownX = miner_.Position().x * d;
    for (const Barricade* barricade : Units<Barricade>(barricades->barricades)) {
        const float x = barricade->transform().Position().x * d;
        if (x < mineX && x > ownX) return true;
    }
    return false;
}

bool MinerAi::IsBeingAttackedByAnotherMiner() const {
    const Unit* attacker = miner_.LastAttacker();
    return attacker && attacker->type == Unit::Type::MINER;
}

// While the last attacker is a miner, DecideRunAway is not even asked.
bool MinerAi::NeedsToRunAway() { return !IsBeingAttackedByAnotherMiner() && DecideRunAway(); }

void MinerAi::RunToPosition(Vec2 position, bool adjustYEarly, bool avoidStatue, bool autoFaceCorrectDirection) {
    const Vec2 at = miner_.Position();
    const float ry = miner_.runPower * (DetermineYComponentWhenRunningToTarget(miner_, position, adjustYEarly, avoidStatue) - at.y);
    const float dx = position.x - at.x;
    // Far off, only the direction counts; within 0.5 the distance itself becomes the factor, so at
    // 0.2 the miner runs at a fifth of its power and settles on the spot.
    const float rx = std::fabs(dx) > kSlowDownWithin ? platform::Sign(dx) : dx;
    miner_.Run(rx * miner_.runPower, ry, true);
}

}  // namespace quendar
