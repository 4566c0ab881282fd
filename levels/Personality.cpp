/*
 * Plays the computer side's rival in a battle. LoadRival builds it from the template path held in
 * BattleRegistry, and Init merges its settings into the level's enemy side, so this must happen
 * before the battle uses those settings. From then on UpdateFrame does three jobs while the battle
 * runs: it selects units for the enemy team to control, shows taunts and casts spells. Timing
 * comes from the engine's clock, and the engine's random numbers vary the takeover times and
 * choose lines and units.
 */
#include "levels/Personality.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "ai/Spell.h"
#include "battle/Barricades.h"
#include "battle/BattleRegistry.h"
#include "battle/BattleScreen.h"
#include "battle/GameController.h"
#include "battle/HudText.h"
#include "battle/Team.h"
#include "battle/TeamRecords.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/Localization.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Log;

namespace {
// A taken-over fighter stands this close (x) behind its side's front.
constexpr float kTakeoverReach = 7;
// Below this share of its health a statue counts as low for the taunts.
constexpr float kLowStatueShare = 0.4f;

const platform::EnumNames<Personality::Tier> kTiers = {
    {Personality::Tier::BOTTOM, "BOTTOM"}, {Personality::Tier::MID, "MID"}, {Personality::Tier::TOP, "TOP"}};
const platform::EnumNames<Personality::UserControlSkill> kSkills = {
    {Personality::UserControlSkill::LIMITED, "LIMITED"},
    {Personality::UserControlSkill::USES_IT_BUT_NOT_WELL, "USES_IT_BUT_NOT_WELL"},
    {Personality::UserControlSkill::PRO, "PRO"}};

using T = Personality::Type;
// TemplatePath builds file names from these strings, so changing one also changes the template
// that is looked up.
const platform::EnumNames<T> kTypes = {{T::FILLER, "FILLER"},     {T::PLAYER, "PLAYER"},     {T::GRANDMA, "GRANDMA"},   {T::CHEERLEADER, "CHEERLEADER"},
            {T::FOOTBALLER, "FOOTBALLER"}, {T::CLIMBER, "CLIMBER"}, {T::BIKER, "BIKER"},     {T::GOTH, "GOTH"},
            {T::BRO, "BRO"},           {T::SKATER, "SKATER"},     {T::NERD, "NERD"},         {T::GAMER, "GAMER"},
            {T::VELTRAX, "VELTRAX"},   {T::PRO, "PRO"},           {T::FILLER1, "FILLER1"},   {T::FILLER2, "FILLER2"},
            {T::FILLER3, "FILLER3"},   {T::FILLER4, "FILLER4"},   {T::FILLER5, "FILLER5"},   {T::FILLER6, "FILLER6"},
            {T::FILLER7, "FILLER7"},   {T::FILLER8, "FILLER8"},   {T::FILLER9, "FILLER9"},   {T::FILLER10, "FILLER10"},
            {T::FILLER11, "FILLER11"}, {T::FILLER12, "FILLER12"}, {T::FILLER13, "FILLER13"}, {T::FILLER14, "FILLER14"},
            {T::FILLER15, "FILLER15"}, {T::FILLER16, "FILLER16"}, {T::FILLER17, "FILLER17"}, {T::FILLER18, "FILLER18"}};


// A team without a statue never counts as low, so it sets off no taunt. For example, 199 of 500
// health is 0.398 and low, while 250 of 500 is not.
bool StatueIsLow(const Team& team) {
    const Unit* statue = AsUnit(team.statue);
    return statue && statue->health / statue->MaxHealth() < kLowStatueShare;
}

template <class V>
void Append(std::vector<V>& to, const std::vector<V>& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

platform::EnumNames<Personality::Type> Personality::TypeNames() { return kTypes; }

const char* Personality::TypeName(Type type) { return platform::EnumName(type, TypeNames()); }

std::string Personality::TemplatePath(Type type) {
    // "GAMER" is kept as "Personalities/Gamer".
    std::string file = TypeName(type);
    // Starting at 1 keeps the capital. tolower is undefined for negative char values, hence the
    // inner cast; digits pass through, so "FILLER10" becomes "Filler10".
    for (std::size_t i = 1; i < file.size(); ++i) file[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(file[i])));
    return "Personalities/" + file;
}

Personality* Personality::LoadRival(Level& level) {
    std::string& handedOver = BattleRegistry::Of(level.engine()).personalityToLoad;
    if (handedOver.empty()) return nullptr;
    platform::GameObject* object = level.engine().Instantiate(handedOver);
    Personality* rival = object ? object->GetComponent<Personality>() : nullptr;
    if (!rival) {
        Log::Error("Level: the rival \"" + handedOver + "\" has no Personality; the battle has none");
        // The object was already instantiated, so it would stay in the scene if it were not
        // destroyed here.
        if (object) level.engine().Destroy(object);
        return nullptr;
    }
    Log::Info(std::string("Load personality: ") + TypeName(rival->type));
    rival->Init(level);
    // handedOver refers to the registry's own string, so this uses up the request: a later battle
    // has a rival only if one is set again.
    handedOver.clear();
    return rival;
}

void Personality::SpecialAbilityConfig::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "spell", spell, ItemNames());
    s("timeToWaitBetweenCasts", timeToWaitBetweenCasts);
    // Init overwrites this value, so one stored in a template does not change when the first cast
    // comes.
    s("lastCastTime", lastCastTime);
}

