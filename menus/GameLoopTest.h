#pragma once
// The base of a game-loop scenario: a component of a scenario template, made by
// the runner (GameLoopTests) when the harness announces its number. It writes
// to the harness's results log and tells the harness when it is done; a
// scenario that cannot go on fails with one line saying why, so the harness
// hears the end at once instead of waiting out its time limit.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class GameLoopTest : public platform::Component {
public:
    static constexpr const char* kFailurePrefix = "Failed: ";

    void Awake() override;
    void OnDestroy() override;

    // Appends the text and a line feed to the harness's results log; nothing without a link.
    void Log(const std::string& text);
    // Logs "Close Test" and tells the harness the scenario is complete.
    void CloseTest();
    // Logs "Failed: " + why and tells the harness the scenario is complete and failed; once only.
    void Fail(const std::string& why);

private:
    // Logs "Close Test" and tells the harness; failure, when not empty, is why it failed.
    void Finish(const std::string& failure);

    bool failed_ = false;
};

}  // namespace quendar
