/*
 * Drives a night through one member-function pointer: Start loads the stored night, then
 * UpdateFrame advances timeInState and calls the step in `state`, going from Begin through
 * SpawnWaves, Night, WaitForWin and Sunrise to End. SpawnWaves turns the list from
 * EndlessUndeadWaves into delayed coroutines, and two counters tell Night whether spawns are still
 * waiting. Win writes the results to the preferences that Start reads on the next night, so both
 * must agree on what is stored. Stars, rain and sky are held by weak handles collected in
 * LoadBackground and Begin, and a missing one is skipped.
 */
#include "levels/EndlessUndead.h"

#include <cmath>
#include <numbers>

#include "battle/BattleRegistry.h"
#include "battle/BattleScreen.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/LightningBolt.h"
#include "battle/ParticleSystem.h"
#include "battle/Pools.h"
#include "battle/Rain.h"
#include "battle/ShapeRenderer.h"
#include "battle/SkyGradient.h"
#include "battle/Team.h"
#include "battle/WorldText.h"
#include "levels/EndlessUndeadNightBackground.h"
#include "levels/EndlessUndeadSignPost.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/store/Preferences.h"
#include "progress/AchievementsData.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "services/Localization.h"
#include "services/SoundManager.h"
#include "units/UnitList.h"

