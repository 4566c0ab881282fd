/*
 * Runs one side of a battle: its gold and population, its build queue, its units, and the stance
 * that decides where the formations stand. QueueUnit charges gold and population up front, Update
 * counts down the queue's head, and BuildUnit turns it into a unit placed at the castle. Stance
 * changes, builds and RemoveUnit go through UpdateFormation, which picks a goal x and has
 * MoveInFormation hand out the waypoints. Distances along the field are multiplied by direction,
 * so that the same arithmetic serves a side facing either way.
 */
#include "battle/Team.h"

#include <algorithm>
#include <cmath>

#include "battle/Barricades.h"
#include "battle/BattleRegistry.h"
#include "battle/BattleScreen.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/CombatantPlace.h"
#include "battle/GameConstants.h"
#include "battle/GameController.h"
#include "battle/RenderLayer.h"
#include "battle/Pools.h"
#include "battle/ShapeRenderer.h"
#include "battle/UserInterface.h"
#include "battle/BattleLevel.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/ui/Canvas.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/SoundManager.h"
#include "store/Skin.h"
#include "battle/UnitAi.h"

namespace quendar {

using platform::GameObject;
using platform::Log;
using platform::Vec2;
using platform::Vec3;


namespace {
constexpr float kTop = BattlefieldPresenter::BattlefieldTop;
constexpr float kBottom = BattlefieldPresenter::BattlefieldBottom;
// Build speed of the queue's head while the side's training-haste spell runs,
// and in a level with instant builds.
constexpr float kInstantBuildSpeed = 9;
// The product is 11.97, so a 30-second build finishes in about 2.5 seconds.
constexpr float kTrainingHasteSpeed = 9 * 1.33f;
// Build time factor of a skin with increased build speed.
constexpr float kSkinBuildTimeFactor = 0.75f;
// Distance the timed re-forming waits for before it follows a moved target line.
constexpr float kReformDistance = 2;

// BuildUnit adds to militaryPopulation and RemoveUnit subtracts from it through this same test;
// the total would drift if only one of them changed.
bool CountsAsMilitaryPopulation(UnitType type) { return type != UnitType::MINER && type != UnitType::VEDUV; }

// A missing object yields 0, so callers can ask about a castle or wall that is gone.
float XOf(const GameObject* object) { return object ? object->transform().Position().x : 0; }
}  // namespace

float Team::WallX() const { return XOf(wall.Get()); }

// One table serves both conversions, so a name given by StanceName reads back through
// StanceFromName.
platform::EnumNames<Team::Stance> Team::StanceNames() {
    static const platform::EnumNames<Stance> names = {
        {Stance::GARRISON, "GARRISON"}, {Stance::DEFEND, "DEFEND"}, {Stance::ATTACK, "ATTACK"}};
    return names;
}

const char* Team::StanceName(Stance stance) { return platform::EnumName(stance, StanceNames(), "UNKNOWN"); }

std::optional<Team::Stance> Team::StanceFromName(std::string_view name) {
    return platform::EnumFromName(name, StanceNames());
}

// The castle must exist, as the engine is taken from it; wall and statue may be null. The
// variables are kept by pointer and must outlive the team. Castle, wall, direction and gold are
// set before the statue's Init, which is handed this still unfinished team.
Team::Team(GameObject* castleObject, GameObject* wallObject, int teamDirection, Combatant* teamStatue,
           TeamVariables& variables)
    : engine_(castleObject->engine()) {
    castle = castleObject;
    wall = wallObject;
    direction = teamDirection;
    SetGold(GameConstants::StartingGold);

    statue = teamStatue;
    if (statue) {
        statue->Init(this);
        // The statue sits in the units list like any other unit, but nothing is added to
        // population for it here.
        units.push_back(statue);
    }

    teamVariables = &variables;
    for (int kind = 0; kind < Combatant::kTypeCount; ++kind) numberOfUnitsInBuildQueues[static_cast<UnitType>(kind)] = 0;

    if (wallObject)
        if (auto* canvas = wallObject->GetComponentInChildren<platform::Canvas>(true)) {
            dropOffGoldCanvas = &canvas->gameObject();
            canvas->gameObject().SetActive(false);
        }
    // With no maker registered the side has no castle archers, and Update skips them.
    if (variables.hasCastleArchers)
        if (const auto& make = BattleRegistry::Of(engine_).makeCastleArchers) castleArchers = make(*this);
    SetWallRenderOrders();

    if (direction == -1 && !variables.sash.empty() && statue) statue->SetSash(variables.sash);
}

float Team::Now() const { return static_cast<float>(engine_.clock().Time()); }

// ---- Gold and population -------------------------------------------------

void Team::SetGold(int value) {
    // The field is set before the event, so a listener that reads gold sees the new value.
    gold = value;
    GoldChanged.Raise(gold);
}

void Team::SetPopulation(int value) {
    population = value;
    PopulationChanged.Raise(population);
}

// ---- The step ------------------------------------------------------------

void Team::Update() {
    for (Formation& formation : formations) formation.Update();
    UpdateAverageMilitaryPosition();
    UpdateBuildQueue();
    if (castleArchers) castleArchers->Update();
    // Cleared here and not in UpdateUnits, so that once a side has won and the units stop
    // deciding, no leader is left over from an earlier step.
    mostForwardUnit = nullptr;
    const GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->WinningTeam()) UpdateUnits();
    // A garrisoned side has no moving line to follow, so it re-forms only on events such as a
    // stance change or a build.
    if (stance == Stance::DEFEND || stance == Stance::ATTACK) UpdateTimedFormation();
}

