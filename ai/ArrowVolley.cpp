/*
 * Scatters arrows over the field while a cast runs. FixedUpdate keeps no timer of its own: it
 * waits for the remaining ratio kept by Spell to fall below the start share, then rolls a chance
 * on each step. A hit leads to SpawnArrow, which takes a pooled arrow, sets its damage, side and
 * random start, and launches it.
 */
#include "ai/ArrowVolley.h"

#include <algorithm>

#include "ai/SpellTargets.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SoundManager.h"
#include "units/Arrow.h"

namespace quendar {

namespace {
// The rain starts once this share of the life is left.
constexpr float kRainStartsBelowRatio = 0.88f;
// How far behind each wall, against the caster's direction, the arrows set off, and how high.
constexpr float kLaunchBehind = 40;
constexpr float kLaunchHeight = 10;
constexpr float kShootSoundChance = 0.8f;
// The computer casts the rain while the attacking army is this close to its statue.
constexpr float kEnemyArmyReach = 30;
}  // namespace

void ArrowVolley::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("arrowSpawnChancePerFixedUpdate", arrowSpawnChancePerFixedUpdate);
    s("arrowEffectChance", arrowEffectChance);
    s("damage", damage);
}

void ArrowVolley::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "ArrowVolley", 1);
}

bool ArrowVolley::AiShouldCast(const Team& team) const {
    return SpellTargets::EnemyAttacksWithin(team, kEnemyArmyReach);
}

void ArrowVolley::FixedUpdate() {
    if (!CasterTeam() || GetCooldownRatioRemaining() >= kRainStartsBelowRatio) return;
    // At the default chance of 0.1 this gives one arrow in ten fixed steps on average, so the
    // density of the rain follows the step rate.
    if (engine().random().Value() < arrowSpawnChancePerFixedUpdate) SpawnArrow();
}

void ArrowVolley::SpawnArrow() {
    // Needs a caster side; FixedUpdate has checked for one before it calls.
    Team& team = *CasterTeam();
    platform::GameObject* object = Pools::GetEffect(engine(), "VolleyArrow");
    Arrow* arrow = object ? object->GetComponent<Arrow>() : nullptr;
    if (!arrow) return;
    platform::Random& random = engine().random();
    arrow->damage = damage * SpellTargets::DamageFactorOf(engine(), team);
    arrow->team = &team;
    if (random.Value() < arrowEffectChance) arrow->Light();
    const float bottom = BattlefieldPresenter::BattlefieldBottom;
    const float height = BattlefieldPresenter::BattlefieldTop - bottom;
    // Keeps a margin of 5% of the height at both edges: on a field from 0 to 10 the value lies
    // between 0.5 and 9.5.
    arrow->launchY = bottom + 0.05f * height + random.Value() * 0.9f * height;
    const float d = static_cast<float>(team.direction);
    const float ownWall = team.WallX() - kLaunchBehind * d;
    const float enemyWall = (team.enemyTeam ? team.enemyTeam->WallX() : team.WallX()) - kLaunchBehind * d;
    // The two ends are sorted because their order along x depends on the side's direction. With
    // direction 1 and walls at -50 and 50, x falls between -90 and 10.
    const float x = random.Range(std::min(ownWall, enemyWall), std::max(ownWall, enemyWall));
    object->transform().SetPosition({x, kLaunchHeight, 0});
    arrow->Init({d, 1}, 1, nullptr);
    if (random.Value() < kShootSoundChance)
        SoundManager::PlayRandomSound(engine(), "ShootBow", team.GetGarrisonPosition(), 1, false, 128,
                                      SoundManager::MIXER_GROUP::DEFAULT);
    team.lastProjectileLaunchTime = Now();
}

}  // namespace quendar
