/*
 * Draws the dotted trail between map points and moves the flag that marks a level. Point i belongs
 * to level i, and trail[i] runs from point i to point i + 1, so the stretch that leads to level L
 * is L - 1. Start builds the dots hidden; Update then reveals them, and the flag appears once
 * LevelDisplayedTo reaches level - 1. That progress is kept in MapTrailMemory, outside the
 * component, so a stretch already shown isn't marched again. With the campaign finished, or a
 * level picked by hand, the flag glides to the selected level.
 */
#include "menus/MapTrail.h"

#include <algorithm>
#include <cmath>

#include "battle/LoadingScreen.h"
#include "levels/LevelLoader.h"
#include "menus/CampaignFinishedMap.h"
#include "menus/MapPlaces.h"
#include "menus/MapTrailMemory.h"
#include "menus/MenuLinks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAnimator.h"
#include "progress/CampaignData.h"
#include "services/DevMode.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;

namespace {
constexpr double kLoadingTime = 0.25;
}  // namespace

void MapTrail::VisitSettings(platform::SettingsVisitor& s) {
    s("dotTemplate", dotTemplate);
    s("dotParent", dotParent);
    s("rate", rate);
    s("SPACING", SPACING);
    s("RANDOMNESS", RANDOMNESS);
    s("playButton", playButton);
    s("playButtonBottomRight", playButtonBottomRight);
    s("comingSoon", comingSoon);
    s("marchingSound", marchingSound);
    s("campaignFinishedMap", campaignFinishedMap);
    s("mapPoints", mapPoints);
    s("buttons", buttons);
}

CampaignData& MapTrail::Campaign() const { return CampaignData::Of(engine()); }

bool MapTrail::IsFinished() const { return Campaign().isCampaignFinished; }

int MapTrail::LevelDisplayedTo() { return MapTrailMemory::Of(engine()).LevelDisplayedTo(Campaign().SlotSelections()); }

void MapTrail::SetLevelDisplayedTo(int stretch) { MapTrailMemory::Of(engine()).SetLevelDisplayedTo(stretch); }

void MapTrail::Reset(platform::Engine& engine) { MapTrailMemory::Of(engine).Reset(); }

// Cuts the line into equal parts near the wanted spacing and puts a dot in the middle of each, so
// that none falls on a map point. Length 100 with spacing 40 gives 2.5, rounded to 2 parts of 50:
// dots at 25 and 75.
std::vector<Vec2> MapTrail::DotPlaces(Vec2 from, Vec2 to, float spacing) {
    std::vector<Vec2> places;
    const float length = Vec2::Distance(from, to);
    if (!(spacing > 0) || !std::isfinite(length)) return places;
    const float parts = std::nearbyint(length / spacing);  // halves to even
    // Too short a line gives 0 parts and ends here, before 1 / length could divide by zero.
    if (!(parts >= 1) || parts > 100000) return places;
    const float step = length / parts;
    const Vec2 direction = (to - from) * (1 / length);
    for (int k = 0; k < static_cast<int>(parts); ++k) places.push_back(from + direction * (step / 2 + step * k));
    return places;
}

void MapTrail::Start() {
    CampaignData& campaign = Campaign();
    // Entered without a loaded slot (a developer's shortcut), saving the defaults would overwrite the slot.
    if (!campaign.IsLoaded()) campaign.Load();
    campaign.campaignMapLevelSelected = campaign.level;
    campaign.Save();
    hasSelectedALevelManually = false;

    MenuLinks::BindButtons(gameObject(), buttons, {{"PlayButton", [this] { PlayButton(); }}});
    flag_ = MenuLinks::Find(gameObject(), playButton);
    if (GameObject* sound = MenuLinks::Find(gameObject(), marchingSound))
        marching_ = sound->GetComponent<platform::AudioSource>();
    GameObject* finished = campaignFinishedMap.empty() ? &gameObject() : MenuLinks::Find(gameObject(), campaignFinishedMap);
    if (finished) finishedMap_ = finished->GetComponent<CampaignFinishedMap>();
    if (GameObject* points = MenuLinks::Find(gameObject(), mapPoints)) campaignPoints = MapPlaces::OfChildren(*points);

    CreateTrail();
    if (flag_) flag_->SetActive(false);
    // Finished: no march, and the moving mark is set so that the jump to the selected level below
    // counts as an arrival. Otherwise, at level 5 with stretch 4 already displayed, only the
    // markers show; with less displayed, the march begins.
    if (IsFinished()) {
        SetMarching(false);
        isPlayButtonMovingInCampaignFinishedMode = true;
        ShowBonusMarkers();
    } else if (LevelDisplayedTo() == campaign.level - 1) {
        ShowBonusMarkers();
    } else {
        SetMarching(true);
    }
    // Factor 1 goes the whole way at once; hasSelectedALevelManually is false here, so this moves
    // the flag only in a finished campaign.
    UpdateFlagForSelectedLevel(1);
}

