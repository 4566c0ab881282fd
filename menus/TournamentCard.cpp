#include "menus/TournamentCard.h"

#include "menus/MenuLinks.h"
#include "menus/TournamentPortraits.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiImage.h"

namespace quendar {

void TournamentCard::VisitSettings(platform::SettingsVisitor& s) {
    s("profileImage", profileImage);
    s("star", star);
    s("nameText", nameText);
}

platform::UiImage* TournamentCard::Portrait() {
    platform::GameObject* object = MenuLinks::Find(gameObject(), profileImage);
    return object ? object->GetComponent<platform::UiImage>() : nullptr;
}

void TournamentCard::Clear() {
    MenuLinks::SetText(gameObject(), nameText, "");
    if (platform::UiImage* portrait = Portrait()) portrait->SetEnabled(false);
}

void TournamentCard::Show(const std::string& name, const std::string& pictureName, bool isPlayer) {
    MenuLinks::SetText(gameObject(), nameText, name);
    platform::UiImage* portrait = Portrait();
    if (!portrait || !TournamentPortraits::PaintProfile(engine(), pictureName, *portrait)) return;
    portrait->SetEnabled(true);
    platform::Transform& place = portrait->transform();
    const platform::Vec3 at = place.localPosition();
    place.SetLocalPosition({at.x, isPlayer ? kPlayerPortraitHeight : 0.f, at.z});
    const float scale = isPlayer ? kPlayerPortraitScale : 1.f;
    place.SetLocalScale({scale, scale});
}

void TournamentCard::ShowStar(bool shown) { MenuLinks::SetActive(gameObject(), star, shown); }

void TournamentCard::Trigger(const std::string& trigger) {
    if (auto* animator = gameObject().GetComponent<platform::UiAnimator>()) animator->SetTrigger(trigger);
}

}  // namespace quendar
