/*
 * Keeps the link's state and results in memory; LaunchWith must come before Connect, which raises
 * the number only once.
 */
#include "services/TestLabStandIn.h"

namespace quendar {

TestLabStandIn& TestLabStandIn::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<TestLabStandIn>(); }

void TestLabStandIn::LaunchWith(int scenario) {
    launched_ = true;
    launchScenario_ = scenario;
}

void TestLabStandIn::Connect() {
    if (connected_) return;
    // Set before the event is raised, so handlers can already log results.
    connected_ = true;
    if (!launched_) return;
    scenarioAnnounced.Raise(launchScenario_);
}

void TestLabStandIn::LogResult(const std::string& text) {
    if (!connected_) return;
    results_.push_back(text);
    if (out_) *out_ << text << '\n' << std::flush;
}

// The first completion stands; later calls cannot change the failure text.
void TestLabStandIn::Complete(const std::string& failure) {
    if (!connected_ || complete_) return;
    complete_ = true;
    failure_ = failure;
}

}  // namespace quendar