void Team::UpdateAverageMilitaryPosition() {
    float sum = 0;
    int count = 0;
    for (const Combatant* unit : units)
        if (unit->IsMilitaryUnit() && !unit->IsDead()) {
            sum += PlaceX(*unit);
            ++count;
        }
    // With no living soldiers the average falls 2 units behind the wall, which the other side's
    // GetFormationPositionX reads as an army still at home.
    averageMilitaryPositionX = count > 0 ? sum / count : WallX() - 2.f * direction;
}

void Team::UpdateUnits() {
    // A snapshot: a unit summoned during the loop waits for the next step, and a
    // unit taken away during it is not run, so no unit is skipped or run twice.
    // The list is searched only once it has changed during the loop.
    stepSnapshot_.assign(units.begin(), units.end());
    const unsigned changesAtSnapshot = unitsChanges_;
    const UserInterface* input = UserInterface::Instance(engine());
    const Combatant* playerUnit = input ? input->UnitSelected() : nullptr;
    BattleLevel* level = BattleLevel::Instance(engine());
    // The leader's place is kept: no unit moves while the side decides.
    float mostForwardX = 0;
    ++decisionPass_;
    deciding_ = true;
    for (Combatant* unit : stepSnapshot_) {
        // The pointer is only compared here, not followed, since a unit taken away may no longer
        // exist.
        if (unitsChanges_ != changesAtSnapshot && std::find(units.begin(), units.end(), unit) == units.end()) continue;
        // Asked per unit, as a unit's decision may end the battle mid-loop.
        const bool heldByLevel = level && (level->ShouldUnitCheer(*unit) || level->ShouldUnitStandStill(*unit));
        // The player's own unit and units held by the level skip their ai but still compete for
        // the front place below.
        if (unit != playerUnit && !heldByLevel && unit->ai) unit->ai->Update();
        // Multiplied by direction, a larger value is further forward for either side: with -1,
        // units at 10 and 30 give -10 and -30, so the one at 10 leads.
        const float x = PlaceX(*unit) * direction;
        if (!mostForwardUnit || x > mostForwardX) {
            mostForwardUnit = unit;
            mostForwardX = x;
        }
    }
    deciding_ = false;
}

