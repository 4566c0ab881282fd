/*
 * Schedules the removal of its own object by name through Invoke, so the constructor registers
 * DestroySelf before Start can ask for it.
 */
#include "menus/Preloader.h"

#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

Preloader::Preloader() {
    RegisterMethod("DestroySelf", [this] { engine().Destroy(&gameObject()); });
}

void Preloader::VisitSettings(platform::SettingsVisitor& s) { s("stuffToSetInactive", stuffToSetInactive); }

void Preloader::Start() {
    for (platform::GameObject* object : MenuLinks::FindAll(gameObject(), stuffToSetInactive)) object->SetActive(false);
    Invoke("DestroySelf", kLifetime);
}

}  // namespace quendar
