/*
 * Applies a mission's state to the child objects of its card. LookFor turns a span in days into
 * panel flags, which ShowLook writes to the panels; panels and crown are looked up by path through
 * Part on each call, and a missing one is skipped. Show delays the pop by invoking a method
 * registered by name, while FixedUpdate switches the canvas by the card's depth in the scroll.
 */
#include "menus/MissionCard.h"

#include "menus/MissionsMapPlace.h"
#include "menus/MissionsScroll.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"

namespace quendar {

// Show invokes the method by this string, so the two names must stay the same.
MissionCard::MissionCard() { RegisterMethod("ShowDelayed", [this] { ShowDelayed(); }); }

void MissionCard::VisitSettings(platform::SettingsVisitor& s) {
    s("levelTitle", levelTitle);
    s("date", date);
    s("futureWeekText", futureWeekText);
    s("panel", panel);
    s("lockPanel", lockPanel);
    s("previousLockPanel", previousLockPanel);
    s("playablePanel", playablePanel);
    s("thisWeekPanel", thisWeekPanel);
    s("futureWeekPanel", futureWeekPanel);
    s("crownImage", crownImage);
    s("normalCrown", normalCrown);
    s("hardCrown", hardCrown);
    s("insaneCrown", insaneCrown);
}

MissionCard::Look MissionCard::LookFor(double span) {
    Look look;
    // Both bounds are strict: a span of -3 is playable and this week's, -7 is playable only, -14
    // falls to the older look, and 0 is still locked.
    if (span > -14 && span < 0) {
        look.playable = true;
        look.thisWeek = span > -7;
    } else if (span <= -14) {
        look.previousLock = true;
    } else {
        look.lock = true;
    }
    return look;
}

platform::GameObject* MissionCard::Part(const std::string& path) {
    // Searches from the card only, so equal paths on other cards cannot be mixed up.
    return path.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), path);
}

MissionsMapPlace* MissionCard::Place() { return gameObject().GetComponent<MissionsMapPlace>(); }

platform::Canvas* MissionCard::CardCanvas() { return gameObject().GetComponent<platform::Canvas>(); }

void MissionCard::FixedUpdate() {
    MissionsMapPlace* place = Place();
    platform::Canvas* canvas = CardCanvas();
    // Without a place, canvas or scroll the canvas keeps the state it had.
    if (!place || !canvas || !place->Scroll()) return;
    const float ratio = place->Scroll()->GetRatioOfWorldZUpScreen(place->world.z);
    // Only the canvas is switched, not the object, so this update goes on running and can switch
    // it on again.
    canvas->SetEnabled(ratio > -kCullMargin && ratio < 1 + kCullMargin);
}

void MissionCard::Show(float delay) { Invoke("ShowDelayed", delay); }

void MissionCard::ShowDelayed() {
    if (platform::GameObject* body = Part(panel)) body->SetActive(true);
    // Plays even when the panel is not found.
    SoundManager::PlaySoundUserInterface(engine(), kPopSound, 1);
}

void MissionCard::ShowFutureWeekPanel() {
    platform::GameObject* marker = Part(futureWeekPanel);
    if (!marker) return;
    marker->SetActive(false);
    marker->SetActive(true);
}

void MissionCard::ShowCrown(bool completed, CampaignData::DIFFICULTY highest) {
    platform::GameObject* crown = Part(crownImage);
    if (!crown) return;
    crown->SetActive(completed);
    auto* image = crown->GetComponent<platform::UiImage>();
    if (!image) return;
    using D = CampaignData::DIFFICULTY;
    // The colour is set on a hidden crown too; a difficulty other than INSANE or HARD gets
    // normalCrown.
    image->color = highest == D::INSANE ? insaneCrown : highest == D::HARD ? hardCrown : normalCrown;
}

void MissionCard::ShowLook(const Look& look) {
    // All four flags are written, the false ones too, so a card can change from one look to
    // another.
    const std::pair<const std::string*, bool> parts[] = {{&playablePanel, look.playable},
                                                         {&thisWeekPanel, look.thisWeek},
                                                         {&previousLockPanel, look.previousLock},
                                                         {&lockPanel, look.lock}};
    for (const auto& [path, shown] : parts)
        if (platform::GameObject* part = Part(*path)) part->SetActive(shown);
}

// All labels get the same string, so one that needs its own text must be written after this call.
void MissionCard::SetAllTexts(const std::string& text) {
    std::vector<platform::UiText*> texts;
    gameObject().GetComponentsInChildren<platform::UiText>(texts, true);
    for (platform::UiText* t : texts) t->text = text;
}

}  // namespace quendar