void Team::UpdateTimedFormation() {
    const float line = GetFormationPositionX();
    // Waits only while both hold: the delay has not run out and the line has moved no more than
    // kReformDistance. A line going from 20 to 23 re-forms at once, one going to 21 waits for the
    // delay.
    if (Now() - lastFormationUpdate <= nextFormationUpdateDelay && std::fabs(lastAttackX - line) <= kReformDistance)
        return;
    UpdateFormation();
    nextFormationUpdateDelay = engine_.random().Value() * 5 + 1;
}

// ---- The build queue -----------------------------------------------------

bool Team::QueueUnit(UnitType unitType) {
    const std::optional<KindTerms> data = TermsOf(unitType);
    if (!data) return false;
    const BattleLevel* level = BattleLevel::Instance(engine());
    const float factor = !IsFriendly() && level ? level->difficultyModifiers.unitCost : 1.f;
    const int cost = data->cost;
    // The side is charged the whole part of the factored cost, so that is what it must hold.
    const int price = platform::SaturatingCast<int>(factor * static_cast<float>(cost));
    // Feedback comes before the refusal below, which returns without telling the player why.
    if (IsFriendly()) GiveQueueFeedback(price, data->population);
    // Both limits are tested before anything is charged, so a refused unit changes nothing. The
    // population limit may be met exactly: were it 80, 78 plus 2 would pass.
    if (price > gold || population + data->population > GameConstants::PopulationLimit) return false;

    SetGold(gold - price);
    // Population is reserved on queueing, so waiting units count towards the limit; DeQueueUnit
    // and EmptyBuildQueue give it back.
    SetPopulation(population + data->population);
    if (population == GameConstants::PopulationLimit && IsFriendly())
        AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::MAX_POPULATION);

    const float time = BuildTimeFor(*data);
    buildQueue.push_back({unitType, time, time});
    numberOfUnitsInBuildQueues[unitType] += 1;
    return true;
}

void Team::GiveQueueFeedback(int price, int unitPopulation) const {
    BattleScreen* hud = BattleScreen::Instance(engine());
    // Gold is tested first, so a unit that fails on both counts triggers only the gold signal.
    if (price > gold) {
        if (hud) hud->goldAnimator.SetTrigger("NotEnough");
        SoundManager::PlaySoundUserInterface(engine(), "Error", 1);
    } else if (population + unitPopulation > GameConstants::PopulationLimit) {
        if (hud) hud->populationAnimator.SetTrigger("NotEnough");
        SoundManager::PlaySoundUserInterface(engine(), "Error", 1);
    }
}

// The factors multiply and apply to the friendly side only. In tournament mode a giant of 40
// seconds with a fast-building skin and the giant avatar takes 40 * 0.75 * 0.5 = 15 seconds.
float Team::BuildTimeFor(const KindTerms& data) const {
    float time = static_cast<float>(data.buildTime);
    if (!IsFriendly()) return time;
    if (const Skin* skin = data.skin; skin && skin->hasIncreasedBuildSpeed) time *= kSkinBuildTimeFactor;
    if (!CampaignData::Of(engine()).IsInTournamentMode()) return time;
    const TournamentData::AvatarType avatar = TournamentData::Of(engine()).GetAvatarType();
    if (data.type == UnitType::GIANT && avatar == TournamentData::AvatarType::GIANT) time *= 0.5f;
    if (data.type == UnitType::RIZUVUREVA && avatar == TournamentData::AvatarType::RIZUVUREVA) time *= 0.8f;
    return time;
}

void Team::DeQueueUnit(UnitType unitType) {
    // Searched from the back, so the entry queued last is cancelled first and the head keeps its
    // progress unless it is the only one of its kind.
    for (auto entry = buildQueue.rbegin(); entry != buildQueue.rend(); ++entry) {
        if (entry->type != unitType) continue;
        if (const std::optional<KindTerms> data = TermsOf(unitType)) {
            SetGold(platform::SaturatingAdd(gold, data->cost));
            SetPopulation(population - data->population);
        }
        // A reverse iterator's base() lies one past its element, so it is advanced once to make
        // erase hit the entry itself.
        buildQueue.erase(std::next(entry).base());
        numberOfUnitsInBuildQueues[unitType] -= 1;
        return;
    }
}