void Personality::VisitSettings(platform::SettingsVisitor& s) {
    platform::VisitEnumSetting(s, "personalityType", type, kTypes);  // "type" names the component
    platform::VisitEnumSetting(s, "userControlSkill", userControlSkill, kSkills);
    platform::VisitEnumSetting(s, "tier", tier, kTiers);
    s("name", name);
    s("statue", statue);
    s("statueHealth", statueHealth);
    s("startingGold", startingGold);
    s("aiAttackMilitaryPopulationTarget", aiAttackMilitaryPopulationTarget);
    VisitKinds(s, "startingUnits", startingUnits);
    s.Records("customUnits", customUnits);
    s.Records("buildTargets", buildTargets);
    s.Records("spawnGroups", spawnGroups);
    s.Record("desperationSpawnGroup", desperationSpawnGroup);
    s("startOfBattle", startOfBattle);
    s("whenUsingGlobalSpells", whenUsingGlobalSpells);
    s("aiHasAdvantage", aiHasAdvantage);
    s("aiHasJustLostAFairBitOfStatueHealth", aiHasJustLostAFairBitOfStatueHealth);
    s("aiWon", aiWon);
    s("aiLost", aiLost);
    s.Records("specialAbilities", specialAbilities);
}

Personality::Personality() = default;
Personality::~Personality() = default;

float Personality::Now() const { return static_cast<float>(engine().clock().Time()); }

// Statue health, gold, starting units and spawn groups are added to the level's own: 500 gold
// there and 300 here make 800. The attack target, custom units and build targets replace the
// level's, even when the rival's lists are empty. Call it once per level, since a second call
// would add the sums and lists again.
void Personality::Init(Level& level) {
    Log::Info("Init the personality");
    TeamVariables& side = level.enemyTeam;
    side.statueHealth += statueHealth;
    side.startingGold += startingGold;
    side.aiAttackMilitaryPopulationTarget = aiAttackMilitaryPopulationTarget;
    Append(side.startingUnits, startingUnits);
    side.customUnits = customUnits;
    side.buildTargets = buildTargets;
    Append(side.spawnGroups, spawnGroups);
    // Only the units are merged; the group's other settings, such as its message, stay the
    // level's.
    Append(level.desperationSpawnGroup.units, desperationSpawnGroup.units);
    // The first cast waits a full period.
    for (SpecialAbilityConfig& ability : specialAbilities) ability.lastCastTime = Now();
    switch (userControlSkill) {
        case UserControlSkill::LIMITED: timeBetweenUnitSelections = 60; break;
        case UserControlSkill::USES_IT_BUT_NOT_WELL: timeBetweenUnitSelections = 30; break;
        case UserControlSkill::PRO: timeBetweenUnitSelections = 10; break;
    }
}