namespace quendar {

using platform::Color;
using platform::GameObject;
using platform::Log;
using platform::Vec3;
using U = UnitType;

namespace {
// Replaces the moon's own z, because Night writes the whole position, depth included, on each
// frame.
constexpr float kMoonDepth = 19.5f;
constexpr float kWaitForWin = 2;
// The sunrise step outlasts the sun's climb: the sun stops at 4 seconds, and until 6 the step just
// holds the camera.
constexpr float kSunriseLength = 6;
constexpr float kSunRiseTime = 4;
// Once every scheduled dead has come and gone, the night clock runs this many times faster.
constexpr float kEmptyFieldClockFactor = 11;
constexpr Color kSunriseGlow{0.2f, 0.2f, 0.2f, 0.2f};
constexpr const char* kLightningEffect = "Lightning";
constexpr const char* kLightningBolt = "Effects/LightningBolt";

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// 0 to 1 along half a cosine wave: slow at both ends.
float Ease(float t) { return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2; }

// Null without a controller or a camera, so callers test the result before using it.
GameCamera* BattleCamera(platform::Engine& engine) {
    GameController* controller = GameController::Instance(engine);
    return controller ? controller->gameCamera.Get() : nullptr;
}
}  // namespace

// Invoke finds the delayed strikes by this string, so it must stay the same as the name used in
// LightningMultipleStrikes.
EndlessUndead::EndlessUndead() { RegisterMethod("LightningStrike", [this] { LightningStrike(); }); }

void EndlessUndead::VisitSettings(platform::SettingsVisitor& s) {
    Level::VisitSettings(s);
    s("nightTime", nightTime);
    s("sunSetPositionY", sunSetPositionY);
    s("sunPositionBeforeRising", sunPositionBeforeRising);
    s("sunPositionEnd", sunPositionEnd);
    s("sunriseCameraPosition", sunriseCameraPosition);
    s("lightningColorAdd", lightningColorAdd);
    s("lightningFadeFactor", lightningFadeFactor);
    s("scalingFactor", scalingFactor);
    s("numberOfNoScalingLevelsAtStart", numberOfNoScalingLevelsAtStart);
    s.Records("waveUnits", waveUnits);
    s("endlessLevelMusic", endlessLevelMusic);
}

// Returns the first problem found, or an empty string. The value of an entry is what one unit
// costs out of the wave's rating, and BuildWave divides by it, hence the lower limit of 1.
std::string EndlessUndead::CheckSettings() const {
    if (endlessLevelMusic.empty()) return "endlessLevelMusic is empty";
    for (const WaveUnit& entry : waveUnits)
        if (entry.value < 1) return "waveUnits: " + std::string(UnitTypeName(entry.unitType)) + " costs less than 1";
    return {};
}

// ---- Hooks ----

Level::TeamBuildings EndlessUndead::LoadLevel() {
    // The battle's set-up (the bought barricade, the survivors display, the win) reads the mode from the slot.
    if (!CampaignData::Of(engine()).IsInEndlessUndeadMode()) {
        Log::Info("Endless Undead night outside its save slot: slot 11 is selected");
        EndlessUndeadController::Of(engine()).SwitchToEndlessUndeadMode();
    }
    return Level::LoadLevel();
}

Level::GAME_TYPE EndlessUndead::GetGameType() { return GAME_TYPE::ENDLESS_UNDEAD; }

// One factor scales both multipliers. It depends on currentDay and _currentDifficulty, which Start
// fills in, so units built earlier would be scaled for night 0.
Unit* EndlessUndead::SpawnUnit(Team& team, Unit::Type type) {
    Unit* unit = AsUnit(team.BuildUnit(type, true, nullptr, nullptr));
    if (!unit) return nullptr;
    const float f = GetScalingFactor(currentDay);
    unit->SetMultipliers(f, f);
    return unit;
}

// The base call comes first because FindNightScenery searches the background and foreground
// objects. The night is read from the preferences, since currentDay stays 0 until Start has run.
void EndlessUndead::LoadBackground() {
    Level::LoadBackground();
    const platform::PreferenceStore& prefs = platform::Preferences(engine());
    moon.Make(engine(), "LevelBackgrounds/Moon");
    // Despite the name, this is the moon's starting place; Night lowers the moon from here.
    originalSunPosition = moon.originalSunPosition;
    originalSunPosition.z = kMoonDepth;
    GameController* controller = GameController::Instance(engine());
    if (controller && controller->music && !endlessLevelMusic.empty()) {
        // The double remainder keeps the index within the list even for a negative night: with 3
        // clips, night 4 gives 1 and night -1 gives 2.
        const auto n = static_cast<int>(endlessLevelMusic.size());
        controller->music->PlayAudioClip(endlessLevelMusic[static_cast<std::size_t>(
            ((EndlessUndeadData::CurrentDay(prefs) % n) + n) % n)]);
    }
    // The sun waits at sunPositionBeforeRising until the Sunrise step moves it.
    sun.Make(engine(), SunClock::kSun);
    if (sun.sun) sun.sun->transform().SetLocalPosition(sunPositionBeforeRising);
    FindNightScenery();
}

// Collects what the night animates. Each part is optional: without a background there are no stars
// to fade, and without a foreground neither rain nor sign is looked for.
void EndlessUndead::FindNightScenery() {
    if (GameObject* background = backgroundObject.Get())
        deadsBackground = background->GetComponentInChildren<EndlessUndeadNightBackground>(true);
    if (EndlessUndeadNightBackground* night = deadsBackground.Get())
        for (ShapeRenderer* star : night->StarRenderers()) {
            // The two lists grow in step, because SetStarsOpacity pairs them by index. The alpha
            // is copied now since the fade overwrites the one in the shape.
            starRenderers.emplace_back(star);
            starAlphas.push_back(star->fill.a);
        }
    GameObject* foreground = foregroundObject.Get();
    if (!foreground) return;
    if (Rain* drops = foreground->GetComponentInChildren<Rain>(true))
        rain = drops->gameObject().GetComponentInChildren<ParticleSystem>(true);
    EndlessUndeadSignPost* sign = foreground->GetComponentInChildren<EndlessUndeadSignPost>(true);
    Log::Info(std::string("Signpost: ") + (sign ? sign->gameObject().name() : "none"));
    if (!sign) return;
    endlessUndeadNightText = sign->gameObject().GetComponent<WorldText>();
    // Nights are counted from 0 in the store and shown from 1, so stored night 4 reads as 5.
    if (WorldText* text = endlessUndeadNightText.Get())
        text->text = Localization::Localize(engine(), "Night") + " " +
                     std::to_string(EndlessUndeadData::CurrentDay(platform::Preferences(engine())) + 1);
}

void EndlessUndead::DestroyBackground() {
    Level::DestroyBackground();
    SunClock::Destroy(engine());
}

void EndlessUndead::EndOfGameCheeringAndStatueFall() {}

void EndlessUndead::UpdateFrame() {
    // Time is added before the step runs, so a step sees at least this frame's time. The lightning
    // test comes after the step and sees any change it made: on the frame that enters Sunrise,
    // lightning is already off. It resumes in End.
    timeInState += FrameTime();
    (this->*state)();
    Level::UpdateFrame();
    if (state != &EndlessUndead::Sunrise) LightningUpdate();
}

// The base check is not called, so the friendly statue is the one thing tested here. Winning is
// left to the WaitForWin step.
void EndlessUndead::UpdateWinCondition() {
    GameController* controller = GameController::Instance(engine());
    if (!controller || !controller->FriendlyTeam()) return;
    const Combatant* statue = controller->FriendlyTeam()->statue;
    if (statue && statue->IsDead()) controller->Lose();
}

// ---- The start of the night ----

void EndlessUndead::Start() {
    // Night and difficulty are read before anything is built or rated, because scaling and wave
    // ratings depend on them. The scroll comes after RebuildSurvivors so that it shows the
    // restored gold.
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    state = &EndlessUndead::Begin;
    currentDay = EndlessUndeadData::CurrentDay(prefs);
    _currentDifficulty = EndlessUndeadData::Difficulty(prefs);
    currentLightningColorAdd = Color::Clear();
    GameController* controller = GameController::Instance(engine());
    if (Team* friendly = controller ? controller->FriendlyTeam() : nullptr) {
        // The first night takes a fixed army and leaves gold and statue health as the battle set
        // them; later nights restore all three from the store.
        if (currentDay == 0)
            BuildFirstNightArmy(*friendly);
        else
            RebuildSurvivors(*friendly);
        ShowNightOnScroll(*friendly);
    }
    LogRatingSamples();
    zombiesKilledBefore = EndlessUndeadData::ZombiesKilled(prefs);
    Log::Info("Zombies Killed before: " + std::to_string(zombiesKilledBefore));
    if (sun.sun) sun.sun->transform().SetLocalPosition(sunPositionBeforeRising);
}

// The offsets are relative to the statue: with it at (2, 0) the archer stands at (5, 1). Without a
// statue they count from the origin.
void EndlessUndead::BuildFirstNightArmy(Team& friendly) {
    const platform::Vec2 at = friendly.statue ? friendly.statue->Position() : platform::Vec2{};
    const struct {
        U kind;
        float dx, dy;
    } army[] = {{U::MINER, 0.8f, -0.45f}, {U::ZIVIZUVU_RODEVED, 4, 0}, {U::ARCHER, 3, 1},
                {U::RIZUVUREVA_ENDLESS_UNDEAD, 3, -1}};
    for (const auto& member : army)
        if (Unit* unit = AsUnit(friendly.BuildUnit(member.kind, true, nullptr, nullptr)))
            unit->SetPosition({at.x + member.dx, at.y + member.dy});
}

// Health is stored as the amount lost, so it is taken from the maximum the unit has tonight: a
// loss of 30 on a maximum of 100 leaves 70. A unit with no matching loss entry keeps the health it
// was built with.
void EndlessUndead::RebuildSurvivors(Team& friendly) {
    const platform::PreferenceStore& prefs = platform::Preferences(engine());
    const EndlessUndeadController::Units stored = EndlessUndeadData::Units(prefs);
    // The loss list runs beside the stored kinds: a skipped kind keeps its place in it.
    for (std::size_t i = 0; i < stored.units.size(); ++i) {
        if (!DoesUnitGetSavedOvernight(stored.units[i])) continue;
        Unit* unit = AsUnit(friendly.BuildUnit(stored.units[i], true, nullptr, nullptr));
        if (unit && i < stored.healthLoss.size()) unit->health = unit->MaxHealth() - stored.healthLoss[i];
    }
    friendly.SetGold(EndlessUndeadData::Gold(prefs));
    const float lost = EndlessUndeadData::StatueHealthLost(prefs);
    Log::Info("Health: " + std::to_string(lost));
    // Statue damage is stored as a loss too, and comes off whatever health the statue has at this
    // point.
    if (friendly.statue) friendly.statue->health -= lost;
}

void EndlessUndead::ShowNightOnScroll(Team& friendly) {
    BattleScreen* hud = BattleScreen::Instance(engine());
    if (!hud) return;
    Log::Info("Set the night text");
    hud->ShowNightOnStartOfGameScroll(Localization::Localize(engine(), "Night") + " " + std::to_string(currentDay + 1) + " " +
                                          Localization::Localize(engine(), "Survivors"),
                                      friendly.Gold());
}

void EndlessUndead::LogRatingSamples() {
    // A generator of their own: the samples must not move the battle's random source.
    platform::Random samples(static_cast<std::uint64_t>(currentDay) + 1);
    // GetWaveRating leaves the difficulty factor out, so the logged figures are the ratings before
    // it is applied.
    EndlessUndeadWaves waves(engine(), samples, waveUnits, _currentDifficulty);
    for (int n = 0; n <= 10; ++n) Log::Info("Day " + std::to_string(n) + ": " + std::to_string(waves.GetWaveRating(n)));
}

// ---- Waves ----

EndlessUndeadWaves EndlessUndead::Waves() { return {engine(), engine().random(), waveUnits, _currentDifficulty}; }

// Past the unscaled nights the factor grows in a straight line and is then multiplied by
// difficulty. With the defaults, night 1 on NORMAL gives 1.5 * 1 + 1 = 2.5, and night 2 on HARD
// gives 4 * 1.1 = 4.4. The unscaled nights ignore difficulty as well.
float EndlessUndead::GetScalingFactor(int day) const {
    if (day <= numberOfNoScalingLevelsAtStart) return 1;
    return (scalingFactor * static_cast<float>(day - numberOfNoScalingLevelsAtStart) + 1) *
           EndlessUndeadWaves::DifficultyToModifier(_currentDifficulty);
}

// Walks the picked list from the front. At each stop an even chance either drops one entry for
// good or sends the next few together as a group, so fewer units may appear than were picked.
void EndlessUndead::SpawnWave(float timeToSpawnOver, float delay) {
    Log::Info("Spawn wave");
    const EndlessUndeadWaves::Kinds wave = Waves().PickWaveToSpawn(currentDay);
    platform::Random& random = engine().random();
    const float T = timeToSpawnOver;
    std::size_t index = 0;
    while (index < wave.size()) {
        if (random.Value() >= 0.5f) {
            ++index;
            continue;
        }
        // A group holds 1 to 6 units, cut to what is left of the list. The lower limit of 1
        // matters for a draw of exactly 0, which would otherwise give an empty group.
        const std::size_t count =
            std::min(wave.size() - index, static_cast<std::size_t>(std::max(1.f, std::ceil(random.Value() * 6))));
        Log::Info("Spawn a group wave of size: " + std::to_string(count));
        // One draw places the whole group in time, so its members arrive together.
        const float r = random.Value();
        float base = r * T + delay;
        // The group's first entry decides the timing for all of it. With T = 90, r = 0.5 and no
        // delay, leaders come at 11.25 seconds, risers at 33.75, ordinary kinds at 45 and runners
        // at 56.25. Leaders thus fall in the first quarter, and runners never in it.
        switch (wave[index]) {
            case U::ZOMBIE_RISER: base = r * T * 0.75f + delay; break;
            case U::ZOMBIE_RUNNER: base = T * 0.25f + delay + r * T * 0.75f; break;
            case U::ZOMBIE_LEADER:
            case U::ZOMBIE_TANK_LEADER: base = r * T * 0.25f + delay; break;
            default: break;
        }
        // Each member adds up to 2 seconds of its own, so the group does not appear in a single
        // frame.
        for (std::size_t i = index; i < index + count; ++i) StartCoroutine(BuildUnitDelayed(wave[i], base + 2 * random.Value()));
        index += count;
    }
}

platform::Routine EndlessUndead::BuildUnitDelayed(UnitType type, float delay) {
    // This counter rises before the wait and numUnitsSpawned after it, so the two differ while a
    // unit is still due. Night compares them to learn whether more dead are coming.
    ++numUnitsToSpawn;
    co_await platform::WaitForSeconds{delay};
    // Counted before the build and whatever it returns, so a unit that could not be built does not
    // hold back the fast clock in Night.
    ++numUnitsSpawned;
    BuildUnit(type);
}

// Null when there is no enemy team or the team produced no unit.
Unit* EndlessUndead::BuildUnit(UnitType type) {
    if (type == U::ZOMBIE_RISER) return DelayedRiserSpawn();
    GameController* controller = GameController::Instance(engine());
    Team* enemy = controller ? controller->EnemyTeam() : nullptr;
    return enemy ? SpawnUnit(*enemy, type) : nullptr;
}

// ---- The end of the night ----

bool EndlessUndead::ShouldSaveUnitOvernight(const Unit& unit) {
    // Judges a living unit by how it came onto the field, at the moment of saving. The check by
    // stored kind is made on loading, in DoesUnitGetSavedOvernight.
    return unit.type != U::MINION && !unit.isSpawnedAsReinforcement && !unit.isSpawnedFromUndeadSkin;
}

// RebuildSurvivors applies this to the stored list; Win does not, so the list may hold kinds that
// are passed over here.
bool EndlessUndead::DoesUnitGetSavedOvernight(UnitType type) { return type != U::STATUE && type != U::ZOMBIE_RISER; }

// Everything is stored before ProgressToNextDay and the battle's own win, so the next night starts
// from a complete record.
void EndlessUndead::Win() {
    GameController* controller = GameController::Instance(engine());
    // A night already decided (the statue fell during the wait) stays as it ended.
    if (!controller || controller->HasEnded() || !controller->FriendlyTeam()) return;
    Log::Info("Finish");
    Team& friendly = *controller->FriendlyTeam();
    platform::PreferenceStore& prefs = platform::Preferences(engine());
    std::vector<UnitType> kinds;
    std::vector<float> losses;
    for (Combatant* member : friendly.units) {
        const Unit* unit = AsUnit(member);
        if (!unit || !ShouldSaveUnitOvernight(*unit)) continue;
        // The template kind is stored, because that is what RebuildSurvivors passes to BuildUnit.
        // Kind and loss are pushed together to keep the two lists parallel.
        kinds.push_back(unit->templateType);
        losses.push_back(unit->MaxHealth() - unit->health);
        // Nights count from 0, so 9 is the tenth. The test has to run before ProgressToNextDay
        // moves the counter.
        if (unit->templateType == U::ZIVIZUVU_RODEVED && EndlessUndeadData::CurrentDay(prefs) == 9)
            AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::ENDLESS_UNDEAD_RODEVED_LIVES);
    }
    // The build queue itself is not stored; its units are paid back as gold. With 300 gold and two
    // queued units costing 125 each, 550 is saved. A kind without known terms adds nothing.
    float queued = 0;
    const auto& kindTerms = BattleRegistry::Of(engine()).kindTerms;
    for (const UnitBuildQueue& entry : friendly.buildQueue)
        if (const std::optional<KindTerms> terms = kindTerms ? kindTerms(entry.type, true) : std::nullopt)
            queued += static_cast<float>(terms->cost);
    Log::Info("Cost of units in queue: " + std::to_string(queued));
    EndlessUndeadData::SetUnits(prefs, kinds, losses);
    EndlessUndeadData::SetGold(prefs, friendly.Gold() + static_cast<int>(std::floor(queued)));
    if (const Unit* statue = AsUnit(friendly.statue)) {
        EndlessUndeadData::SetStatueHealthLost(prefs, statue->MaxHealth() - statue->health);
        Log::Info("Save health: " + std::to_string(statue->health) + " " +
                  std::to_string(EndlessUndeadData::StatueHealthLost(prefs)));
    }
    EndlessUndeadController::Of(engine()).ProgressToNextDay();
    Log::Info("Win: " + std::to_string(EndlessUndeadData::CurrentDay(prefs)));
    controller->Win();
}

