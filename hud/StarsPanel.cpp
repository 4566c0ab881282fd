/*
 * Reads the star count and the chest price from LootBoxData and writes both to the label and the
 * bar, at Start and on each update, with no cached values.
 */
#include "hud/StarsPanel.h"

#include <string>

#include "battle/HudText.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "store/LootBoxData.h"

namespace quendar {

void StarsPanel::Start() { ShowStars(); }

void StarsPanel::Update() { ShowStars(); }

void StarsPanel::ShowStars() {
    LootBoxData& stars = LootBoxData::Of(engine());
    const int current = stars.GetCurrentStars();
    const int perChest = stars.ChestUnlockWithStarsAmount();
    HudText::Set(currentStars.Get(), std::to_string(current) + "/" + std::to_string(perChest));
    // Cast before dividing, since 7 / 20 in integers would be 0 instead of 0.35.
    if (platform::UiImage* bar = currentStarsBar.Get())
        bar->SetFillAmount(static_cast<float>(current) / static_cast<float>(perChest));
}

}  // namespace quendar
