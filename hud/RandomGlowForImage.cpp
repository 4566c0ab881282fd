/*
 * Lets RandomGlow's step read and write the alpha of a UI graphic, looked up afresh on every call.
 */
#include "hud/RandomGlowForImage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiGraphic.h"

namespace quendar {

bool RandomGlowForImage::GetAlpha(float& alpha) const {
    const auto* graphic = gameObject().GetComponent<platform::UiGraphic>();
    if (graphic) alpha = graphic->color.a;
    // False makes Step skip the frame; alpha is then left unset.
    return graphic != nullptr;
}

void RandomGlowForImage::SetAlpha(float alpha) {
    if (auto* graphic = gameObject().GetComponent<platform::UiGraphic>()) graphic->color.a = alpha;
}

}  // namespace quendar