// ---- Steps ----

void EndlessUndead::Transition(State next) {
    // Takes effect on the next frame: the calling step runs to its end first, and the new one
    // starts with its clock at 0.
    timeInState = 0;
    state = next;
}

// Runs for a single frame. It finds the sky that WriteLightningAdd tints; before this the handle
// is empty and the lightning colour goes nowhere.
void EndlessUndead::Begin() {
    if (GameObject* background = backgroundObject.Get())
        if (SkyGradient* sky = background->GetComponentInChildren<SkyGradient>(true)) _backgroundMaterial = sky;
    GameController* controller = GameController::Instance(engine());
    if (Team* enemy = controller ? controller->EnemyTeam() : nullptr)
        if (GameObject* wall = enemy->wall.Get()) {
            wall->SetActive(false);
            Vec3 at = wall->transform().Position();
            at.x -= 5;
            wall->transform().SetPosition(at);
        }
    Transition(&EndlessUndead::SpawnWaves);
}

void EndlessUndead::SpawnWaves() {
    numUnitsSpawned = 0;
    // With the default nightTime of 180 the wave is spread over about 90 seconds, so the second
    // half of the night is left for clearing the field.
    SpawnWave(nightTime * 0.5f + engine().random().Value() * 0.35f, 0);
    Transition(&EndlessUndead::Night);
}

