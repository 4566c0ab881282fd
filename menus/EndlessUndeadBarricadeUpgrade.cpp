#include "menus/EndlessUndeadBarricadeUpgrade.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/UiImage.h"
#include "progress/CampaignData.h"
#include "progress/EndlessUndeadData.h"

namespace quendar {

void EndlessUndeadBarricadeUpgrade::AddToArmory(platform::Engine& engine, platform::GameObject& armory) {
    platform::GameObject* canvas = armory.FindDescendant("Canvas");
    engine.Instantiate(kTemplate, canvas ? canvas : &armory);
}

void EndlessUndeadBarricadeUpgrade::Start() {
    platform::Engine& e = engine();
    gameObject().SetActive(CampaignData::Of(e).IsInEndlessUndeadMode());
    const float fill = EndlessUndeadData::HasBarricade(platform::Preferences(e)) ? 1.f : 0.f;
    std::vector<platform::UiImage*> images;
    gameObject().GetComponentsInChildren<platform::UiImage>(images);
    for (platform::UiImage* image : images)
        if (image->gameObject().CompareTag(kFillTag)) image->SetFillAmount(fill);
}

}  // namespace quendar