void MapTrail::CreateTrail() {
    trail.clear();
    for (std::size_t i = 0; i + 1 < campaignPoints.size(); ++i) CreateSubTrail(i);
}

void MapTrail::CreateSubTrail(std::size_t stretch) {
    // Added before any early return, so trail keeps one entry per stretch and its indices stay
    // right even when no dots can be made.
    std::vector<GameObject*>& dots = trail.emplace_back();
    GameObject* parent = MenuLinks::Find(gameObject(), dotParent);
    if (!parent) return;
    for (Vec2 place : DotPlaces(campaignPoints[stretch], campaignPoints[stretch + 1], SPACING)) {
        GameObject* dot = engine().Instantiate(dotTemplate, parent);
        if (!dot) return;
        dot->transform().SetLocalScale({1, 1});
        MapPlaces::Put(*dot, place + engine().random().InsideUnitCircle() * RANDOMNESS);
        dot->SetActive(false);
        dots.push_back(dot);
    }
}

// Keys come before the reveal so that a skip acts in the same frame, and the flag is checked after
// it, to see the progress just recorded.
void MapTrail::Update() {
    UpdateFlagForSelectedLevel(kGlideFactor);
    bool lowered = false;
    HandleKeys(lowered);
    if (lowered || shouldSkip || IsFinished() || engine().clock().Time() - lastDotTime > rate) RevealPass();
    UpdateFlagAndPlayButton();
    MenuLinks::SetActive(gameObject(), playButtonBottomRight, true);
    MenuLinks::SetActive(gameObject(), comingSoon, false);
}

void MapTrail::HandleKeys(bool& lowered) {
    const platform::Input& input = engine().input();
    if (input.GetKeyDown(platform::Key::Space)) shouldSkip = true;
    // The rest are developer shortcuts.
    if (!DevMode::IsInDevMode(engine())) return;
    CampaignData& campaign = Campaign();
    if (input.GetKeyDown(platform::Key::R)) {
        campaign.Reset();
        SetLevelDisplayedTo(0);
        engine().LoadScene("Map");
    }
    if (input.GetKeyDown(platform::Key::N)) {
        campaign.NextLevel();
        campaign.campaignMapLevelSelected = campaign.level;
        campaign.Save();
        if (CampaignFinishedMap* finished = finishedMap_.Get()) finished->Init();
        shouldSkip = false;
    }
    // Level 1 is the lowest: below it the map has no level to stand on.
    if (input.GetKeyDown(platform::Key::P) && campaign.level > 1) {
        campaign.PreviousLevel();
        shouldSkip = true;
        lowered = true;
    }
}

// Shows hidden dots on the stretches up to the current level. Earlier stretches fill at once; the
// last one gains a dot per pass while it is being marched. At level 3, with no skip, the first
// pass fills stretches 0 and 1 and shows one dot of stretch 2.
void MapTrail::RevealPass() {
    const CampaignData& campaign = Campaign();
    const int level = campaign.level;
    // Read once, since the loop below rewrites the memory from stretch 0 upwards.
    const int displayedTo = LevelDisplayedTo();
    const double now = engine().clock().Time();
    const int stretches = std::min<int>(level, static_cast<int>(trail.size()));
    for (int i = 0; i < stretches; ++i) {
        const bool allAtOnce = IsFinished() || shouldSkip || i != level - 1 || displayedTo == level - 1;
        bool shownOne = false;
        for (GameObject* dot : trail[static_cast<std::size_t>(i)]) {
            if (dot->activeSelf()) continue;
            dot->SetActive(true);
            lastDotTime = now;
            shownOne = true;
            if (!allAtOnce) {
                hasMarched = true;
                break;
            }
        }
        // A stretch counts as displayed on the pass that finds nothing left to show, one pass
        // after its last dot. Going upwards leaves the highest such stretch recorded.
        if (!shownOne) SetLevelDisplayedTo(i);
    }
}