void EndlessUndead::Night() {
    // A nightTime of 0 or less counts as a finished night instead of dividing by 0. Halfway
    // through, p is 0.5; a quarter of the way, only about 0.15.
    const float p = Ease(nightTime > 0 ? timeInState / nightTime : 1);
    if (moon.sun)
        moon.sun->transform().SetLocalPosition(
            {originalSunPosition.x, platform::Lerp(originalSunPosition.y, sunSetPositionY, p), originalSunPosition.z});
    SetStarsOpacity(1 - p);
    GameController* controller = GameController::Instance(engine());
    Team* friendly = controller ? controller->FriendlyTeam() : nullptr;
    Team* enemy = controller ? controller->EnemyTeam() : nullptr;
    // UpdateFrame has already added this frame once, so 10 more make up the factor of 11: 100
    // remaining seconds pass in about 9. A night with nothing scheduled meets this test too.
    if (enemy && numUnitsSpawned == numUnitsToSpawn && enemy->GetPopulation() == 0)
        timeInState += (kEmptyFieldClockFactor - 1) * FrameTime();
    if (timeInState > nightTime) Transition(&EndlessUndead::WaitForWin);
    // The flag makes this happen once: the 46th unit stops the rain, and later losses do not bring
    // it back.
    if (!hasRainStopped && friendly && enemy &&
        friendly->GetPopulation() + enemy->GetPopulation() > kRainStopsAbovePopulation) {
        hasRainStopped = true;
        if (ParticleSystem* drops = rain.Get()) drops->Stop();
    }
}

