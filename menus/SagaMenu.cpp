/*
 * Lays out the missions map from the mission data: a card for each level along a winding path,
 * whose look, crown and tap action depend on how far off its release is. Setup is the hub, run by
 * Start and again by the debug keys; it refills activeCards and unlockCrownCard, which scrolling,
 * the pop-in and the delayed crown calls then read. The view moves either by a jump, repeated in
 * the next Update, or by a pull towards the current missions while isAutoScrolling is set.
 */
#include "menus/SagaMenu.h"

#include <algorithm>
#include <cmath>

#include "battle/LoadingScreen.h"
#include "menus/MainMenu.h"
#include "menus/MenuController.h"
#include "menus/MenuLinks.h"
#include "menus/MissionCard.h"
#include "menus/MissionDates.h"
#include "menus/MissionsLandscape.h"
#include "menus/MissionsMapPlace.h"
#include "menus/MissionsScroll.h"
#include "menus/MissionsStartPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiAnimator.h"
#include "services/DevMode.h"
#include "services/Localization.h"
#include "services/Logging.h"
#include "services/SoundManager.h"

namespace quendar {

using namespace std::chrono;
using platform::GameObject;
using platform::Vec3;

namespace {

constexpr double kLoadingTime = 0.25;
constexpr int kWeekDays = 7;

void PlayTapSound(MissionCard* card) {
    if (!card) return;
    if (auto* sound = card->gameObject().GetComponent<platform::AudioSource>()) sound->Play();
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values. The
    // text is changed byte by byte, so in the default C locale only ASCII letters change and
    // accented UTF-8 letters stay as they are.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Setup schedules both methods by these names through Invoke, so the strings here and there have
// to match.
SagaMenu::SagaMenu() {
    RegisterMethod("DelayedShowUnlockCrown", [this] { DelayedShowUnlockCrown(); });
    RegisterMethod("PlayUnlockCrownSoundDelayed", [this] { PlayUnlockCrownSoundDelayed(); });
}

void SagaMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("missionList", missionList);
    s("cardTemplate", cardTemplate);
    s("missionStartPanel", missionStartPanel);
    s("missionsScroll", missionsScroll);
    s("background", background);
    s("autoScrollToMissionButton", autoScrollToMissionButton);
    s("autoScrollToMissionButtonUp", autoScrollToMissionButtonUp);
    s("currentWeekPanel", currentWeekPanel);
    s("currentWeekText", currentWeekText);
    s("futureWeekPanel", futureWeekPanel);
    s("futureWeekText", futureWeekText);
    s("futureWeekTextDate", futureWeekTextDate);
    s("mapWidth", mapWidth);
    s("firstMissionZ", firstMissionZ);
    s("missionSpacing", missionSpacing);
    s("pathSwing", pathSwing);
    s("showInitalDelay", showInitalDelay);
    s("timeToShowOver", timeToShowOver);
    s("curveToShowOver", curveToShowOver);
    s("buttons", buttons);
}

MissionsScroll* SagaMenu::Scroll() {
    // The scroller is held weakly and looked up again if it has gone. An empty missionsScroll
    // means it sits on this same object.
    if (!scroll_.Get()) {
        GameObject* object = missionsScroll.empty() ? &gameObject() : MenuLinks::Find(gameObject(), missionsScroll);
        if (object) scroll_ = object->GetComponent<MissionsScroll>();
    }
    return scroll_.Get();
}

MissionsLandscape* SagaMenu::Landscape() {
    GameObject* object = MenuLinks::Find(gameObject(), background);
    return object ? object->GetComponent<MissionsLandscape>() : nullptr;
}

MissionsStartPanel* SagaMenu::StartPanel() {
    GameObject* object = MenuLinks::Find(gameObject(), missionStartPanel);
    return object ? object->GetComponent<MissionsStartPanel>() : nullptr;
}

void SagaMenu::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"BackButton", [this] { BackButton(); }},
                            {"ShopButton", [this] { ShopButton(); }},
                            {"InitiateAutoScrollToCurrentMission", [this] { InitiateAutoScrollToCurrentMission(); }}});
    startDayOffsetDebug = 0;
    MenuLinks::SetActive(gameObject(), futureWeekPanel, false);
    // Setup asks the scroller for positions, so it is measured first.
    if (MissionsScroll* scroll = Scroll()) scroll->Measure();
    Setup();
}

