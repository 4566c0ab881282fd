/*
 * Plays the missions part with the waits and the fighting of the scenario it refers to.
 * TestMissions goes through the menus to the missions map, draws the list of places once, and
 * awaits PlaySagaLevel for each. Every round starts by waiting for the map, so a won battle has to
 * lead back there.
 */
#include "menus/BasicMissionsTest.h"

#include <algorithm>
#include <string>

#include "menus/BasicGameLoopTest.h"
#include "menus/MainMenu.h"
#include "menus/MissionCard.h"
#include "menus/MissionDates.h"
#include "menus/MissionsStartPanel.h"
#include "menus/PlayMenu.h"
#include "menus/SagaMenu.h"
#include "platform/core/Random.h"
#include "progress/MissionsController.h"

namespace quendar {

using platform::Routine;

namespace {

// Places count from 0 and names from 1: place 0 is "mission 1".
std::string MissionName(int index) { return "mission " + std::to_string(index + 1); }

}  // namespace

// With 10 released and 11 listed: 0, 1, 2, five picks from 2 to 9, then 8, 9 and 10, while 11 and
// 12 are dropped. Repeats stay in, so a mission may be played more than once.
std::vector<int> BasicMissionsTest::MissionsToPlay(int released, int listed, platform::Random& random) {
    std::vector<int> picks = {0, 1, 2};
    if (released > 2)
        for (int i = 0; i < kRandomMissions; ++i) picks.push_back(random.Range(2, released));
    for (int offset = -2; offset <= 2; ++offset) picks.push_back(released + offset);
    std::erase_if(picks, [listed](int index) { return index < 0 || index >= listed; });
    return picks;
}

std::vector<int> BasicMissionsTest::GenerateMissionsToPlay() {
    platform::Engine& engine = scenario_.engine();
    const MissionsController& missions = MissionsController::Of(engine);
    const int released = missions.GetNumLevels();
    scenario_.Log("Select random levels from max: " + std::to_string(released));
    scenario_.Log("Select levels into future from max: " + std::to_string(released));
    return MissionsToPlay(released, static_cast<int>(missions.GetMissionsData().levels.size()), engine.random());
}

Routine BasicMissionsTest::TestMissions() {
    platform::Engine& engine = scenario_.engine();
    co_await platform::WaitForSecondsRealtime{3};
    co_await scenario_.WaitUntilBehaviourExists<MainMenu>(1, "main menu");
    if (auto* found = engine.FindObjectOfType<MainMenu>()) found->PlayMenuButton();
    co_await scenario_.WaitUntilBehaviourExists<PlayMenu>(1, "game-mode panel");
    if (auto* found = engine.FindObjectOfType<PlayMenu>()) found->TransitionToSaga();
    for (int index : GenerateMissionsToPlay()) co_await PlaySagaLevel(index);
}

Routine BasicMissionsTest::PlaySagaLevel(int levelIndexToPlay) {
    platform::Engine& engine = scenario_.engine();
    const std::string mission = MissionName(levelIndexToPlay);
    scenario_.SetBattle(mission);
    co_await scenario_.WaitUntilBehaviourExists<SagaMenu>(1, "missions map");
    SagaMenu* map = engine.FindObjectOfType<SagaMenu>();
    // Checked before the card is indexed below; Halted keeps the routine from going on to it.
    if (!map || levelIndexToPlay >= static_cast<int>(map->Cards().size())) {
        scenario_.Fail(mission + " is not on the missions map");
        co_await BasicGameLoopTest::Halted();
    }
    MissionCard* card = map->Cards()[static_cast<std::size_t>(levelIndexToPlay)];
    // Read now, while the map and its card are still there; LoadLevel below leaves them.
    const bool givesPoints = card->sagaLevelData.upgradePoints > 0;
    map->SelectLevel(card->sagaLevelData, MissionDates::LongDate(card->unlockDate),
                     MissionsController::Of(engine).GetMissionCompletion(card->lvl), card);
    co_await scenario_.WaitUntilBehaviourExists<MissionsStartPanel>(1, "mission start panel");
    if (auto* found = engine.FindObjectOfType<MissionsStartPanel>())
        found->LoadLevel(MissionsController::DIFFICULTY::NORMAL);
    // Only a mission with points to spend passes the armory first. Any other goes straight to
    // "Game", which MoveThroughArmoryAndShop would report as a failure.
    if (givesPoints) co_await scenario_.MoveThroughArmoryAndShop("Game");
    co_await scenario_.WaitUntilWinLevel();
    scenario_.Log("Passed " + mission);
}

}  // namespace quendar