// Quietly does nothing without a line, a screen or a message object, so callers need not check.
void Personality::Say(const std::vector<std::string>& sayings) {
    if (sayings.empty()) return;
    BattleScreen* screen = BattleScreen::Instance(engine());
    platform::GameObject* message = screen ? screen->personalityMessage.Get() : nullptr;
    if (!message) return;
    // A standard exception while showing a taunt is logged here and does not break off the
    // battle's frame.
    try {
        message->SetActive(false);
        message->SetActive(true);  // restarts its pop-up
        HudText::Set(message, Localization::Localize(engine(), PickLine(sayings)));
    } catch (const std::exception&) {
        Log::Error("Personality saying messed up");
    }
}

std::string Personality::PickLine(const std::vector<std::string>& sayings) {
    if (sayings.empty()) return "";
    // Range's upper bound is taken as exclusive, since size() itself is not a valid index.
    return sayings[engine().random().Range(0, static_cast<int>(sayings.size()))];
}

// Nothing runs while the clock is paused, after a winner is known or until both teams exist. The
// helpers take the teams by reference and rely on these checks.
void Personality::UpdateFrame() {
    GameController* controller = GameController::Instance(engine());
    if (engine().clock().TimeScale() == 0 || !controller || controller->WinningTeam() || !controller->EnemyTeam() ||
        !controller->FriendlyTeam())
        return;
    UpdateUserControl(*controller->EnemyTeam());
    UpdateTaunts(*controller->FriendlyTeam(), *controller->EnemyTeam());
    UpdateSpecialAbilities(*controller->EnemyTeam());
}

void Personality::UpdateSpecialAbilities(Team& enemy) {
    for (SpecialAbilityConfig& ability : specialAbilities) {
        // More than the full period must have passed: with a period of 30, exactly 30 seconds
        // still waits. A spell that is still active holds the cast back without touching the
        // timer.
        if (!(ability.timeToWaitBetweenCasts < Now() - ability.lastCastTime) || enemy.IsSpellActive(ability.spell))
            continue;
        const Spell* spellTemplate = AbilityTemplate(ability.spell);
        if (!spellTemplate || !spellTemplate->AiShouldCast(enemy)) continue;
        if (!Spell::Cast(engine(), ability.spell, enemy)) continue;
        // The period restarts only after a successful cast, so an ability refused above is tried
        // again next frame.
        ability.lastCastTime = Now();
        Say(whenUsingGlobalSpells);
    }
}

// Reads each template once and keeps the result, even a null one, so a failed read is not repeated
// every frame. The map keeps hold of the template; callers only borrow the pointer.
const Spell* Personality::AbilityTemplate(Item item) {
    auto it = abilityTemplates_.find(item);
    if (it == abilityTemplates_.end()) it = abilityTemplates_.emplace(item, Spell::ReadTemplate(engine(), item)).first;
    return it->second.get();
}

void Personality::UpdateTaunts(Team& friendly, Team& enemy) {
    BattleScreen* screen = BattleScreen::Instance(engine());
    const bool tutorialShowing = screen && screen->tutorialMessage && screen->tutorialMessage->activeInHierarchy();
    if (!hasSaidStartOfBattle && !tutorialShowing) {
        // Each flag is set before Say, so a taunt that cannot be shown counts as said and is not
        // retried every frame.
        hasSaidStartOfBattle = true;
        Say(startOfBattle);
    }
    if (!hasSaidAiWinning && StatueIsLow(friendly)) {
        hasSaidAiWinning = true;
        Say(aiHasAdvantage);
    }
    if (!hasSaidAiLosing && StatueIsLow(enemy)) {
        hasSaidAiLosing = true;
        Say(aiHasJustLostAFairBitOfStatueHealth);
    }
}