void Team::EmptyBuildQueue() {
    for (const UnitBuildQueue& entry : buildQueue)
        if (const std::optional<KindTerms> data = TermsOf(entry.type)) SetPopulation(population - data->population);
    buildQueue.clear();
    // This drops the zero entries too; NumberOfUnitsInBuildQueue reads a missing kind as 0, and
    // QueueUnit makes the entry again.
    numberOfUnitsInBuildQueues.clear();
}

// Without an answer in the registry's slot there are no terms, and QueueUnit then refuses the
// kind.
std::optional<KindTerms> Team::TermsOf(UnitType unitType) const {
    const auto& kindTerms = BattleRegistry::Of(engine_).kindTerms;
    return kindTerms ? kindTerms(unitType, IsFriendly()) : std::nullopt;
}

int Team::NumberOfUnitsInBuildQueue(UnitType unitType) const {
    auto found = numberOfUnitsInBuildQueues.find(unitType);
    return found == numberOfUnitsInBuildQueues.end() ? 0 : found->second;
}

void Team::UpdateBuildQueue() {
    if (buildQueue.empty()) return;
    UnitBuildQueue& head = buildQueue.front();
    head.timeRemaining = BuildQueueCountdown(head.timeRemaining, static_cast<float>(engine_.clock().DeltaTime()));
    const BattleLevel* level = BattleLevel::Instance(engine());
    // The head must fall below zero, not just reach it, except in a debug level, where it leaves
    // whatever its time. Only the head counts down, and at most one unit leaves the queue per
    // step.
    if (head.timeRemaining >= 0 && !(level && level->isDebugLevel)) return;
    // Copied out, because head refers to the entry that is about to be erased.
    const UnitType type = head.type;
    numberOfUnitsInBuildQueues[type] -= 1;
    buildQueue.erase(buildQueue.begin());
    if (BuildUnit(type, false, nullptr, nullptr)) unitsBuilt += 1;
}

float Team::BuildQueueCountdown(float timeRemaining, float delta) const {
    const BattleLevel* level = BattleLevel::Instance(engine());
    // The cases are ranked and do not stack: immediate building, the haste spell, the level's
    // instant builds, then the side's own modifier. The -1 is below zero, so the unit is built in
    // this same step. With 20 seconds left and a step of 0.1, haste leaves 18.803.
    if (level && level->hasReallyImmediateNoWaitBuildTime) return -1;
    if (IsSpellActive(Item::TRAINING_HASTE)) return timeRemaining - delta * kTrainingHasteSpeed;
    if (level && level->hasInstantBuild) return timeRemaining - delta * kInstantBuildSpeed;
    return timeRemaining - delta * BuildTimeModifier;
}

// ---- Building and removing units -----------------------------------------

