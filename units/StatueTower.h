#pragma once
// The tower on a statue's head that the statue-turret spell raises: hidden
// until the spell shows it (its object is activated), it answers the trigger
// "Fire" with a short recoil and a flash of its lens.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class StatueTower : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Plays the reaction to the named trigger ("Fire"); other names do nothing.
    void SetTrigger(const std::string& name);
    // Game-clock seconds since the last "Fire"; negative before the first.
    float SinceFired() const { return sinceFired_; }

    float recoilTime = 0.3f;    // seconds the recoil and flash last
    float recoilAmount = 0.15f; // how much the tower swells at the start of a recoil
    std::string lens = "Lens";  // the child that flashes

private:
    platform::Weak<platform::GameObject> flash_;
    float sinceFired_ = -1;
};

}  // namespace quendar