local_seconds SagaMenu::GetNow() const {
    // The offset is subtracted, so a negative one moves the date forward: -7 makes it one week
    // later.
    const local_seconds now = MissionsController::Of(engine()).GetOfficialDateNow() - days{startDayOffsetDebug};
    // The date is capped at dateDesignedTo, so missions released after it stay in the future
    // however late it really is. Setup has to read that date before anything calls this.
    return std::min(now, dateDesignedTo);
}

// The point depends on k and the settings alone, so cards, week panels and the landscape's path
// agree without sharing a list. Mission 0 lies at firstMissionZ with x = pathSwing * sin(0.4),
// about 0.39 of the swing; mission 1 is one missionSpacing further, at about 0.99 of it.
Vec3 SagaMenu::PathPoint(std::size_t k) const {
    const float swing = pathSwing * std::sin(static_cast<float>(k) * 1.3f + 0.4f);
    return {std::clamp(swing, -mapWidth, mapWidth), 0, firstMissionZ + missionSpacing * static_cast<float>(k)};
}

void SagaMenu::CollectCards() {
    GameObject* list = MenuLinks::Find(gameObject(), missionList);
    if (!list) return;
    const std::size_t wanted = MissionsController::Of(engine()).GetMissionsData().levels.size();
    // Cards from an earlier Setup are reused and just the missing ones are made, so running Setup
    // again does not double them.
    while (cards_.size() < wanted) {
        GameObject* object = engine().Instantiate(cardTemplate, list);
        auto* card = object ? object->GetComponent<MissionCard>() : nullptr;
        // Leaving here also ends the loop, which would otherwise never finish, as cards_ does not
        // grow without a MissionCard.
        if (!card) {
            platform::Log::Error("missions map: the card template \"" + cardTemplate + "\" has no MissionCard");
            return;
        }
        // Names count from 1, so the first card is "Mission1"; map decorations tied to missions
        // look their cards up by such names.
        object->SetName("Mission" + std::to_string(cards_.size() + 1));
        cards_.push_back(card);
    }
}

void SagaMenu::Setup() {
    MissionsController& missions = MissionsController::Of(engine());
    const MissionsData& data = missions.GetMissionsData();
    // Both dates are set before any card, because SetupCard measures its span through GetNow,
    // which reads dateDesignedTo.
    startDate = data.GetStartDate();
    dateDesignedTo = data.GetDateDesignedTo();
    CollectCards();
    // SetupCard appends to the one and sets the other only for a matching card, so results of an
    // earlier Setup have to be cleared.
    activeCards.clear();
    unlockCrownCard = nullptr;
    MenuLinks::SetActive(gameObject(), currentWeekPanel, false);
    std::vector<Vec3> path;
    for (std::size_t k = 0; k < cards_.size(); ++k) {
        path.push_back(PathPoint(k));
        if (k < data.levels.size()) SetupCard(k, *cards_[k]);
    }
    if (MissionsLandscape* landscape = Landscape()) landscape->pathPoints = path;
    // Without a crown to reveal, the map opens on the current missions and pops its cards in.
    // Otherwise SetupCard has already jumped to the crowned card and turned auto scrolling off,
    // and doing this too would move the view away from it.
    if (missions.LevelLastCompletedWithAnUnlockedCrown() < 0 || !unlockCrownCard) {
        isAutoScrolling = true;
        JumpTo(GetScrollPositionForCurrentDay());
        EnteredMenuPopinAnimationSetup(cards_);
    }
    ReverseAllCardsToFixSortingOrder();
    // Both calls are scheduled after each Setup and do nothing when unlockCrownCard is null.
    Invoke("DelayedShowUnlockCrown", kCrownRevealDelay);
    Invoke("PlayUnlockCrownSoundDelayed", kCrownSoundDelay);
}

