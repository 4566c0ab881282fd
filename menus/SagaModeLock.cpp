/*
 * Reads the lock once in Start, then on each Update switches the listed objects to match, so a
 * later lock change shows only after another Start.
 */
#include "menus/SagaModeLock.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "progress/MissionsController.h"

namespace quendar {

void SagaModeLock::VisitSettings(platform::SettingsVisitor& s) { s("stuffToShowWhenLocked", stuffToShowWhenLocked); }

void SagaModeLock::Start() { locked_ = MissionsController::IsLocked(engine()); }

void SagaModeLock::Update() {
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), stuffToShowWhenLocked))
        object->SetActive(locked_);
}

}  // namespace quendar
