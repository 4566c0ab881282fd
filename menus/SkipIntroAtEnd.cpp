#include "menus/SkipIntroAtEnd.h"

#include "menus/Intro.h"
#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"

namespace quendar {

void SkipIntroAtEnd::VisitSettings(platform::SettingsVisitor& s) {
    s("intro", intro);
    s("introLength", introLength);
}

void SkipIntroAtEnd::OnEnable() { StartCoroutine(SkipAtEnd()); }

platform::Routine SkipIntroAtEnd::SkipAtEnd() {
    co_await platform::WaitForSeconds{introLength};
    Skip();
}

void SkipIntroAtEnd::Skip() {
    platform::GameObject* object = MenuLinks::Find(gameObject(), intro);
    if (Intro* target = object ? object->GetComponent<Intro>() : nullptr) target->Skip();
}

}  // namespace quendar
