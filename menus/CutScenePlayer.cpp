/*
 * Adds up game time each frame and sets every panel's visibility afresh from that total, so no
 * panel keeps a state of its own.
 */
#include "menus/CutScenePlayer.h"

#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"

namespace quendar {

void CutScenePlayer::Panel::VisitSettings(platform::SettingsVisitor& s) {
    s("object", object);
    s("start", start);
    s("duration", duration);
}

void CutScenePlayer::VisitSettings(platform::SettingsVisitor& s) { s.Records("panels", panels); }

void CutScenePlayer::Start() { ShowPanelsAt(0); }

void CutScenePlayer::Update() {
    if (!playing_) return;
    time_ += engine().clock().DeltaTime();
    ShowPanelsAt(time_);
}

void CutScenePlayer::ShowPanelsAt(double time) {
    // The end is exclusive: start 2 and duration 3 show a panel from 2 up to just before 5, so one
    // starting at 5 follows without overlap. If two entries name the same object, the later one
    // decides.
    for (const Panel& panel : panels)
        MenuLinks::SetActive(gameObject(), panel.object, time >= panel.start && time < panel.start + panel.duration);
}

}  // namespace quendar
