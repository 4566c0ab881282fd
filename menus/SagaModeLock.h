#pragma once
// What the missions map shows while the mode is locked; the mode is open to
// every player, so its objects stay hidden.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class SagaModeLock : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void Update() override;

    std::vector<std::string> stuffToShowWhenLocked;  // objects (see MenuLinks)

private:
    bool locked_ = false;
};

}  // namespace quendar
