/*
 * Fills one card of the skin page with values the page has already worked out. Show takes the
 * skin, its sprite name, the worn and owned flags and the press action, and asks the store nothing
 * itself. The glow is set apart from Show, since selecting another skin changes it without
 * refilling the cards.
 */
#include "menus/SkinCard.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"

namespace quendar {

namespace {

void SetText(platform::GameObject& from, const std::string& path, const std::string& text) {
    platform::GameObject* object = platform::ObjectPath::Find(from, path);
    if (auto* label = object ? object->GetComponent<platform::UiText>() : nullptr) label->text = text;
}

void SetActive(platform::GameObject& from, const std::string& path, bool active) {
    if (platform::GameObject* object = platform::ObjectPath::Find(from, path)) object->SetActive(active);
}

}  // namespace

void SkinCard::VisitSettings(platform::SettingsVisitor& s) {
    s("skinImage", skinImage);
    s("glow", glow);
    s("checkBox", checkBox);
    s("costDisplay", costDisplay);
    s("gemCost", gemCost);
    s("title", title);
}

void SkinCard::Show(const Skin& skin, const std::string& sprite, bool equipped, bool owned,
                    std::function<void()> onSelect) {
    // The page hides its cards before refilling them, so being shown is what turns a card back on.
    gameObject().SetActive(true);
    skin_ = skin;
    sprite_ = sprite;
    SetActive(gameObject(), skinImage, !sprite.empty());
    SetActive(gameObject(), checkBox, equipped);
    SetActive(gameObject(), costDisplay, !owned);
    // The price text is written for an owned skin too; only its container is hidden.
    SetText(gameObject(), gemCost, std::to_string(skin.cost));
    SetText(gameObject(), title, Localization::Localize(engine(), skin.title));
    if (auto* button = gameObject().GetComponent<platform::Button>()) {
        // Cards are reused from unit to unit, so the action for the earlier skin has to go before
        // the new one is added.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(onSelect));
    }
}

void SkinCard::SetGlow(bool on) { SetActive(gameObject(), glow, on); }

}  // namespace quendar
