/*
 * Builds the achievements list once, when the scene starts, and then only waits for the way back.
 * Start binds the button, loads the stored achievements and has AddCard make one card for each
 * index, which fills the card first and then places it in the grid.
 */
#include "menus/AchievementsMenu.h"

#include <algorithm>

#include "battle/LoadingScreen.h"
#include "menus/AchievementCard.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "progress/AchievementsData.h"
#include "services/Localization.h"

namespace quendar {

namespace {
constexpr double kLoadingTime = 0.25;
}  // namespace

void AchievementsMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("content", content);
    s("cardTemplate", cardTemplate);
    s("columns", columns);
    s("gap", gap);
    s("buttons", buttons);
}

void AchievementsMenu::Start() {
    MenuLinks::BindButtons(gameObject(), buttons, {{"MainMenuButton", [this] { MainMenuButton(); }}});
    // Loaded before the first card, since AddCard asks which achievements are unlocked.
    AchievementsData::Of(engine()).Load();
    platform::GameObject* list = MenuLinks::Find(gameObject(), content);
    if (!list) return;
    for (int i = 0; i < AchievementsData::kCount; ++i) AddCard(*list, i);
}

void AchievementsMenu::AddCard(platform::GameObject& list, int index) {
    platform::GameObject* made = engine().Instantiate(cardTemplate, &list);
    auto* card = made ? made->GetComponent<AchievementCard>() : nullptr;
    // A template that can't be made or lacks the card component costs only its own place: it is
    // logged, a half-made object is destroyed and the loop goes on.
    if (!card) {
        platform::Log::Error("Achievements: the template \"" + cardTemplate + "\" is no achievement card");
        if (made) engine().Destroy(made);
        return;
    }
    const AchievementsData::Achievement& row = AchievementsData::Table()[static_cast<std::size_t>(index)];
    made->SetName(row.name);
    // The cards show the translated terms; the pop-up keeps the table's own texts.
    card->Show(Localization::Localize(engine(), row.name + "_TITLE"),
               Localization::Localize(engine(), row.name + "_DESCRIPTION"),
               AchievementsData::Of(engine()).IsUnlocked(row.type));
    // Cards run left to right, then down; the content grows to hold every row.
    made->transform().SetLocalScale({1, 1});
    auto* rect = made->GetComponent<platform::RectTransform>();
    auto* listRect = list.GetComponent<platform::RectTransform>();
    if (!rect || !listRect) return;
    // At least one column, so a setting of 0 can't cause a division by zero. With 2 columns, index
    // 5 goes to column 1 and row 2; at a card height of 100 and a gap of 16, its y is 232 and the
    // content is at least 332 high.
    const int perRow = std::max(1, columns);
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {static_cast<float>(index % perRow) * (rect->sizeDelta.x + gap),
                              static_cast<float>(index / perRow) * (rect->sizeDelta.y + gap)};
    listRect->sizeDelta.y = std::max(listRect->sizeDelta.y, rect->anchoredPosition.y + rect->sizeDelta.y);
}

void AchievementsMenu::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) MainMenuButton();
}

void AchievementsMenu::MainMenuButton() {
    StartCoroutine(LoadingScreen::LoadScene(engine(), "MainMenu", false, kLoadingTime));
}

}  // namespace quendar