void SagaMenu::SetupCard(std::size_t k, MissionCard& card) {
    MissionsController& missions = MissionsController::Of(engine());
    const MissionLevelDataCache& level = missions.GetMissionsData().levels[k];
    card.unlockDate = missions.GetMissionsData().ReleaseOf(k);
    // The span is in fractional days: 0.5 is twelve hours ahead, and -2 means released two days
    // ago.
    const double span = duration<double, days::period>(card.unlockDate - GetNow()).count();
    card.levelToLoad = level.levelName;
    level.LevelNumber(card.lvl);  // the template has refused missions without a number
    card.sagaLevelData = level;
    if (MissionsMapPlace* place = card.Place()) {
        place->world = PathPoint(k);
        place->PlaceNow();
    }
    card.gameObject().SetActive(true);
    const std::string number = std::to_string(k + 1);
    card.SetAllTexts(number);
    MenuLinks::SetActive(card.gameObject(), card.futureWeekPanel, false);

    const bool justCrowned = card.lvl == missions.LevelLastCompletedWithAnUnlockedCrown();
    if (justCrowned) {
        isAutoScrolling = false;
        if (MissionsScroll* scroll = Scroll()) JumpTo(scroll->GetNormalizedPositionForZ(PathPoint(k).z));
    }
    const auto completion = missions.GetMissionCompletion(card.lvl);
    // A crown just earned is held back here, so that DelayedShowUnlockCrown can reveal it with its
    // animation.
    card.ShowCrown(completion.HasBeenCompleted && !justCrowned, completion.HighestDifficultyCompletedAt);
    if (justCrowned) unlockCrownCard = &card;

    const MissionCard::Look look = MissionCard::LookFor(span);
    card.ShowLook(look);
    MenuLinks::SetText(card.gameObject(), card.date, MissionDates::CardText(card.unlockDate, span));
    // A playable card loses the date text written just above.
    if (look.playable) {
        MenuLinks::SetText(card.gameObject(), card.date, "");
        // Missions come in weekly pairs, 0 and 1, then 2 and 3, so the even one places the panel
        // for both. Later cards overwrite earlier ones: with missions 0 to 3 playable, the panel
        // ends beside 2 and 3.
        if (k % 2 == 0) SetupCurrentWeekpanel(k, k + 1);
        activeCards.push_back(&card);
    } else if (look.lock) {
        MenuLinks::SetText(card.gameObject(), card.levelTitle, "");
    }
    SetupTapAction(k, card, span);
}

void SagaMenu::SetupTapAction(std::size_t k, MissionCard& card, double span) {
    auto* button = card.gameObject().GetComponent<platform::Button>();
    if (!button) return;
    button->interactable = true;
    // Setup can run again on the same card, and without this a tap would run the older actions as
    // well.
    button->onClick.RemoveAllListeners();
    MissionCard* tapped = &card;
    // The span is captured as it was at the last Setup; it is not measured again on a tap.
    button->onClick.AddListener([this, k, tapped, span] {
        MissionsController& missions = MissionsController::Of(engine());
        // In developer mode a future mission opens like a released one.
        if (span > 0 && !DevMode::IsInDevMode(engine())) {
            PlayTapSound(tapped);
            // For k = 5 the week index is 2, so the panel goes beside missions 4 and 5 and reads
            // as week 3.
            const std::size_t week = k / 2;
            SetupFutureWeekPanel(2 * week, 2 * week + 1, static_cast<int>(week) + 1, tapped->unlockDate);
            tapped->ShowFutureWeekPanel();
            return;
        }
        SelectLevel(tapped->sagaLevelData, MissionDates::LongDate(tapped->unlockDate),
                    missions.GetMissionCompletion(tapped->lvl), tapped);
    });
}

void SagaMenu::SelectLevel(const MissionLevelDataCache& level, const std::string& date,
                           const MissionsController::MissionLevelCompletionStatus& completion, MissionCard* card) {
    MissionsStartPanel* panel = StartPanel();
    if (!panel) return;
    const bool showDate = DevMode::IsInDevMode(engine()) || Logging::Of(engine()).inEditor;
    panel->Fill(level, date, completion, showDate);
    // A panel with a MenuController is shown through it; one without is simply activated.
    if (auto* menu = panel->gameObject().GetComponent<MenuController>()) menu->Show();
    else panel->gameObject().SetActive(true);
    PlayTapSound(card);
}

void SagaMenu::BackButton() {
    // The flag is set before the load starts, so it is in place when the main menu scene comes up.
    MainMenu::Of(engine()).startWithPlayMenuOpen = true;
    StartCoroutine(LoadingScreen::LoadScene(engine(), "MainMenu", false, kLoadingTime));
}

void SagaMenu::ShopButton() { StartCoroutine(LoadingScreen::LoadScene(engine(), "Shop", false, kLoadingTime)); }