Combatant* Team::BuildUnit(UnitType unitType, bool includePopulation, const SpawnGroup* group,
                      const UnitOverrides* overrides) {
    GameObject* object = Pools::GetUnit(engine_, unitType);
    Combatant* unit = object ? object->GetComponent<Combatant>() : nullptr;
    if (!unit) {
        Log::Error(std::string("Team: no unit of kind ") + std::string(Combatant::TypeName(unitType)) + " could be made");
        return nullptr;
    }
    unit->SetSkin(nullptr, -1);

    units.push_back(unit);
    ++unitsChanges_;
    // A unit of an always-attacking group joins no formation, so MoveInFormation gives it no
    // waypoint and the one set below stands. The formation group is read before Init and must be
    // known by then.
    if (!(group && group->doesAlwaysAttack)) formations[unit->formationGroup].Add(unit);
    PlaceAtCastle(*unit);
    // Before Init, which dresses the slots for the side on top of the skin.
    SetSkeletonSkin(*unit);
    if (overrides && overrides->shouldRise) unit->MakeRiser();
    unit->Init(this);
    unit->doesAlwaysAttack = group && group->doesAlwaysAttack;
    unit->doesAlwaysAttackStatue = group && group->doesAlwaysAttackStatue;
    if (unit->ai) unit->ai->SetWaypoint({unit->Position().x + 3.f * direction, unit->Position().y});

    // Drawn from the engine's registry, so the units of both sides share one run of ids.
    unit->id = BattleRegistry::Of(engine_).nextUnitId++;
    std::string name = object->name();
    // An object named "Archer(Clone)" with id 12 becomes "Archer(12)"; a name without the word
    // stays as it is.
    if (auto clone = name.find("Clone"); clone != std::string::npos) name.replace(clone, 5, std::to_string(unit->id));
    object->SetName(name);

    SortUnits();
    UpdateFormation();
    // Queued units come with false, as QueueUnit has already taken their population.
    if (includePopulation) SetPopulation(population + unit->population);
    if (CountsAsMilitaryPopulation(unit->type)) militaryPopulation += unit->population;

    // A reused unit can bring settings from an earlier life, and ApplyOverrides may leave these
    // untouched, so they are reset first. Resetting them afterwards would wipe out the overrides.
    unit->customAttackSpeedModifier = 1;
    unit->SetScaleModifier(1);
    unit->runOverrideModifier = 1;
    unit->isAbleToUseAbilities = true;
    unit->SetIsBoss(false);
    unit->ShouldTeamLoseIfThisUnitDies(false);
    ApplyOverrides(*unit, overrides);
    // Comes after the overrides, which may have changed the scale modifier.
    unit->UpdateBattleFieldScale();
    UnlockBuildAchievements(unit->type);
    return unit;
}

// The count is met by the unit just built, not by losses back down to it.
void Team::UnlockBuildAchievements(UnitType type) const {
    using Achievement = AchievementsData::AchievementType;
    if (!IsFriendly()) return;
    const auto unlockAt = [&](int count, Achievement achievement) {
        if (NumberOfUnitsOfType(type) == count) AchievementsData::Of(engine()).Unlock(achievement);
    };
    switch (type) {
        case UnitType::ARCHER: unlockAt(12, Achievement::ARCHER_CLAN); break;
        case UnitType::ZIVIZUVU: unlockAt(8, Achievement::PHALANX); break;
        case UnitType::MINER: unlockAt(8, Achievement::EIGHT_MINERS); break;
        default: break;
    }
}

void Team::PlaceAtCastle(Combatant& unit) {
    const BattleLevel* level = BattleLevel::Instance(engine());
    const float spawnXOffset = level ? level->spawnXOffset : 0;
    const Vec2 scatter = engine_.random().InsideUnitCircle();
    // The unit lands within 2 units of a point half a unit behind the shifted castle position.
    // With the castle at -50, direction 1 and no offset, x falls between -52.5 and -48.5.
    const float x = XOf(castle.Get()) + spawnXOffset * direction + 2 * scatter.x - 0.5f * direction;
    const float y = (kTop + kBottom) / 2 + 2 * scatter.y;
    unit.transform().SetPosition(Vec3{x, y, 0});
}

void Team::SetSkeletonSkin(Combatant& unit) const {
    // A unit in its first life finds its skeleton only in Init: look it up on the object.
    platform::SkeletonAnimation* skeleton = unit.Skeleton();
    if (!skeleton) skeleton = unit.gameObject().GetComponentInChildren<platform::SkeletonAnimation>(true);
    if (!skeleton || !skeleton->skeleton()) return;
    skeleton->skeleton()->SetSlotsToSetupPose();
    // The side facing -1 wears the enemy skin if the unit has one and otherwise falls back on the
    // ordinary skin.
    const std::string& skinName = direction == -1 && !unit.enemySkin.empty() ? unit.enemySkin : unit.skin;
    if (!skinName.empty()) skeleton->skeleton()->SetSkin(skinName);
}