// ---- Taking over units ----

void Personality::UpdateUserControl(Team& enemy) {
    // Checked every frame, whatever the timer says. A dead unit is let go, and so is a hurt one
    // unless the team is attacking: with a threshold of 0.3, a unit at 25 of 100 health is
    // released.
    if (const Unit* selected = AsUnit(enemy.UnitSelected())) {
        const bool weak = enemy.stance != Team::Stance::ATTACK &&
                          selected->health / selected->MaxHealth() < selected->healthPercentageToSkirmishUntil;
        if (selected->IsDead() || weak) enemy.SetUnitSelected(nullptr);
    }
    // Must come before the early returns: the call also notices a change of mode and may bring
    // forward the time tested on the next line.
    const bool passive = IsInPassiveMode(enemy);
    if (enemy.units.empty() || Now() <= timeOfNextUserControlAction) return;
    // Leaves the timer alone, so once it has run out a LIMITED rival can take a fighter as soon as
    // passive mode ends.
    if (passive && userControlSkill == UserControlSkill::LIMITED) return;
    Combatant* pick = passive ? PickAMinerToControl(enemy) : PickAnAttackingUnitToControl(enemy);
    if (pick) enemy.SetUnitSelected(pick);
    // Half the period plus a random share of it: for PRO, with a period of 10, a draw of 0.4 waits
    // 5 + 4 = 9 seconds. It restarts even when no unit was found.
    timeOfNextUserControlAction =
        Now() + timeBetweenUnitSelections * engine().random().Value() + 0.5f * timeBetweenUnitSelections;
}

// Passive means that barricades are standing. Asking has a side effect: when the answer changes,
// it is remembered and the takeover timer is refreshed.
bool Personality::IsInPassiveMode(const Team& enemy) {
    // Without a front on both sides the last answer stands.
    if (!enemy.mostForwardUnit || !enemy.enemyTeam || !enemy.enemyTeam->mostForwardUnit) return wasInPassiveMode;
    GameController* controller = GameController::Instance(engine());
    const bool passive = controller && controller->GetBarricades() && !controller->GetBarricades()->barricades.empty();
    if (passive != wasInPassiveMode) {
        RefreshAiTimer();
        wasInPassiveMode = passive;
    }
    return passive;
}

// The min can only bring the next takeover closer. With a period of 60 and a draw of 0.5 it is due
// within 15 seconds; one already due in 4 stays at 4.
void Personality::RefreshAiTimer() {
    timeOfNextUserControlAction =
        std::min(Now() + 0.5f * timeBetweenUnitSelections * engine().random().Value(), timeOfNextUserControlAction);
}

// Miners qualify wherever they stand, unlike fighters, which must be near the front.
Combatant* Personality::PickAMinerToControl(Team& enemy) {
    std::vector<Combatant*> miners;
    for (Combatant* unit : enemy.units)
        if (unit->type == Unit::Type::MINER && !unit->IsDead()) miners.push_back(unit);
    return PickOne(miners);
}

// The distance counts both ways from the front unit, which can be picked itself. With the front at
// x 40, a fighter at 34 qualifies and one at 33 does not, as the comparison is strict.
Combatant* Personality::PickAnAttackingUnitToControl(Team& enemy) {
    const Combatant* front = enemy.mostForwardUnit;
    if (!front) return nullptr;
    const float frontX = front->Position().x;
    std::vector<Combatant*> fighters;
    for (Combatant* unit : enemy.units)
        if (unit->type != Unit::Type::MINER && unit->type != Unit::Type::STATUE && !unit->IsDead() &&
            std::abs(unit->Position().x - frontX) < kTakeoverReach)
            fighters.push_back(unit);
    return PickOne(fighters);
}

// nullptr tells UpdateUserControl to keep the current selection; the check also keeps an empty
// list from being indexed.
Combatant* Personality::PickOne(const std::vector<Combatant*>& candidates) {
    if (candidates.empty()) return nullptr;
    return candidates[engine().random().Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace quendar