float SagaMenu::MeanDepth(const std::vector<MissionCard*>& cards) const {
    float sum = 0;
    for (MissionCard* card : cards)
        if (MissionsMapPlace* place = card->Place()) sum += place->world.z;
    return cards.empty() ? 0 : sum / static_cast<float>(cards.size());
}

float SagaMenu::GetScrollPositionForCurrentDay() const {
    // Being const, this reads the cached scroller and does not look it up, so Scroll has to have
    // run before; until then, or with no current missions, the position is 0.
    if (activeCards.empty() || !scroll_.Get()) return 0;
    return scroll_.Get()->GetNormalizedPositionForZ(MeanDepth(activeCards));
}

// Linear interpolation between points, which have to be in rising order of x. With (0, 0), (0.5,
// 0.8) and (1, 1), x = 0.25 gives 0.4. Outside the points the nearest end's y holds, and without
// points the result is x itself.
float SagaMenu::Curve(const std::vector<platform::Vec2>& points, float x) {
    if (points.empty()) return x;
    if (x <= points.front().x) return points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const platform::Vec2 a = points[i - 1], b = points[i];
        if (x > b.x) continue;
        const float run = b.x - a.x;
        // Two points at the same x have no run to divide by, so the later one's y is taken.
        return run > 0 ? platform::Lerp(a.y, b.y, (x - a.x) / run) : b.y;
    }
    return points.back().y;
}

void SagaMenu::EnteredMenuPopinAnimationSetup(const std::vector<MissionCard*>& cards) {
    if (activeCards.empty()) return;  // no current missions to pop in around
    const float mean = MeanDepth(activeCards);
    std::vector<MissionCard*> near;
    for (MissionCard* card : cards) {
        MissionsMapPlace* place = card->Place();
        // Cards outside this stretch around the current missions are left as they are, without a
        // pop-in.
        if (place && place->world.z > mean - kPopInBehind && place->world.z < mean + kPopInAhead) near.push_back(card);
    }
    for (std::size_t c = 0; c < near.size(); ++c) {
        MenuLinks::SetActive(near[c]->gameObject(), near[c]->panel, false);
        // Four cards get x = 0, 0.25, 0.5 and 0.75, so the last one starts before the full
        // timeToShowOver unless the curve says otherwise.
        const float x = static_cast<float>(c) / static_cast<float>(near.size());
        near[c]->Show(showInitalDelay + timeToShowOver * Curve(curveToShowOver, x));
    }
}

void SagaMenu::PlaceBeside(GameObject& panel, std::size_t a, std::size_t b) {
    const Vec3 pa = PathPoint(a), pb = PathPoint(b);
    const Vec3 d = pa - pb;
    // A vector across the line between the two missions, stretched in x, whose length grows with
    // their distance. For missions at x, z = (2, 10) and (4, 20) it is (14, -2); the middle (3,
    // 15) lies right of centre, so it is flipped, and the panel lands at (7.2, 14.4), on the outer
    // side of the path, before the clamp to mapWidth.
    Vec3 side{-d.z * 1.4f, 0, d.x};
    const Vec3 middle = (pa + pb) * 0.5f;
    if (middle.x > 0) side = side * -1;
    Vec3 place = middle - side * 0.3f;
    place.x = std::clamp(place.x, -mapWidth, mapWidth);
    if (auto* at = panel.GetComponent<MissionsMapPlace>()) {
        at->world = place;
        at->PlaceNow();
    }
}

void SagaMenu::SetupCurrentWeekpanel(std::size_t a, std::size_t b) {
    GameObject* panel = MenuLinks::Find(gameObject(), currentWeekPanel);
    if (!panel) return;
    panel->SetActive(true);
    MenuLinks::SetText(gameObject(), currentWeekText, Localization::Localize(engine(), "This Week!"));
    PlaceBeside(*panel, a, b);
}

void SagaMenu::SetupFutureWeekPanel(std::size_t a, std::size_t b, int weekNumber, local_seconds date) {
    GameObject* panel = MenuLinks::Find(gameObject(), futureWeekPanel);
    if (!panel) return;
    // Switching off and on makes an open panel go through being enabled again, so a second tap
    // presents it afresh.
    panel->SetActive(false);
    panel->SetActive(true);
    MenuLinks::SetText(gameObject(), futureWeekText, Upper(Localization::Localize(engine(), "Week") + " " + std::to_string(weekNumber)));
    MenuLinks::SetText(gameObject(), futureWeekTextDate, MissionDates::MonthDay(date));
    PlaceBeside(*panel, a, b);
}

