#pragma once
// A unit of a menu or map scene held in a pose at animationTime, dressed in
// the gear its scene names (empty for none). While it is out of sight its
// skeleton stops animating.
#include <string>

#include "menus/SpinePose.h"

namespace quendar {

class SpineAnimationPoseSetter : public SpinePose {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    // Shows animationTime, then Setup.
    void Start() override;
    // Keeps the skeleton animating only while the figure is shown.
    void Update() override;

    // Shows the attachment in the skeleton's slot; an empty name changes nothing, a
    // missing attachment is logged ("Can't find skin: ...") and skipped.
    virtual void SetSlot(platform::Skeleton& s, const std::string& slot, const std::string& attachment);

    std::string slot_helm;
    std::string slot_weapon;
    std::string slot_quiver;
    std::string slot_bag;
    std::string slot_arrow;

protected:
    void Dress(platform::Skeleton& skeleton) override;
};

}  // namespace quendar
