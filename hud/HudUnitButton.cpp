/*
 * Refreshes one build button each frame from the friendly team's build queue and active spells,
 * and changes nothing while there is no such team. ShowQueue must run before ShowCancel, which
 * reads the count label's active state as its sign that units are queued. CancelButton leaves the
 * display alone; the label, spinner and cancel button follow the changed queue at the next Update.
 */
#include "hud/HudUnitButton.h"

#include <cmath>
#include <string>

#include "battle/Team.h"
#include "hud/ButtonSparkles.h"
#include "hud/Hud.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"

namespace quendar {

namespace {
// How far the outline reaches past the button when the pulse is at rest.
constexpr float kOutlineRest = 3;
}  // namespace

float HudUnitButton::SpinnerFill(float timeRemaining, float buildTime) {
    // A unit with no build time is done at once: nothing is left to run down.
    return buildTime > 0 ? timeRemaining / buildTime : 0;
}

platform::Button* HudUnitButton::OwnButton() {
    if (!ownButton_) ownButton_ = gameObject().GetComponent<platform::Button>();
    return ownButton_.Get();
}

void HudUnitButton::Update() {
    const Team* team = Hud::FriendlyTeam(engine());
    if (!team) return;
    ShowQueue(*team);
    ShowCancel();
    ShowHaste(*team);
}

// Text and fill are set before the parts are shown, so they appear with current values. numToShow
// remembers the written number to spare rewriting the label each frame; it survives an empty queue
// because the hidden label keeps its text too.
void HudUnitButton::ShowQueue(const Team& team) {
    const int n = team.NumberOfUnitsInBuildQueue(unitType);
    platform::UiText* count = queueCount.Get();
    if (n <= 0) {
        if (count && count->gameObject().activeSelf()) ShowQueueParts(false);
        return;
    }
    if (n != numToShow) {
        numToShow = n;
        if (count) count->text = std::to_string(n);
    }
    if (platform::UiImage* spinner = buildTimer.Get()) {
        // Only the queue's head is in training, so a button whose kind waits behind another shows
        // a full spinner. At the head, 3 seconds left of 12 give a fill of 0.25.
        const bool headIsMine = !team.buildQueue.empty() && team.buildQueue.front().type == unitType;
        const UnitBuildQueue* head = headIsMine ? &team.buildQueue.front() : nullptr;
        spinner->SetFillAmount(head ? SpinnerFill(head->timeRemaining, head->buildTime) : 1);
    }
    if (count && !count->gameObject().activeSelf()) ShowQueueParts(true);
}

void HudUnitButton::ShowQueueParts(bool shown) {
    if (queueCount) queueCount->gameObject().SetActive(shown);
    if (buildTimer) buildTimer->gameObject().SetActive(shown);
}

void HudUnitButton::ShowCancel() {
    platform::Button* cancel = cancelButton.Get();
    if (!cancel) return;
    const bool queued = queueCount && queueCount->gameObject().activeSelf();
    if (cancel->gameObject().activeSelf() != (queued && cancelShown)) cancel->gameObject().SetActive(queued && cancelShown);
}

void HudUnitButton::ShowHaste(const Team& team) {
    const bool haste = team.IsSpellActive(Item::TRAINING_HASTE);
    ButtonSparkles* sparks = whipActivatedParticleSystem.Get();
    platform::UiImage* glow = outline.Get();
    if (!haste) {
        if (sparks) sparks->Stop();
        if (glow) glow->SetEnabled(false);
        outlineDistance = 0;
        return;
    }
    // The sine swings between -pulseDistance and pulseDistance, and reach takes its absolute
    // value, so the outline swells twice per cycle. With the defaults, reach runs from 6 at rest
    // to 10 at the peaks, 2 * (3 + 2).
    outlineDistance = pulseDistance * std::sin(static_cast<float>(engine().clock().Time()) * pulseRate);
    if (glow) {
        glow->SetEnabled(true);
        // The reach either way of the rest outline: the pulse swings both ways.
        const float reach = 2 * (kOutlineRest + std::fabs(outlineDistance));
        if (auto* rect = glow->gameObject().GetComponent<platform::RectTransform>()) rect->sizeDelta = {reach, reach};
    }
    if (sparks) {
        sparks->gameObject().SetActive(true);
        sparks->Play();
    }
}

void HudUnitButton::CancelButton() {
    if (Team* team = Hud::FriendlyTeam(engine())) team->DeQueueUnit(unitType);
    SoundManager::PlaySoundUserInterface(engine(), "UnitBuild-Cancel", 1);
}

}  // namespace quendar