void SagaMenu::ReverseAllCardsToFixSortingOrder() {
    // Far cards first, so that nearer ones are drawn over them.
    GameObject* list = MenuLinks::Find(gameObject(), missionList);
    if (!list) return;
    // Each card put back goes to the end of the list, so walking backwards leaves the first
    // mission last. cards_ itself keeps its order, which the indices elsewhere depend on.
    for (auto card = cards_.rbegin(); card != cards_.rend(); ++card) {
        (*card)->gameObject().SetParent(nullptr, false);
        (*card)->gameObject().SetParent(list, false);
    }
}

void SagaMenu::DelayedShowUnlockCrown() {
    if (!unlockCrownCard) return;
    if (GameObject* crown = unlockCrownCard->Part(unlockCrownCard->crownImage)) {
        crown->SetActive(true);
        if (auto* animator = crown->GetComponent<platform::UiAnimator>()) animator->SetTrigger(MissionCard::kUnlockTrigger);
    }
    // Once this is recorded the crown no longer counts as newly earned. unlockCrownCard stays set,
    // so the separate sound call still finds it.
    MissionsController::Of(engine()).SetHasShownUnlockCrownAnimation();
}

void SagaMenu::PlayUnlockCrownSoundDelayed() {
    if (unlockCrownCard) SoundManager::PlaySoundUserInterface(engine(), kUnlockCrownSound, 1);
}

void SagaMenu::HandleDebugKeys() {
    if (!DevMode::IsInDevMode(engine()) && !Logging::Of(engine()).inEditor) return;
    const platform::Input& input = engine().input();
    const bool reset = input.GetKeyDown(platform::Key::R), nextWeek = input.GetKeyDown(platform::Key::N);
    if (reset) MissionsController::Of(engine()).ResetCrowns();
    // GetNow subtracts the offset, so lowering it by seven days takes the map a week ahead.
    if (nextWeek) startDayOffsetDebug -= kWeekDays;
    if (reset || nextWeek) Setup();
}

void SagaMenu::JumpTo(float position) {
    if (MissionsScroll* scroll = Scroll()) scroll->ScrollToNormalizedPosition(position, true);
    // The position is also kept, so that the next UpdateAutoScroll applies it once more.
    pendingJump_ = position;
}

void SagaMenu::UpdateAutoScroll() {
    MissionsScroll* scroll = Scroll();
    // The repeat happens once and is then dropped; kept longer, it would hold the view against the
    // player's scrolling.
    if (pendingJump_ && scroll) scroll->ScrollToNormalizedPosition(*pendingJump_, true);
    pendingJump_.reset();
    GameObject* view = scroll ? MenuLinks::Find(gameObject(), scroll->scrollRect) : nullptr;
    auto* scrollView = view ? view->GetComponent<platform::ScrollView>() : nullptr;
    // The drag is handled before isAutoScrolling is read, so a change OnScrollDrag makes to it
    // counts in this same frame.
    if (scrollView && scrollView->IsDragging()) OnScrollDrag();
    if (isAutoScrolling && scroll) scroll->ScrollToNormalizedPosition(GetScrollPositionForCurrentDay(), false);
    // A positive gap means the current missions lie at a higher scroll position, which offers the
    // up button; a negative one offers the other. Without a scroll view the gap is 0 and both stay
    // hidden.
    const float gap = scrollView ? GetScrollPositionForCurrentDay() - scrollView->VerticalNormalizedPosition() : 0;
    MenuLinks::SetActive(gameObject(), autoScrollToMissionButtonUp, !isAutoScrolling && gap > kAutoScrollButtonGap);
    MenuLinks::SetActive(gameObject(), autoScrollToMissionButton, !isAutoScrolling && gap < -kAutoScrollButtonGap);
}

void SagaMenu::Update() {
    // Keys come first, because a Setup they trigger may leave a pending jump that UpdateAutoScroll
    // then applies in the same frame.
    HandleDebugKeys();
    UpdateAutoScroll();
    if (MissionsLandscape* landscape = Landscape()) {
        landscape->topWorldCoordinate = landscape->maxZ;
        landscape->bottomWorldCoordinate = landscape->minZ;
    }
}

}  // namespace quendar
