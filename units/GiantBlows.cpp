/*
 * Carries out a giant's blows on the enemy team and the barricades. A blow starts with an empty
 * targetsHit; FindTargetsToHit gathers candidates, strikes the first of them through HitTarget and
 * records them there. Earthquake empties the list once and starts five delayed CrackPoint routines
 * on the giant, which all share it, so a unit struck by one step is passed over by the next.
 */
#include "units/GiantBlows.h"

#include <algorithm>

#include "battle/Barricades.h"
#include "battle/EarthquakeEffect.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
constexpr float kStatueFactor = 2, kGiantFactor = 2.5f;
constexpr float kSlamStun = 2;
constexpr float kBarricadeRangeFactor = 2;
constexpr float kCrackDrawTime = 0.8f;
constexpr float kFirstPush = 0.4f, kPushGrowth = 1.6f;
}  // namespace

void GiantBlows::ShowSlam(Vec2 p, float dustScale) {
    SoundManager::PlayRandomSound(giant_.engine(), "GiantThump", giant_.transform().Position(), 0.6f, true, 100,
                                  SoundManager::MIXER_GROUP::DUCK1);
    if (platform::GameObject* slam = Pools::GetEffect(giant_.engine(), "GroundSlam")) {
        slam->transform().SetLocalScale(Vec2{1, 1} * dustScale);
        // The point's y also serves as depth, so the dust sorts with what stands at that height.
        slam->transform().SetPosition(Vec3{p, p.y});
    }
}

void GiantBlows::BeginBlow() {
    targetsToHit.clear();
    targetsHit.clear();
}

bool GiantBlows::WasHit(const Unit* unit) const {
    return std::any_of(targetsHit.begin(), targetsHit.end(),
                       [unit](const platform::Weak<Unit>& u) { return u.Get() == unit; });
}

// Candidates stand in list order, enemies before barricades, not by distance. With limit 3, two
// enemies and two barricades in range, both enemies and the first barricade are struck.
void GiantBlows::FindTargetsToHit(Vec2 q, float damage, float range, int limit, bool onlyInFront, float push) {
    const auto inFront = [&](const Unit& other) {
        return !onlyInFront || platform::Sign(other.Position().x - q.x) == giant_.directionFacing;
    };
    if (const Team* enemy = giant_.team ? giant_.team->enemyTeam : nullptr)
        for (Unit* other : Units(enemy->units))
            if (Vec2::Distance(other->Position(), q) < range && inFront(*other) && !WasHit(other))
                targetsToHit.emplace_back(other);
    if (GameController* controller = GameController::Instance(giant_.engine()))
        if (const Barricades* barricades = controller->GetBarricades())
            for (Unit* barricade : Units(barricades->barricades))
                if (Vec2::Distance(barricade->Position(), q) < kBarricadeRangeFactor * range && inFront(*barricade) &&
                    !WasHit(barricade))
                    targetsToHit.emplace_back(barricade);
    // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge count.
    const std::size_t count = std::min<std::size_t>(targetsToHit.size(), static_cast<std::size_t>(std::max(limit, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        Unit* target = targetsToHit[i].Get();
        // Looked up again at its turn, since an earlier strike may have ended this target or
        // already recorded it.
        if (!target || WasHit(target)) continue;
        HitTarget(*target, damage, push);
        // Recorded even when HitTarget spared it behind its wall, so it uses up one of the limit.
        targetsHit.emplace_back(target);
    }
    targetsToHit.clear();
}

void GiantBlows::HitTarget(Unit& target, float damage, float push) {
    // A foe behind its own wall is out of the giant's reach.
    if (target.team && target.IsBehindWall()) return;
    if (target.type == Unit::Type::STATUE) damage *= kStatueFactor;
    // Leaders and bosses have types of their own and take the plain damage.
    if (target.type == Unit::Type::GIANT) damage *= kGiantFactor;
    target.Damage(damage, giant_.directionFacing, &giant_, false, true, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt,
                  true);
    platform::Rigidbody* body = target.Body();
    // The damage stands, but a target without a body, or one that cannot be knocked about, gets
    // neither push nor stun.
    if (!body || !target.CanBeKnockedAbout()) return;
    // A falling target is stunned without a push. Otherwise the force points away from the giant:
    // with push 1 and a random value of 0.5 it is 2 * (0.5 * 2.5 + 2) = 6.5 times attackPushPower.
    if (!target.IsFalling())
        body->AddForce({giant_.attackPushPower * push * 2 * (giant_.engine().random().Value() * 2.5f + 2) *
                            platform::Sign(target.Position().x - giant_.Position().x),
                        0});
    target.Stun(kSlamStun, true);
}

void GiantBlows::Earthquake(Vec2 p, float damage, int perPoint) {
    SoundManager::PlayRandomSound(giant_.engine(), "giant-earthquake", giant_.transform().Position(), 1, false, 128,
                                  SoundManager::MIXER_GROUP::DEFAULT);
    const float facing = giant_.directionFacing;
    if (platform::GameObject* crack = Pools::GetEffect(giant_.engine(), "GroundCrack"))
        if (auto* effect = crack->GetComponentInChildren<EarthquakeEffect>())
            effect->Setup(Vec3{p, p.y}, Vec3{p.x + CRACK_LENGTH * facing, p.y, p.y}, kCrackDrawTime);
    targetsHit.clear();
    for (int i = 0; i < CRACK_POINTS; ++i) {
        // Step 0 strikes 1.4 ahead after 0.14 s with push 0.4; step 4 strikes 7 ahead after 0.7 s
        // with push 0.8 * 1.6 + 0.4 = 1.68.
        const float share = static_cast<float>(i + 1) / CRACK_POINTS;
        const Vec2 point{p.x + CRACK_LENGTH * facing * share, p.y};
        const float push = static_cast<float>(i) / CRACK_POINTS * kPushGrowth + kFirstPush;
        cracks_.push_back(giant_.StartCoroutine(CrackPoint(point, share * CRACK_TIME, damage, 2 * perPoint, push)));
    }
}

platform::Routine GiantBlows::CrackPoint(Vec2 point, float delay, float damage, int limit, float push) {
    co_await platform::WaitForSeconds{delay};
    // A crack is the giant's blow: it ends with the giant.
    if (giant_.IsDead() || !giant_.team) co_return;
    // Searches 1 around the point, 2 for barricades, on both sides of it: facing does not matter
    // once the point itself lies ahead.
    FindTargetsToHit(point, damage, 1, limit, false, push);
}

void GiantBlows::StopCracks() {
    // Stopped through the giant because it started them.
    for (const platform::RoutineHandle& crack : cracks_) giant_.StopCoroutine(crack);
    cracks_.clear();
}

}  // namespace quendar
