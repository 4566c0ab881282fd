#pragma once
// Shows or hides its object once, on the first frame a level exists: by whether
// the battle is an Endless Undead night and, for a night number levelToShowAt
// other than 0, by the night (that night only, or that one and every later one).
#include "platform/core/Component.h"

namespace quendar {

class EndlessUndeadConditionalShow : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Update() override;

    // Whether the object is to be shown, for an Endless Undead battle or not, on night (from 1).
    bool ShouldShow(bool endlessUndead, int night) const;

    int levelToShowAt = 0;  // 0: any night
    bool onlyIfNotEndlessUndead = false;
    bool onlyIfEndlessUndead = false;
    bool showForAllAbove = false;
    bool hasInit = false;
};

}  // namespace quendar