void EndlessUndead::WaitForWin() {
    // The statue can still fall during these 2 seconds. Win then stores nothing, but the sunrise
    // follows either way.
    if (timeInState <= kWaitForWin) return;
    Win();
    Transition(&EndlessUndead::Sunrise);
}

void EndlessUndead::Sunrise() {
    const float t = timeInState;
    if (GameCamera* camera = BattleCamera(engine())) camera->SetCameraPosition(sunriseCameraPosition, 0.1f);
    // The sun is halfway at 2 seconds and close to its end position when the 4 seconds are up.
    if (t < kSunRiseTime && sun.sun)
        sun.sun->transform().SetLocalPosition(Lerp(sunPositionBeforeRising, sunPositionEnd, Ease(t / kSunRiseTime)));
    // The glow starts at 1 second, is full at 3 and has eased back to half by 4. Nothing writes it
    // after that until End, when LightningUpdate runs again and fades it out.
    if (t > 1 && t < kSunRiseTime) {
        currentLightningColorAdd = Color::Lerp(Color::Clear(), kSunriseGlow, Ease(2 * (t - 1) / kSunRiseTime));
        WriteLightningAdd();
    }
    if (t > kSunriseLength) Transition(&EndlessUndead::End);
}

// Empty, but needed: UpdateFrame calls through `state` without a null test.
void EndlessUndead::End() {}

