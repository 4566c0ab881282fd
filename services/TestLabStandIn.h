#pragma once
// The cloud test lab's harness as the game sees it, over a local stand-in: the
// program launches the game with a game-loop scenario number (--scenario), the
// game makes its link to the harness once per run, hears the number announced
// on it, writes lines to the harness's results log and tells it when the
// scenario is complete. Without a launch number the link announces nothing and
// the game runs as it always does.
//
// The results log is kept in memory for the engine's life (Results) and, when
// the program hands it a stream, written there line by line as it comes.
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace quendar {

class TestLabStandIn final : public platform::EngineSystem {
public:
    explicit TestLabStandIn(platform::Engine&) {}
    // The engine's harness link.
    static TestLabStandIn& Of(platform::Engine& engine);

    // ---- Set by the program before the first scene
    // The game was launched with this scenario number (0 is the harness's "no scenario").
    void LaunchWith(int scenario);
    // Every results line is also written to out from now on; out must outlive the engine's use of it.
    void WriteResultsTo(std::ostream* out) { out_ = out; }

    // ---- The link, as the game calls it
    // Raised with the launch number when the link is made; subscribe before Connect.
    platform::Event<int> scenarioAnnounced;
    // Makes the link; the first call announces the launch number, when there is one. Later calls do nothing.
    void Connect();
    bool IsConnected() const { return connected_; }
    // The harness's word: a scenario (not 0, "no scenario") was announced and is not complete yet.
    bool IsTestingScenario() const { return connected_ && launched_ && launchScenario_ != 0 && !complete_; }
    // Appends text and a line feed to the results log; nothing without a link.
    void LogResult(const std::string& text);
    // Tells the harness the scenario is complete; failure, when not empty, is why it failed.
    void Complete(const std::string& failure = {});

    // ---- What the game's scenario objects tell it, for IsTesting
    void ScenarioObjectMade() { ++scenarioObjects_; }
    void ScenarioObjectGone() { --scenarioObjects_; }
    // A scenario runs: false without a link; else the harness says so or a scenario object exists.
    bool IsTesting() const { return connected_ && (IsTestingScenario() || scenarioObjects_ > 0); }

    // ---- What the harness saw
    bool IsComplete() const { return complete_; }
    // Why the scenario failed; empty when it passed or is not complete.
    const std::string& Failure() const { return failure_; }
    // The results log's lines, without their line feeds.
    const std::vector<std::string>& Results() const { return results_; }

private:
    bool launched_ = false;
    int launchScenario_ = 0;
    bool connected_ = false;
    bool complete_ = false;
    int scenarioObjects_ = 0;
    std::string failure_;
    std::vector<std::string> results_;
    std::ostream* out_ = nullptr;
};

}  // namespace quendar