// Explicit overrides win, and the side's customUnits are then not looked at. Without them an enemy
// unit takes on every matching entry in list order, while a friendly unit gets scale and
// multipliers of 1 and only the slots and miner settings of its entries.
void Team::ApplyOverrides(Combatant& unit, const UnitOverrides* overrides) {
    const auto applyAll = [&unit](const UnitOverrides& o) {
        unit.SetScaleModifier(o.scaleModifier);
        unit.SetRunOverrideModifier(o.runOverrideModifier);
        unit.SetCustomSlots(o);
        unit.SetMultipliers(o.healthMultiplier, o.damageMultiplier);
        unit.isAbleToUseAbilities = o.isAbleToUseAbilities;
        unit.SetIsBoss(o.isBoss);
        unit.ShouldTeamLoseIfThisUnitDies(o.teamLosesIfThisOverrideTypeDies);
        unit.SetCustomAttackSpeedModifier(o.attackSpeedModifier);
        ApplyMinerOverrides(unit, o);
    };
    if (overrides) {
        applyAll(*overrides);
        return;
    }
    if (!IsFriendly()) {
        for (const UnitOverrides& o : teamVariables->customUnits)
            if (o.unit == unit.type) applyAll(o);
        return;
    }
    unit.SetScaleModifier(1);
    unit.SetMultipliers(1, 1);
    for (const UnitOverrides& o : teamVariables->customUnits)
        if (o.unit == unit.type) {
            unit.SetCustomSlots(o);
            ApplyMinerOverrides(unit, o);
        }
}

void Team::ApplyMinerOverrides(Combatant& unit, const UnitOverrides& overrides) {
    unit.SetMiningOverrides(overrides.minerBagSizeMultiplier, overrides.minerMiningRateMultiplier);
}

void Team::SortUnits() {
    // The sort is stable, so units of one kind stay in the order they were added.
    std::stable_sort(units.begin(), units.end(),
                     [](const Combatant* a, const Combatant* b) { return static_cast<int>(a->type) < static_cast<int>(b->type); });
}

void Team::RemoveUnit(Combatant* unit) {
    // A unit already taken away (a second death, a removal after a death) was counted off once.
    auto found = std::find(units.begin(), units.end(), unit);
    if (found == units.end()) return;
    units.erase(found);
    ++unitsChanges_;
    // The formation lets go of the unit before UpdateFormation runs, so that the new layout closes
    // the gap.
    formations[unit->formationGroup].Remove(unit);
    UpdateFormation();
    SetPopulation(population - unit->population);
    if (CountsAsMilitaryPopulation(unit->type)) militaryPopulation -= unit->population;
    UpdateFormation();
    unitsLost += 1;
}

void Team::ForgetUnit(Combatant* unit) {
    // Unlike RemoveUnit, this counts no loss and leaves population alone. The change count still
    // goes up, so that a running UpdateUnits loop notices and skips the unit.
    std::erase(units, unit);
    ++unitsChanges_;
}

int Team::NumberOfUnitsOfType(UnitType type) const {
    return static_cast<int>(
        std::count_if(units.begin(), units.end(), [type](const Combatant* u) { return u->type == type && !u->IsDead(); }));
}

// ---- Stance --------------------------------------------------------------

bool Team::Defend() { return ChangeStance(Stance::DEFEND); }
bool Team::Attack() { return ChangeStance(Stance::ATTACK); }
bool Team::Garrison() { return ChangeStance(Stance::GARRISON); }

bool Team::ChangeStance(Stance newStance) {
    if (stance == newStance) return false;
    timeOfStanceChange = Now();
    // Set before UpdateFormation, which chooses the goal by it. The event comes last, so listeners
    // find the new waypoints already handed out.
    stance = newStance;
    UpdateFormation();
    OnStanceChanged.Raise();
    return true;
}

// ---- Formation -----------------------------------------------------------