void EndlessUndead::SetStarsOpacity(float opacity) {
    // Scales the stored alpha, not the current one, which would shrink again on every frame. A
    // star of 0.8 at opacity 0.5 shows 0.4.
    for (std::size_t i = 0; i < starRenderers.size(); ++i)
        if (ShapeRenderer* star = starRenderers[i].Get()) star->fill = star->fill.WithAlpha(starAlphas[i] * opacity);
}

// ---- Lightning ----

void EndlessUndead::LightningUpdate() {
    // Removes a share of what remains on each frame, so the flash drops quickly at first and then
    // trails off.
    currentLightningColorAdd = Color::Lerp(currentLightningColorAdd, Color::Clear(), FrameTime() * lightningFadeFactor);
    WriteLightningAdd();
    if (Now() <= nextLightningStrike) return;
    // A value of 0 means no strike has been scheduled yet, so the first pass sets a time without
    // striking. The gaps run from 8 to 28 seconds; a draw of 0.5 gives 18.
    if (nextLightningStrike != 0) LightningMultipleStrikes();
    nextLightningStrike = Now() + (engine().random().Value() * 10 + 4) * 2;
}

void EndlessUndead::LightningMultipleStrikes() {
    // The ends are chosen once and kept in members, so the delayed repeats follow the same path.
    // About half the time there is one strike, a quarter of the time two, and otherwise three.
    platform::Random& random = engine().random();
    const float x = -10 + 20 * random.Value();
    lightningTop = {x, -5, 19};
    lightningBottom = {x - 1 + 2 * random.Value(), 5, 19};
    LightningStrike();
    if (random.Value() <= 0.5f) return;
    Invoke("LightningStrike", random.Value() * 0.3f);
    if (random.Value() > 0.5f) Invoke("LightningStrike", random.Value() * 0.3f);
}

