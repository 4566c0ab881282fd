#pragma once
// Announces, in an Endless Undead night, each dead kind of unitsToCheckFor the
// first time in the run that one of them comes left of the enemy wall: once a
// second it takes the next free alert button for at most one new kind, and
// marks the kind announced ("EndlessUndeadDiscovered_" + its name) until a new
// run clears it. A tapped alert goes and opens the kind's pop-up.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "store/UnitType.h"

namespace quendar {

class EndlessUndeadAlert;
class EndlessUndeadNewUnitMenu;

class EndlessUndeadAlertManager : public platform::Component {
public:
    static constexpr double kCheckEvery = 1;  // seconds of game time

    EndlessUndeadAlertManager();
    void Start() override;
    void OnDestroy() override;

    // Shows an alert for the first kind to announce, when a button is free.
    void CheckNotifications();
    // Not announced yet in this run, and an enemy of the kind stands left of the enemy wall.
    bool ShouldShowNotificationForUnit(UnitType kind) const;

    platform::Weak<EndlessUndeadNewUnitMenu> newUnitMenu;

private:
    std::vector<EndlessUndeadAlert*> Alerts() const;
    void Announce(UnitType kind, EndlessUndeadAlert& alert);
    void OnAlertClicked(UnitType kind, platform::Weak<EndlessUndeadAlert> alert);
};

}  // namespace quendar
