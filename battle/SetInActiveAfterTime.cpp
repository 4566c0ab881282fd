/*
 * Runs the delay as a coroutine started from OnEnable, so enabling returns at once and the object
 * is deactivated when the wait ends.
 */
#include "battle/SetInActiveAfterTime.h"

#include "platform/core/GameObject.h"

namespace quendar {

void SetInActiveAfterTime::VisitSettings(platform::SettingsVisitor& s) { s("secondsToWait", secondsToWait); }

void SetInActiveAfterTime::OnEnable() { StartCoroutine(DeactivateAfterWait()); }

platform::Routine SetInActiveAfterTime::DeactivateAfterWait() {
    co_await platform::WaitForSeconds{secondsToWait};
    gameObject().SetActive(false);
}

}  // namespace quendar
