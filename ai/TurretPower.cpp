/*
 * Runs the turret from cast to end. Begin heals the statue once, each UpdateFrame shows the tower
 * and may call Shoot, and End hides the tower again. The statue is looked up anew through the
 * caster's team at each step, so a missing team or statue skips the work. The pace of fire rests
 * on _lastShootTime, which only a shot moves.
 */
#include "ai/TurretPower.h"

#include <algorithm>
#include <cmath>

#include "ai/LazerBeam.h"
#include "ai/SpellTargets.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SoundManager.h"
#include "units/Statue.h"
#include "units/StatueTower.h"
#include "units/UnitList.h"

namespace quendar {

namespace {
// The computer raises the turret while the attacking army is this close to its statue.
constexpr float kEnemyArmyReach = 10;

float Distance(platform::Vec3 a, platform::Vec3 b) {
    const platform::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void TurretPower::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("turretAttackSpeed", turretAttackSpeed);
    s("turretAttackDamage", turretAttackDamage);
    s("attackRange", attackRange);
    s("healthIncrease", healthIncrease);
}

Statue* TurretPower::CasterStatue() const {
    const Team* team = CasterTeam();
    return team ? AsUnit<Statue>(team->statue) : nullptr;
}

void TurretPower::Begin() {
    Spell::Begin();
    SoundManager::PlaySoundUserInterface(engine(), "StatueTurret", 1);
    HealStatueABit();
}

void TurretPower::HealStatueABit() {
    // The cap keeps the heal from overfilling: 4500 of 5000 plus 1000 ends at 5000.
    if (Statue* statue = CasterStatue()) statue->health = std::min(statue->health + healthIncrease, statue->MaxHealth());
}

void TurretPower::UpdateFrame() {
    Spell::UpdateFrame();
    Statue* statue = CasterStatue();
    if (!statue) return;
    // Repeated every frame, so a tower hidden in the meantime comes back while this spell runs.
    if (StatueTower* tower = statue->towerPowerAnimator.Get()) tower->gameObject().SetActive(true);
    if (Now() - _lastShootTime > turretAttackSpeed) Shoot(*statue);
}

void TurretPower::Shoot(Statue& statue) {
    // Shoot is reached only with a statue found through CasterTeam, so the team exists here.
    const Team* foes = CasterTeam()->enemyTeam;
    Unit* foremost = foes ? AsUnit(foes->mostForwardUnit) : nullptr;
    // Leaving before the time is stamped keeps the shot ready: the next frame tries again, and a
    // foe stepping into range is fired at without a new wait.
    if (!foremost || Distance(foremost->transform().Position(), statue.transform().Position()) >= attackRange) return;
    if (StatueTower* tower = statue.towerPowerAnimator.Get()) tower->SetTrigger("Fire");
    platform::GameObject* object = Pools::GetEffect(engine(), "LazerBeam");
    if (LazerBeam* beam = object ? object->GetComponent<LazerBeam>() : nullptr)
        beam->Init(*foremost, BeamDamagePerSecond(), *CasterTeam());
    _lastShootTime = Now();
}

float TurretPower::BeamDamagePerSecond() const {
    const Team* team = CasterTeam();
    // The fraction is dropped after the side's factor: 100 gives 60 for the computer's side and
    // 100 for the player's.
    return std::trunc(turretAttackDamage * (team ? SpellTargets::DamageFactorOf(engine(), *team) : 1.f));
}

void TurretPower::End() {
    // A later turret of the side that replaced this one in the table keeps the tower up.
    const Team* team = CasterTeam();
    // An empty place in the table does not count as a replacement, so the tower is then hidden.
    const bool replaced = team && team->GetSpell(item) && team->GetSpell(item) != this;
    if (GameController::Instance(engine()) && !replaced)
        if (Statue* statue = CasterStatue())
            if (StatueTower* tower = statue->towerPowerAnimator.Get()) tower->gameObject().SetActive(false);
    Spell::End();
}

bool TurretPower::AiShouldCast(const Team& team) const { return SpellTargets::EnemyAttacksWithin(team, kEnemyArmyReach); }

}  // namespace quendar