void MapTrail::UpdateFlagAndPlayButton() {
    if (!flag_) return;
    if (IsFinished()) {
        // In a finished campaign hasMarched is a latch that keeps the markers from being shown
        // again every frame.
        if (!hasMarched) ShowBonusMarkers();
        hasMarched = true;
        flag_->SetActive(true);
        return;
    }
    const int level = Campaign().level;
    if (LevelDisplayedTo() != level - 1) {
        flag_->SetActive(false);
        return;
    }
    // An active flag has already arrived; returning here keeps the arrival from repeating each
    // frame.
    if (flag_->activeSelf()) return;
    flag_->SetActive(true);
    if (level >= 0 && static_cast<std::size_t>(level) < campaignPoints.size())
        MapPlaces::Put(*flag_, campaignPoints[static_cast<std::size_t>(level)]);
    if (hasMarched) {
        SetMarching(false);
        CelebrateArrival();
        ShowBonusMarkers();
        hasMarched = false;
    }
}

// Moves the flag by the given share of the distance left: with 100 to go, a factor of 0.1 leaves
// 90, then 81. A distance above kMovingDistance notes a move, and coming within kArrivedDistance
// ends it, so each move is celebrated once.
void MapTrail::UpdateFlagForSelectedLevel(float factor) {
    if (!flag_ || !(IsFinished() || hasSelectedALevelManually)) return;
    const int selected = std::clamp(Campaign().campaignMapLevelSelected, 0, CampaignData::NUM_LEVELS_TOTAL);
    if (static_cast<std::size_t>(selected) >= campaignPoints.size()) return;
    const Vec2 target = campaignPoints[static_cast<std::size_t>(selected)];
    const Vec2 place = Vec2::Lerp(MapPlaces::Of(*flag_), target, factor);
    MapPlaces::Put(*flag_, place);
    const float distance = Vec2::Distance(place, target);
    if (distance > kMovingDistance) {
        isPlayButtonMovingInCampaignFinishedMode = true;
    } else if (isPlayButtonMovingInCampaignFinishedMode && distance < kArrivedDistance) {
        flag_->SetActive(true);
        CelebrateArrival();
        isPlayButtonMovingInCampaignFinishedMode = false;
    }
}

// Needs flag_ to be set; both callers test it first.
void MapTrail::CelebrateArrival() {
    if (auto* animator = flag_->GetComponent<platform::UiAnimator>()) animator->SetTrigger(kFlagArrived);
    if (auto* sound = flag_->GetComponent<platform::AudioSource>()) sound->Play();
}

void MapTrail::ShowBonusMarkers() {
    if (CampaignFinishedMap* finished = finishedMap_.Get()) finished->ShowCurrentBonusLevelAfterFlagMoves();
}

void MapTrail::SetMarching(bool on) {
    platform::AudioSource* sound = marching_.Get();
    if (!sound) return;
    if (on) {
        sound->Play();
    } else {
        sound->Stop();
    }
}

void MapTrail::PlayButton() {
    CampaignData& campaign = Campaign();
    const int selected = campaign.campaignMapLevelSelected;
    platform::Log::Info("Play: " + std::to_string(selected) + " " + std::to_string(campaign.level));
    campaign.Save();
    // A locked choice falls back to the current level; an unlocked 0 becomes 1, where the clamp
    // starts.
    const int level = campaign.IsLevelUnlocked(selected, 0) ? std::clamp(selected, 1, CampaignData::NUM_LEVELS_TOTAL)
                                                            : campaign.level;
    LevelLoader::SetLevelToLoad(engine(), "Level" + std::to_string(level));
    StartCoroutine(LoadingScreen::LoadScene(engine(), "Game", true, kLoadingTime));
}

}  // namespace quendar
