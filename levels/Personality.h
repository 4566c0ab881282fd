#pragma once
// A tournament opponent: made from its template (one per Type, in the
// resources folder "Personalities") when the battle is against it. It adds
// its army and settings to the enemy side, takes over single enemy units now
// and then, shows its taunts on the battle screen, and casts the spells of
// its special abilities for the enemy side.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/TeamRecords.h"
#include "platform/core/Component.h"
#include "platform/core/EnumSetting.h"
#include "store/Item.h"

namespace quendar {

class Level;
class Team;
class Combatant;
class Spell;

class Personality : public platform::Component {
public:
    enum class Type {
        FILLER = 0, PLAYER = 1, GRANDMA = 2, CHEERLEADER = 3, FOOTBALLER = 4, CLIMBER = 5, BIKER = 6, GOTH = 7,
        BRO = 8, SKATER = 9, NERD = 10, GAMER = 11, VELTRAX = 12, PRO = 13, FILLER1 = 14, FILLER2 = 15,
        FILLER3 = 16, FILLER4 = 17, FILLER5 = 18, FILLER6 = 19, FILLER7 = 20, FILLER8 = 21, FILLER9 = 22,
        FILLER10 = 23, FILLER11 = 24, FILLER12 = 25, FILLER13 = 26, FILLER14 = 27, FILLER15 = 28, FILLER16 = 29,
        FILLER17 = 30, FILLER18 = 31
    };
    enum class Tier { BOTTOM = 0, MID = 1, TOP = 2 };
    enum class UserControlSkill { LIMITED = 0, USES_IT_BUT_NOT_WELL = 1, PRO = 2 };

    // One spell the opponent casts on its own, and how often.
    struct SpecialAbilityConfig {
        Item spell = Item::TRAINING_HASTE;
        float timeToWaitBetweenCasts = 30;
        float lastCastTime = 0;
        void VisitSettings(platform::SettingsVisitor& s);
    };

    static platform::EnumNames<Type> TypeNames();
    static const char* TypeName(Type type);
    // The template path of that opponent ("Personalities/Gamer").
    static std::string TemplatePath(Type type);

    // Makes the rival handed over for the battle (LevelLoader) in the scene and
    // adds it to the level (Init); nullptr, and the hand-over is left, when none
    // is handed over or its template has no Personality (logged).
    static Personality* LoadRival(Level& level);

    Personality();
    ~Personality() override;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Update() override { UpdateFrame(); }

    // Adds the opponent's army and settings to the level's enemy side (copies:
    // the opponent's own lists stay as they are) and sets its takeover period.
    // Called before the battle reads the enemy side's statue health and gold.
    void Init(Level& level);
    // Shows one random line of sayings in the battle screen's opponent message; nothing for none.
    void Say(const std::vector<std::string>& sayings);
    // One uniformly drawn line of sayings; empty for none.
    std::string PickLine(const std::vector<std::string>& sayings);
    // The opponent's frame: takeovers, the once-per-battle taunts, then the special abilities.
    void UpdateFrame();

    // Template settings.
    Type type = Type::FILLER;
    UserControlSkill userControlSkill = UserControlSkill::USES_IT_BUT_NOT_WELL;
    Tier tier = Tier::BOTTOM;
    std::string name;
    std::string statue;  // template path of the enemy statue in a battle against it
    int statueHealth = 0;
    int startingGold = 0;
    int aiAttackMilitaryPopulationTarget = 0;
    std::vector<UnitType> startingUnits;
    std::vector<UnitOverrides> customUnits;
    std::vector<AiBuildTarget> buildTargets;
    std::vector<SpawnGroup> spawnGroups;
    SpawnGroup desperationSpawnGroup;
    std::vector<std::string> startOfBattle, whenUsingGlobalSpells, aiHasAdvantage,
        aiHasJustLostAFairBitOfStatueHealth, aiWon, aiLost;
    std::vector<SpecialAbilityConfig> specialAbilities;

    // Run time.
    bool hasSaidStartOfBattle = false;
    bool hasSaidAiWinning = false;
    bool hasSaidAiLosing = false;
    float timeBetweenUnitSelections = 20;
    float timeOfNextUserControlAction = 5;
    bool wasInPassiveMode = true;

private:
    void UpdateUserControl(Team& enemy);
    void UpdateTaunts(Team& friendly, Team& enemy);
    // Casts each ability whose wait has passed, whose spell is not active on the
    // side and whose template says the computer should cast it now.
    void UpdateSpecialAbilities(Team& enemy);
    // The item's spell template, read once per battle; nullptr when the item has none.
    const Spell* AbilityTemplate(Item item);
    // Barricades make a battle passive: the opponent steers miners, not fighters.
    bool IsInPassiveMode(const Team& enemy);
    void RefreshAiTimer();
    Combatant* PickAMinerToControl(Team& enemy);
    Combatant* PickAnAttackingUnitToControl(Team& enemy);
    // A random one of the candidates; nullptr for none.
    Combatant* PickOne(const std::vector<Combatant*>& candidates);
    float Now() const;

    // The spell templates the abilities ask, by item (an item without one maps to nullptr).
    std::map<Item, std::unique_ptr<Spell>> abilityTemplates_;
};

}  // namespace quendar
