#pragma once
// A unit skin, as far as the battle reads it: its name and its perk flags.
#include <string>

namespace quendar {

class Skin {
public:
    enum class SkinableUnit { MINER = 0, RIZUVUREVA = 1, ARCHER = 2, ZIVIZUVU = 3, CASTLE_ARCHER = 4, GIANT = 5, DUROZOVO = 6 };

    // The name from its first capital letter on, that letter lowered (the whole name without one).
    std::string GetSashName() const;

    std::string name;
    bool hasLifeSteal = false;
    bool hasDamageReflect = false;
    bool hasStunReduction = false;
    bool hasSlowWhenDamageEnemy = false;
    bool hasBonusToZombie = false;
    bool isResistantToPoison = false;
    bool hasBuildCostDecrease = false;
    bool hasExtraHealth = false;
    bool hasSpawnDeadOnDeath = false;
    bool hasUserControlledBurn = false;
    bool hasUserControlledSpeedAndAttackSpeed = false;
    bool hasUserControlledFreeze = false;
    bool hasUserControlledSplash = false;
    bool hasUserControlledExtraSpeed = false;
    bool hasIncreasedBuildSpeed = false;
    bool doesUnlockExtraSpell = false;
};

}  // namespace quendar
