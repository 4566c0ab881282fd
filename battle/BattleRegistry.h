#pragma once
// One engine's battle state: the scene's one-of-a-kind objects, each claiming
// its slot when it wakes and releasing it when it is destroyed, the battle's
// running counters, and the choices made before the battle scene loads. It
// belongs to the engine, so two engines in one program never see each other's
// battle.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/KindTerms.h"
#include "battle/SpellBoost.h"
#include "platform/core/Engine.h"

namespace quendar {

class AssetCache;
class BattleInventory;
class BattleLevel;
class BattleScreen;
class ExplosionScorch;
class GameController;
class GroundSlam;
class LoadingScreen;
class Pools;
class Team;
class WallArchers;
class StoneParticleSystem;
class TutorialArrow;
class UserInterface;

class BattleRegistry final : public platform::EngineSystem {
public:
    explicit BattleRegistry(platform::Engine&) {}
    // The engine's battle registry. Inline: the battle's parts look it up thousands of times a frame.
    static BattleRegistry& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<BattleRegistry>(); }

    // Makes who the slot's object (the latest to wake wins).
    template <class T>
    static void Claim(T*& slot, T* who) {
        slot = who;
    }
    // Empties the slot if who still holds it, so a newer claim survives an older object's end.
    template <class T>
    static void Release(T*& slot, const T* who) {
        if (slot == who) slot = nullptr;
    }

    AssetCache* assetCache = nullptr;
    ExplosionScorch* explosionScorch = nullptr;
    GameController* gameController = nullptr;
    GroundSlam* groundSlam = nullptr;
    BattleScreen* hud = nullptr;  // claimed by the HUD
    BattleInventory* inventory = nullptr;  // claimed by the HUD's spell panel
    BattleLevel* level = nullptr;  // claimed by the live Level
    LoadingScreen* loadingScreen = nullptr;
    Pools* pools = nullptr;
    StoneParticleSystem* stoneParticleSystem = nullptr;
    TutorialArrow* tutorialArrow = nullptr;
    UserInterface* userInterface = nullptr;

    int nextUnitId = 0;
    int arrowsActive = 0;
    int bloodsOnStage = 0;
    float lastHealthRegenTime = 0;  // shared by the player's units: one regeneration tick for all

    // Handed over by LevelLoader before the battle scene loads: the level
    // template's path, and the tournament rival's template path (empty for none).
    std::string levelPrefabToLoad;
    std::string personalityToLoad;
    // Adds the game's level to an object when its template has none; set by levels/ (Level::RegisterMaker).
    std::function<BattleLevel*(platform::GameObject&)> makeLevel;
    // A kind's terms for a side (the player's when the flag is set); none for a
    // kind without a template. Set by units/ (UnitDescriptions::Register).
    std::function<std::optional<KindTerms>(UnitType, bool isOwnedByUser)> kindTerms;
    // The archers on a side's wall, made by the side's constructor; set by ai/ (AiMakers::Register).
    std::function<std::unique_ptr<WallArchers>(Team&)> makeCastleArchers;
    // What a live spell gives its side's units; none for a kind that boosts
    // nobody. Set by ai/ (SpellBoosts::Register).
    std::function<std::optional<SpellBoost>(const Spell&)> spellBoost;
    // Set by a lost Endless Undead night: the shop's ready button leads to the armory.
    bool isReadyButtonRedirectingToArmoryForEndlessUndead = false;
};

}  // namespace quendar