void Team::UpdateFormation() {
    if (stance == Stance::GARRISON) {
        MoveInFormation(GetGarrisonPosition().x, true, false);
    } else {
        const float goal = GetFormationPositionX();
        MoveInFormation(goal, false, false);
        // Remembered so that UpdateTimedFormation can measure how far the line has moved since.
        lastAttackX = goal;
    }
    lastFormationUpdate = Now();
}

float Team::GetFormationPositionX() const {
    if (stance != Stance::ATTACK || !enemyTeam) return GetDefendPositionX();
    const float d = static_cast<float>(enemyTeam->direction);
    const float enemyWallX = enemyTeam->WallX();
    // Measured in the enemy's direction: until its army averages 8 units beyond its own wall, the
    // goal stays 4 units in front of that wall. With the wall at 50 and direction -1, an average
    // of 45 gives a goal of 46, while an average of 40 is itself the goal.
    if (enemyTeam->averageMilitaryPositionX * d < (enemyWallX + 8 * d) * d) return enemyWallX + 4 * d;
    return enemyTeam->averageMilitaryPositionX;
}

float Team::GetDefendPositionX() const {
    const BattleLevel* level = BattleLevel::Instance(engine());
    // In a gold rush the line lies 10 units short of the middle between the castles: with castles
    // at -50 and 50, the sides hold -10 and 10. Barricades play no part in this case.
    if (level && level->goldDistrubtionType == BattleLevel::GOLD_DISTRIBUTION_TYPE::GOLD_RUSH && enemyTeam)
        return (XOf(castle.Get()) + XOf(enemyTeam->castle.Get())) / 2 - 10.f * direction;
    return AdjustDefendPositionBehindBarricade(XOf(castle.Get()) + 16.5f * direction);
}

float Team::AdjustDefendPositionBehindBarricade(float pos) const {
    GameController* controller = GameController::Instance(engine());
    Barricades* barricades = controller ? controller->GetBarricades() : nullptr;
    if (!barricades) return pos;
    const float d = static_cast<float>(direction);
    for (const Combatant* barricade : barricades->barricades) {
        const float x = barricade->Position().x;
        // The first barricade in list order that the line would crowd or pass pulls it back. With
        // direction 1 and a line at 10, a barricade at 12 moves it to 8.5, as 9 is less than 10;
        // one at 14 leaves it alone.
        if ((x - 3 * d) * d < pos * d) return x - 3.5f * d;
    }
    return pos;
}

Vec3 Team::GetGarrisonPosition() const {
    const Vec3 castlePosition = castle ? castle->transform().Position() : Vec3{};
    // One unit behind the castle as the side faces, or behind the origin when the castle is gone.
    return castlePosition - Vec3{static_cast<float>(direction), 0, 0};
}

