/*
 * Strikes the foes present at the cast one after another. Begin lists them as weak references and
 * starts one Strike routine for each with a growing delay; each routine waits, checks its target,
 * sounds the thunder, and then draws the bolt and deals the damage. The spell counts as finished
 * only when the last delay has passed and no routine is still running.
 */
#include "ai/LightningStorm.h"

#include <algorithm>
#include <vector>

#include "ai/SpellTargets.h"
#include "battle/GameController.h"
#include "battle/LightningBolt.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "services/SoundManager.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Vec3;

namespace {
// The last 0.95 s before the bolt run on the unscaled clock, so a strike under way lands in a pause.
constexpr float kBoltAfterSound = 0.95f;
// The computer casts the storm while the attacking army is this close to its statue.
constexpr float kEnemyArmyReach = 30;
// Seconds of burning a strike leaves room for.
constexpr float kBurnAllowance = 12;
constexpr float kBranchChance = 0.5f, kMaxBranchLife = 0.5f;
}  // namespace

void LightningStorm::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("percentHealthToReduceToOnStrike", percentHealthToReduceToOnStrike);
    s("burnDamagePerSecond", burnDamagePerSecond);
    s("lightningPrefab", lightningPrefab);
}

void LightningStorm::Awake() {
    // A spell that already has a side keeps it; otherwise it takes the friendly side, if the
    // battle has one.
    if (CasterTeam()) return;
    if (GameController* controller = GameController::Instance(engine()); controller && controller->FriendlyTeam())
        AdoptTeam(*controller->FriendlyTeam());
}

void LightningStorm::Begin() {
    Spell::Begin();
    Team* team = CasterTeam();
    // The caster's foes, as they stand now: units that arrive later are spared.
    std::vector<platform::Weak<Unit>> targets;
    if (team && team->enemyTeam)
        for (Combatant* member : team->enemyTeam->units)
            if (Unit* unit = AsUnit(member); unit && !unit->IsGarrisoned()) targets.emplace_back(unit);
    float delay = 0;
    for (int n = 0; n < static_cast<int>(targets.size()); ++n) {
        // Delays add up, so the strikes come in list order, and a target that falls before its
        // turn still takes up its gap.
        delay += GapBefore(n);
        StartCoroutine(Strike(targets[static_cast<std::size_t>(n)], delay));
    }
    _timeOfLastLightning = _castTime + delay;
    SoundManager::PlaySoundUserInterface(engine(), "backgroundthunder", 1);
}

float LightningStorm::GapBefore(int n) {
    // The gap shrinks from about 0.8 s for the first target to 0.5 s for n = 10 and 0.2 s from n =
    // 20 on. The random part is at most 0.1 s either way, so a gap stays positive and the order
    // holds.
    return platform::Lerp(0.8f, 0.2f, platform::Clamp01(static_cast<float>(n) / 20)) +
           engine().random().Range(-0.1f, 0.1f);
}

bool LightningStorm::IsFinishedCasting() const {
    // The time alone is not enough: the last bolt falls after its delay plus the sound's lead, and
    // that lead runs on another clock. The count covers this stretch.
    if (Now() < _timeOfLastLightning || strikesUnderWay_ > 0) return false;
    return Spell::IsFinishedCasting();
}

bool LightningStorm::AiShouldCast(const Team& team) const {
    return SpellTargets::EnemyAttacksWithin(team, kEnemyArmyReach);
}

platform::Routine LightningStorm::Strike(platform::Weak<Unit> unitToHit, float delay) {
    // Each routine raises the count once and lowers it once at its end. An early exit added
    // between the two must lower it as well, or the spell would never finish.
    ++strikesUnderWay_;
    co_await platform::WaitForSeconds{delay};
    // A statue is in the list like other members, but is passed over here.
    if (unitToHit && !unitToHit->IsStatue() && !unitToHit->IsDead()) {
        SoundManager::PlayRandomSound(engine(), "lightningspell", unitToHit->transform().Position(), 0.4f, false, 50,
                                      SoundManager::MIXER_GROUP::DUCK2);
        co_await platform::WaitForSecondsRealtime{kBoltAfterSound};
        // The target may have gone during the wait, so the reference is tested again before it is
        // used.
        if (unitToHit) {
            SpawnLightning(*unitToHit);
            Damage(*unitToHit);
        }
    }
    --strikesUnderWay_;
}

void LightningStorm::SpawnLightning(const Unit& unit) {
    const platform::Vec2 p = unit.Position();
    const float z = p.y + 0.05f;
    platform::Random& random = engine().random();
    if (platform::GameObject* object = engine().Instantiate(lightningPrefab))
        if (auto* bolt = object->GetComponent<LightningBolt>())
            bolt->Strike({p.x + random.Range(-5.f, 5.f), p.y + 15, z},
                         {p.x + random.Range(-0.5f, 0.5f), p.y - random.Range(-0.1f, 0.1f), z}, kBranchChance,
                         kMaxBranchLife);
    for (const char* effect : {"LightningGroundScorch", "LightningSpark"})
        if (platform::GameObject* object = Pools::GetEffect(engine(), effect)) object->transform().SetPosition({p.x, p.y, z});
}

float LightningStorm::StrikeDamageFor(const Unit& unit) const {
    // With a burn of 5 per second, a share of 0.1 and a full health of 1000, the strike leaves 5 *
    // 12 + 100 = 160: a unit at 800 loses 640, one at 150 loses nothing.
    const float leftStanding = burnDamagePerSecond * kBurnAllowance + unit.MaxHealth() * percentHealthToReduceToOnStrike;
    return std::max(unit.health - leftStanding, 0.f);
}

void LightningStorm::Damage(Unit& unit) {
    const Team* team = CasterTeam();
    const float direction = team ? static_cast<float>(team->direction) : 1.f;
    unit.Damage(StrikeDamageFor(unit), direction, nullptr, false, false, Unit::DAMAGE_TYPE::NORMAL, false, std::nullopt,
                true);
    // The burn starts even when the strike itself took no health.
    unit.Burn(burnDamagePerSecond);
}

}  // namespace quendar
