/*
 * Decides at the start whether a map decoration is unlocked, by reading mission records through
 * the cards it names, then plays its pop-up and hide states when the base class's per-frame rule
 * calls Popup and Popdown. Start settles the animation choice and the lock before it runs that
 * rule once, so a decoration already in range shows without waiting for the next frame.
 */
#include "menus/PopInWithDistanceToCamera.h"

#include "menus/MenuLinks.h"
#include "menus/MissionCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiAnimator.h"
#include "progress/MissionsController.h"

namespace quendar {

PopInWithDistanceToCamera::PopInWithDistanceToCamera() { RegisterMethod("DelayedUnlock", [this] { DelayedUnlock(); }); }

void PopInWithDistanceToCamera::VisitSettings(platform::SettingsVisitor& s) {
    s("animator", animator);
    s("animations", animations);
    s("popupAnimation", popupAnimation);
    s("hideAnimation", hideAnimation);
    s("onlyIfTheseMissionsHaveBeenCompleted", onlyIfTheseMissionsHaveBeenCompleted);
}

platform::UiAnimator* PopInWithDistanceToCamera::OwnAnimator() {
    platform::GameObject* object = animator.empty() ? &gameObject() : MenuLinks::Find(gameObject(), animator);
    return object ? object->GetComponent<platform::UiAnimator>() : nullptr;
}

void PopInWithDistanceToCamera::ReadMissions(bool& allWon, bool& oneJustCrowned) {
    const MissionsController& missions = MissionsController::Of(engine());
    allWon = true;
    oneJustCrowned = false;
    // An empty list leaves allWon true, so a decoration tied to no mission is unlocked. Objects
    // without a card are passed over and do not hold it back.
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), onlyIfTheseMissionsHaveBeenCompleted)) {
        const MissionCard* card = object->GetComponent<MissionCard>();
        if (!card) continue;
        // The record keeps missions by the number of their name, as the card's lvl.
        if (!missions.GetMissionCompletion(card->lvl).HasBeenCompleted) allWon = false;
        if (card->lvl == missions.LevelLastCompletedWithAnUnlockedCrown()) oneJustCrowned = true;
    }
}

void PopInWithDistanceToCamera::Start() {
    // The upper bound is exclusive, as the index pick from animations below also relies on, so
    // this is 0 or 1.
    const int random = engine().random().Range(0, 2);
    if (platform::UiAnimator* own = OwnAnimator()) own->SetBool(kRandomParameter, random == 1);
    if (popupAnimation.empty() && !animations.empty())
        popupAnimation = animations[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(animations.size())))];
    bool allWon = true, oneJustCrowned = false;
    ReadMissions(allWon, oneJustCrowned);
    isUnlocked = allWon;
    // With a fresh crown the lock goes back on, and the frame rule keeps the decoration down until
    // DelayedUnlock clears it.
    if (allWon && oneJustCrowned) {
        isUnlocked = false;
        platform::Log::Info("Show unlock of this popin with a delay");
        Invoke("DelayedUnlock", kUnlockDelay);
    }
    // isPoppedUp starts false, so UpdateFrame would not hide a locked decoration by itself; this
    // call does.
    Popdown();
    UpdateFrame();
}

void PopInWithDistanceToCamera::Popup() {
    ToggleRenderersAndAnimators(true);
    // Toggling the renderers leaves animators alone, so the animator is enabled here before it is
    // asked to play.
    if (platform::UiAnimator* own = OwnAnimator()) {
        own->SetEnabled(true);
        own->Play(popupAnimation);
    }
}

void PopInWithDistanceToCamera::Popdown() {
    if (platform::UiAnimator* own = OwnAnimator()) own->Play(hideAnimation);
    ToggleRenderersAndAnimators(false);
}

}  // namespace quendar