// Lays the groups out one behind another, from goalX back towards the side's own end, and gives
// each unit's ai its slot, neighbours and waypoint. The order of the groups matters, because
// goalX, colOffset, stayBehind, hadGeneral and the row leaders carry over from one group to the
// next.
void Team::MoveInFormation(float goalX, bool garrison, bool isFollowTheLeader) {
    constexpr int U = Formation::UNITS_PER_COLUMN;
    const float d = static_cast<float>(direction);
    rowLeaders.fill(nullptr);
    bool hadGeneral = false;
    Combatant* stayBehind = nullptr;
    int colOffset = 0;
    for (Formation::Group group : Formation::formationOrder) {
        Formation& formation = formations[group];
        const int count = static_cast<int>(formation.units.size());
        const int cols = formation.FormationCols();
        const bool giants = group == Formation::Group::GIANTS;
        Combatant* lastInFormation = nullptr;
        for (int j = 0; j < count; ++j) {
            Combatant* unit = formation.units[j];
            // Giants do not enter the garrison; they stand 15 units in front of the castle
            // instead, as x below shows.
            if (garrison && !giants)
                unit->Garrison();
            else
                unit->UnGarrison();
            const int col = j / U;
            const int row = j % U;
            // The number of units sharing this column, smaller only in a part-filled last one.
            // Were U 4, with cols 2 and six units, index 5 would be column 1, row 1, and n 2.
            const int n = col == cols - 1 && count % U != 0 ? count % U : U;
            UnitAi* ai = unit->ai.get();
            if (ai && ai->IsInTheFormation()) lastInFormation = unit;

            const float y = GetYPositionFromRow(row, n);
            const float slant = GetXOffsetFromY(0, y, unit);
            float x = (garrison && giants ? XOf(castle.Get()) + 15 * d : goalX) - col * d + slant;
            // The flag goes up after the first general is placed, so that general keeps its place
            // and all units placed later, of whatever group, stand 2 units further back.
            if (hadGeneral) x -= 2 * d;

            if (ai) {
                // The unit in the same row one column ahead; the front column of a group follows
                // no one.
                ai->unitToFollowInFormation = col == 0 ? nullptr : formation.units[j - U];
                ai->rowInFormation = row;
                ai->colInFormation = col + colOffset;
                ai->unitsInColumn = n;
                ai->formationY = y;
                // Read before this unit can become the row's leader below; otherwise a leader
                // would find itself there and not count as front.
                ai->isAtFrontOfFormation = rowLeaders[row] == nullptr;
                ai->SetWaypoint({x, y});
                ai->unitToStayBehind = stayBehind;
            }
            // The row's leader is the first unit placed in it; giants lead no row.
            if (!giants && !rowLeaders[row]) rowLeaders[row] = unit;
            if (group == Formation::Group::GENERALS) hadGeneral = true;
        }
        // Moved on only after the whole group, so units stay behind someone of an earlier group
        // and not of their own. A group with nobody in formation leaves the earlier choice in
        // force.
        if (lastInFormation) stayBehind = lastInFormation;
        // The next group starts behind this one's columns, with one more ROW_GAP after the
        // generals.
        goalX -= (Formation::ROW_GAP * cols + GapIfGeneral(group == Formation::Group::GENERALS)) * d;
        colOffset += cols;
    }
}

float Team::GetYPositionFromRow(int row, int unitsInColumn) {
    // Spreads the column evenly, with half a share free at each end: two units stand at 1/4 and
    // 3/4 of the way from top to bottom, a single one in the middle.
    return kTop + (kBottom - kTop) * (static_cast<float>(row) + 0.5f) / static_cast<float>(unitsInColumn);
}

float Team::GapIfGeneral(bool hadGeneralInThisFormation) { return hadGeneralInThisFormation ? Formation::ROW_GAP : 0; }

// ---- Other queries -------------------------------------------------------

Spell* Team::GetSpell(Item item) const {
    auto found = spells.find(item);
    return found == spells.end() ? nullptr : found->second;
}

void Team::SetUnitSelected(Combatant* unit) {
    // The old star goes off first, so choosing the same unit again still ends with its star on.
    if (Combatant* previous = unitSelected.Get()) previous->SetStar(false);
    unitSelected = unit;
    if (unit) unit->SetStar(true);
}

// A side without a statue can lose only through its VIP unit.
bool Team::HasLost() const { return VipUnitHasDied || (statue && statue->IsDead()); }

float Team::GameEndCameraFocusPosition() const { return GameEndCameraFocus3DPosition().x; }

Vec3 Team::GameEndCameraFocus3DPosition() const {
    // The VIP's place of death takes precedence, even when a statue still stands.
    if (VipUnitHasDied) return VipPositionAtDeath;
    if (statue) return statue->transform().Position();
    return {};
}

void Team::SetWallRenderOrders() {
    GameObject* wallObject = wall.Get();
    if (!wallObject) return;
    std::vector<ShapeRenderer*> renderers;
    wallObject->GetComponentsInChildren<ShapeRenderer>(renderers, true);
    for (ShapeRenderer* renderer : renderers) {
        // Each part of the wall is given its own y and not the wall's, so the parts can sort at
        // different depths.
        RenderLayer::SetRenderLayer(renderer->gameObject(), renderer->transform().Position().y);
        renderer->sortingLayer = "Stage";
    }
}

}  // namespace quendar
