#include "hud/InventoryCard.h"

#include "ai/Spell.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"

namespace quendar {

void InventoryCard::Start() {
    if (platform::GameObject* marker = activated.Get()) marker->SetActive(false);
    if (!animator) animator = gameObject().GetComponent<platform::UiAnimator>();
}

void InventoryCard::OnEnable() {
    if (platform::UiImage* fill = cooldownImage.Get()) fill->SetFillAmount(0);
}

void InventoryCard::AttachSpell(Spell* cast) {
    spell = cast;
    if (platform::GameObject* marker = activated.Get()) marker->SetActive(true);
}

Spell* InventoryCard::GetAttachedSpell() const {
    Spell* kept = spell.Get();
    return kept && !kept->gameObject().IsDestroyed() ? kept : nullptr;
}

bool InventoryCard::CanCast() const {
    const Spell* kept = GetAttachedSpell();
    return !kept || kept->GetCooldownRatioRemaining() <= 0;
}

void InventoryCard::Update() {
    const Spell* kept = GetAttachedSpell();
    activatedFlag_.Set(animator.Get(), kept != nullptr);
    // A spell that is gone leaves no cooldown behind: the fill would otherwise keep the
    // last ratio seen, and the card would look as if it still cooled down.
    if (platform::UiImage* fill = cooldownImage.Get()) fill->SetFillAmount(kept ? kept->GetCooldownRatioRemaining() : 0);
}

}  // namespace quendar