void EndlessUndead::LightningStrike() {
    // Thunder and flash work without a camera, the sound then being placed at the origin. The bolt
    // needs one, since its ends are offsets from the camera's position.
    GameCamera* camera = BattleCamera(engine());
    SoundManager::PlayRandomSound(engine(), "Thunder", camera ? camera->transform().Position() : Vec3{}, 1, false, 50,
                                  SoundManager::MIXER_GROUP::DUCK2);
    currentLightningColorAdd = lightningColorAdd;
    GameObject* effect = Pools::GetEffect(engine(), kLightningEffect);
    if (!effect || !camera) return;
    effect->SetParent(&camera->gameObject(), false);
    effect->transform().SetLocalPosition({});
    // The bolt's ends are given in the camera's view; the bolt draws in the world.
    const Vec3 view = camera->transform().Position();
    // The bolt is created under the pooled effect, which was attached to the camera just above.
    GameObject* bolt = engine().Instantiate(kLightningBolt, effect);
    if (LightningBolt* line = bolt ? bolt->GetComponent<LightningBolt>() : nullptr) {
        line->lifeTime = 0.35f;
        line->SetEnds(view + Vec3{lightningTop.x, lightningTop.y, 0}, view + Vec3{lightningBottom.x, lightningBottom.y, 0});
    }
}

void EndlessUndead::WriteLightningAdd() {
    if (SkyGradient* sky = _backgroundMaterial.Get()) sky->lightningAdd = currentLightningColorAdd;
}

float EndlessUndead::Now() const { return static_cast<float>(engine().clock().Time()); }

float EndlessUndead::FrameTime() const { return static_cast<float>(engine().clock().DeltaTime()); }

}  // namespace quendar
