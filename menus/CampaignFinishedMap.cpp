/*
 * Turns the campaign's progress into buttons and markers on the map. Start finds the trail and
 * runs Init, which shows the state without the newest bonus levels;
 * ShowCurrentBonusLevelAfterFlagMoves adds those later with their animation and sound. A click
 * goes through SelectLevel, which records the choice in CampaignData and then tells the trail.
 */
#include "menus/CampaignFinishedMap.h"

#include <algorithm>
#include <vector>

#include "menus/MapPlaces.h"
#include "menus/MapTrail.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "progress/CampaignData.h"
#include "services/SoundManager.h"

namespace quendar {

using platform::GameObject;

void CampaignFinishedMap::VisitSettings(platform::SettingsVisitor& s) {
    s("levelButtonTemplate", levelButtonTemplate);
    s("levelButtonParent", levelButtonParent);
    s("mapPoints", mapPoints);
    s("trumpetMan", trumpetMan);
    s("mapTrail", mapTrail);
    s("standardCampaignFinishedMarkersParent", standardCampaignFinishedMarkersParent);
    s("bonusLevelFinishedMarkersParent", bonusLevelFinishedMarkersParent);
    s("completedColor", completedColor);
    s("notCompletedColor", notCompletedColor);
}

CampaignData& CampaignFinishedMap::Campaign() const { return CampaignData::Of(engine()); }

void CampaignFinishedMap::Start() {
    // When no trail is found, trail_ stays empty and SelectLevel only records the choice.
    GameObject* trail = mapTrail.empty() ? &gameObject() : MenuLinks::Find(gameObject(), mapTrail);
    if (trail) trail_ = trail->GetComponent<MapTrail>();
    Init();
}

// Can run again: the old buttons are destroyed before new ones are made, so none pile up.
void CampaignFinishedMap::Init() {
    const CampaignData& campaign = Campaign();
    MenuLinks::SetActive(gameObject(), trumpetMan, campaign.isCampaignFinished);
    GameObject* points = MenuLinks::Find(gameObject(), mapPoints);
    if (GameObject* parent = MenuLinks::Find(gameObject(), levelButtonParent); parent && points) {
        const std::vector<GameObject*> old = parent->children();  // Destroy may change the list
        for (GameObject* button : old) engine().Destroy(button);
        const auto places = MapPlaces::OfChildren(*points);
        for (std::size_t k = 0; k < places.size(); ++k) {
            GameObject* button = engine().Instantiate(levelButtonTemplate, parent);
            // A template that cannot be made would fail at every point, so the loop stops.
            if (!button) break;
            button->transform().SetLocalScale({1, 1});
            MapPlaces::Put(*button, places[k]);
            const int levelIndex = static_cast<int>(k);
            if (auto* pressable = button->GetComponent<platform::Button>())
                pressable->onClick.AddListener([this, levelIndex] { SelectLevel(levelIndex); });
        }
    }
    if (GameObject* markers = MenuLinks::Find(gameObject(), standardCampaignFinishedMarkersParent)) {
        // Until the campaign is finished, the first campaign.level markers show: level 3 gives
        // markers 0, 1 and 2. The finished level shows them all, however many there are.
        const bool all = campaign.isCampaignFinished && campaign.level == CampaignData::CAMPAIGN_FINISHED_LEVEL;
        int k = 0;
        for (GameObject* marker : markers->children()) marker->SetActive(all || k++ < campaign.level);
    }
    // The -1 leaves out a bonus level that is open only by the current count, so that it can
    // appear later with its animation.
    ShowBonusMarkers([&](int level, GameObject&) { return campaign.IsLevelUnlocked(level, -1); });
}

// Children are matched to levels by their order alone, so reordering them in the scene changes
// what each one stands for. Hidden markers are tinted too.
template <class Shown>
void CampaignFinishedMap::ShowBonusMarkers(Shown shown) {
    GameObject* markers = MenuLinks::Find(gameObject(), bonusLevelFinishedMarkersParent);
    if (!markers) return;
    const CampaignData& campaign = Campaign();
    int level = kFirstBonusLevel;
    for (GameObject* marker : markers->children()) {
        marker->SetActive(shown(level, *marker));
        if (auto* image = marker->GetComponent<platform::UiImage>())
            image->color = campaign.IsBonusLevelCompleted(level) ? completedColor : notCompletedColor;
        ++level;
    }
}

// Unlike Init, this asks with offset 0 and so includes the newest levels. However many open
// together, the sound plays once, and only if a marker had an animator to trigger.
void CampaignFinishedMap::ShowCurrentBonusLevelAfterFlagMoves() {
    bool anyUnlocked = false;
    ShowBonusMarkers([&](int level, GameObject& marker) {
        if (JustUnlockedBonusLevel(level)) {
            if (auto* animator = marker.GetComponent<platform::UiAnimator>()) {
                animator->SetTrigger(LevelUnlockedAnimation);
                anyUnlocked = true;
            }
        }
        return Campaign().IsLevelUnlocked(level, 0);
    });
    if (anyUnlocked) SoundManager::PlaySoundUserInterface(engine(), kUnlockedSound, kUnlockedVolume);
    // Comes last, because JustUnlockedBonusLevel reads the campaign's show-unlocks flag for each
    // marker above.
    Campaign().HasShownBonusUnlocks();
}

void CampaignFinishedMap::SelectLevel(int levelIndex) {
    CampaignData& campaign = Campaign();
    // A closed level leaves the earlier selection as it was.
    if (!campaign.IsLevelUnlocked(levelIndex, 0)) return;
    campaign.campaignMapLevelSelected = std::clamp(levelIndex, 1, CampaignData::NUM_LEVELS_TOTAL);
    platform::Log::Info("Select level: " + std::to_string(campaign.campaignMapLevelSelected));
    if (MapTrail* trail = trail_.Get()) trail->SelectLevelManually();
}

// Open at offset 0 but not at -1 means the latest step of progress opened it; the flag limits this
// to the time just after a level was finished.
bool CampaignFinishedMap::JustUnlockedBonusLevel(int bonusLevelIndex) const {
    const CampaignData& campaign = Campaign();
    return campaign.IsLevelUnlocked(bonusLevelIndex, 0) && !campaign.IsLevelUnlocked(bonusLevelIndex, -1) &&
           campaign.shouldShowBonusUnlocksBecauseJustFinishedALevel;
}

}  // namespace quendar
