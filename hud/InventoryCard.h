#pragma once
// One card of the spell panel: it keeps the spell it cast last and, while that
// spell lives, shows its cooldown as the fill of its cooldown image.
#include "platform/core/Component.h"
#include "hud/AnimatorFlag.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class UiAnimator;
class UiImage;
}  // namespace platform

namespace quendar {

class Spell;

class InventoryCard : public platform::Component {
public:
    // The animator flag set while the card's spell lives.
    static constexpr const char* kIsActivated = "IsActivated";

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Keeps spell as the card's last cast and shows the activated marker.
    void AttachSpell(Spell* spell);
    // The kept spell while it and its object still exist; nullptr otherwise.
    Spell* GetAttachedSpell() const;
    // True when the card holds no live spell or its spell's cooldown has run out.
    bool CanCast() const;

    // Shown once a spell has been attached.
    platform::Weak<platform::GameObject> activated;
    // Its fill shows the cooldown still to run (1 just cast, 0 done).
    platform::Weak<platform::UiImage> cooldownImage;
    platform::Weak<Spell> spell;
    platform::Weak<platform::UiAnimator> animator;

private:
    AnimatorFlag activatedFlag_{kIsActivated};
};

}  // namespace quendar
