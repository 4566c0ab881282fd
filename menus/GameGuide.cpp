/*
 * Shows the guide's pages one at a time and leaves for other scenes. Start ties each page button
 * to the page object it found, and PickPanel swaps the pages by hiding whatever carries the tag
 * before showing one.
 */
#include "menus/GameGuide.h"

#include "battle/LoadingScreen.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace quendar {

namespace {
constexpr double kLoadingTime = 0.25;
}  // namespace

void GameGuide::VisitSettings(platform::SettingsVisitor& s) {
    s("defaultPanel", defaultPanel);
    s("buttons", buttons);
    s("pageButtons", pageButtons);
}

void GameGuide::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"BackButton", [this] { BackButton(); }}, {"OpenCredits", [this] { OpenCredits(); }}});
    // Pages are looked up while every one is still shown: a hidden object is not found by name.
    for (const auto& [button, page] : pageButtons)
        if (platform::GameObject* panel = MenuLinks::Find(gameObject(), page))
            MenuLinks::OnClick(gameObject(), button, [this, panel] { PickPanel(panel); });
    // This must come last in Start, since it hides the other pages. A default page that is not
    // found gives null, which leaves no page showing.
    PickPanel(MenuLinks::Find(gameObject(), defaultPanel));
}

void GameGuide::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) BackButton();
}

void GameGuide::PickPanel(platform::GameObject* panel) {
    for (platform::GameObject* page : engine().FindAllWithTag(kPanelTag)) page->SetActive(false);
    if (panel) panel->SetActive(true);
}

void GameGuide::BackButton() { Leave("MainMenu"); }

void GameGuide::OpenCredits() { Leave("Credits"); }

void GameGuide::Leave(const std::string& scene) {
    // Both ways out pass here, so they share the same loading time.
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, false, kLoadingTime));
}

}  // namespace quendar
