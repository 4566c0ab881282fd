/*
 * Keeps the map's gem and upgrade point counters current and leaves for other scenes. ShowCounters
 * reads both amounts afresh at Start and on every fixed step, so no other code has to report a
 * change. The exits, whether taken by button or by Escape, end in Load, which starts the loading
 * screen's coroutine.
 */
#include "menus/MapMenu.h"

#include "battle/LoadingScreen.h"
#include "menus/ArmoryMenu.h"
#include "menus/MenuLinks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "store/GemController.h"
#include "store/ShopLoader.h"

namespace quendar {

namespace {
constexpr double kLoadingTime = 0.25;

}  // namespace

void MapMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("gemsText", gemsText);
    s("upgradePointsText", upgradePointsText);
    s("gemsToSpendNotification", gemsToSpendNotification);
    s("upgradePointsToSpendNotification", upgradePointsToSpendNotification);
    s("buttons", buttons);
}

void MapMenu::Start() {
    ShopLoader::Of(engine()).Load();
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"LoadArmory", [this] { LoadArmory(); }},
                            {"LoadShop", [this] { LoadShop(); }},
                            {"Back", [this] { Back(); }}});
    ShowCounters();
}

void MapMenu::FixedUpdate() { ShowCounters(); }

// The badges have different thresholds: 19 gems show none and 20 do, while a single upgrade point
// is enough.
void MapMenu::ShowCounters() {
    const int gems = GemController::Of(engine()).Gems();
    const int points = CampaignData::Of(engine()).upgradePoints;
    MenuLinks::SetText(gameObject(), gemsText, std::to_string(gems));
    MenuLinks::SetText(gameObject(), upgradePointsText, std::to_string(points));
    MenuLinks::SetActive(gameObject(), gemsToSpendNotification, gems >= kGemsWorthSpending);
    MenuLinks::SetActive(gameObject(), upgradePointsToSpendNotification, points > 0);
}

void MapMenu::Update() {
    if (engine().input().GetKeyDown(platform::Key::Escape)) Back();
}

// The flag goes into the engine's ArmoryMenu state before the load starts, so it is there when the
// armory opens.
void MapMenu::LoadArmory() {
    ArmoryMenu::Of(engine()).justCameFromMap = true;
    Load("Armory");
}

void MapMenu::LoadShop() { Load("Shop"); }

void MapMenu::Back() { Load("MainMenu"); }

void MapMenu::Load(const std::string& scene) {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, false, kLoadingTime));
}

}  // namespace quendar
