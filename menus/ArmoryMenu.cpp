/*
 * Drives the armory screen: choosing an upgrade, paying for it and leaving for the next scene. A
 * press on an upgrade button only stores its key in selectedItem and shows its text; Upgrade then
 * spends on that key and redraws the bars. The barricade follows its own path, because its state
 * lies in the endless mode's preferences and not among the campaign's upgrade levels. Which
 * backgrounds, buttons and units appear, and where MapButton leads, depends on the game mode held
 * in CampaignData.
 */
#include "menus/ArmoryMenu.h"

#include <utility>

#include "battle/BattleRegistry.h"
#include "battle/LoadingScreen.h"
#include "battle/TeamRecords.h"
#include "levels/LevelLoader.h"
#include "menus/ArmoryRoster.h"
#include "menus/EndlessUndeadFlow.h"
#include "menus/MenuLinks.h"
#include "menus/UpgradeBox.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/CampaignUpgrades.h"
#include "progress/EndlessUndeadData.h"
#include "services/Localization.h"
#include "services/RemoteConfig.h"
#include "services/SoundManager.h"
#include "store/ShopRoutes.h"

namespace quendar {

namespace {

using Achievement = AchievementsData::AchievementType;
using U = CampaignUpgrades;

// Each kind's achievement and the keys that must all be at their highest level, in the order they are tested.
const std::pair<Achievement, std::vector<const char*>> kFullyUpgraded[] = {
    {Achievement::FULL_MINER, {U::U_MINER_BAG, U::U_MINER_PICKAXE}},
    {Achievement::FULL_VUZEDIVO, {U::U_VUZEDIVO_ARROW}},
    {Achievement::FULL_RIZUVUREVA, {U::U_RIZUVUREVA_SPEED, U::U_RIZUVUREVA_SWORD}},
    {Achievement::FULL_ZIVIZUVU, {U::U_ZIVIZUVU_SHIELD, U::U_ZIVIZUVU_SPEAR, U::U_ZIVIZUVU_HELMET}},
    {Achievement::FULL_GIANT, {U::U_GIANT_HEALTH}},
    {Achievement::FULL_DUROZOVO, {U::U_DUROZOVO_STUN, U::U_DUROZOVO_SUMMON}},
    {Achievement::FULL_STATUE, {U::U_CASTLE_ARCHER, U::U_STATUE_HEALTH, U::U_STATUE_INCOME}},
};

// Each search starts one past the last hit, just behind the line break put there. In "a<br>b" the
// hit is at 1, the text becomes three characters long and the search goes on from 2.
std::string WithLineBreaks(std::string text) {
    const std::string br = "<br>";
    for (auto at = text.find(br); at != std::string::npos; at = text.find(br, at + 1)) text.replace(at, br.size(), "\n");
    return text;
}

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void ArmoryMenu::UpgradeButton::VisitSettings(platform::SettingsVisitor& s) {
    s("button", button);
    s("upgrade", upgrade);
    s("minLevel", minLevel);
    VisitKind(s, "unit", unit);
}

void ArmoryMenu::VisitSettings(platform::SettingsVisitor& s) {
    s.Records("upgradeButtons", upgradeButtons);
    s("description", description);
    s("title", title);
    s("upgradePoints", upgradePoints);
    s("endlessUndeadBarricadeUpgrade", endlessUndeadBarricadeUpgrade);
    s("standardModeBackground", standardModeBackground);
    s("tournamentModeBackground", tournamentModeBackground);
    s("endlessModeBackground", endlessModeBackground);
    s.Record("previews", previews);
    s("backButton", backButton);
    s("audioSource", audioSource);
    s("youHavePointsLeftToSpend", youHavePointsLeftToSpend);
    s("buttons", buttons);
}

// The order matters: the campaign data is loaded before anything asks for mode or levels, and the
// preview units are made before they are dressed. The last call passes an empty key, so the bars
// are drawn with no upgrade as the one just bought.
void ArmoryMenu::Start() {
    CampaignData::Of(engine()).Load();
    ShowModeBackgrounds();
    BindButtons();
    UpdateButtonStates();
    MenuLinks::SetText(gameObject(), description, "");
    MenuLinks::SetText(gameObject(), title, "");
    army_.MakeUnits(engine(), gameObject());
    army_.Dress(gameObject(), previews);
    ShowUnitsAndButtonsForLevel();
    UpdateUpgradeProgress("");
}

// Closes the reminder about unspent points each time the screen is enabled, so it never opens with
// the reminder still up.
void ArmoryMenu::OnEnable() {
    MenuLinks::SetActive(gameObject(), youHavePointsLeftToSpend, false);
    army_.ShowSash(gameObject(), previews);
}

// The points are written anew each frame, so spending code needs no call to refresh them. The Back
// key goes straight to MapButton and so passes over the reminder that ReadyButton may show.
void ArmoryMenu::Update() {
    MenuLinks::SetText(gameObject(), upgradePoints, std::to_string(CampaignData::Of(engine()).upgradePoints));
    if (engine().input().GetKeyDown(platform::Key::Escape)) MapButton();
}

// The mark holds for one visit; MapButton reads it to decide on the way through the shop, and a
// later visit must not find it still set.
void ArmoryMenu::OnDestroy() { Of(engine()).justCameFromMap = false; }

// Campaign and saga share the standard background, while tournament and endless have their own.
// The back button shows in saga mode alone, the one mode in which BackButton does anything.
void ArmoryMenu::ShowModeBackgrounds() {
    const CampaignData& data = CampaignData::Of(engine());
    MenuLinks::SetActive(gameObject(), backButton, data.IsInSagaMode());
    MenuLinks::SetActive(gameObject(), standardModeBackground, data.IsInCampaignMode() || data.IsInSagaMode());
    MenuLinks::SetActive(gameObject(), tournamentModeBackground, data.IsInTournamentMode());
    MenuLinks::SetActive(gameObject(), endlessModeBackground, data.IsInEndlessUndeadMode());
}

void ArmoryMenu::BindButtons() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"Upgrade", [this] { Upgrade(); }},
                            {"ReadyButton", [this] { ReadyButton(); }},
                            {"MapButton", [this] { MapButton(); }},
                            {"ShopButton", [this] { ShopButton(); }},
                            {"SkinButton", [this] { SkinButton(); }},
                            {"BackButton", [this] { BackButton(); }},
                            {"KeepSpending", [this] { KeepSpending(); }}});
    // The key is copied into the handler, so a press doesn't depend on the entry the loop was
    // looking at.
    for (const UpgradeButton& entry : upgradeButtons)
        MenuLinks::OnClick(gameObject(), entry.button, [this, key = entry.upgrade] { SelectUpgrade(key); });
    if (platform::Button* button = BarricadeButton()) button->onClick.AddListener([this] { SelectUpgrade(kBarricade); });
}

platform::Button* ArmoryMenu::BarricadeButton() {
    platform::GameObject* barricade = MenuLinks::Find(gameObject(), endlessUndeadBarricadeUpgrade);
    return barricade ? barricade->GetComponentInChildren<platform::Button>(true) : nullptr;
}

// The chosen button can't be pressed again while the others can, which also marks the current
// choice. Has to run after each change of selectedItem.
void ArmoryMenu::UpdateButtonStates() {
    if (platform::Button* button = BarricadeButton()) button->interactable = selectedItem != kBarricade;
    for (const UpgradeButton& entry : upgradeButtons) {
        platform::GameObject* object = MenuLinks::Find(gameObject(), entry.button);
        if (auto* button = object ? object->GetComponent<platform::Button>() : nullptr)
            button->interactable = selectedItem != entry.upgrade;
    }
}

// Outside saga mode the level number alone decides what is shown. In saga mode the mission's
// template has its say too; with no mission name there is no lookup and a null template is passed
// on.
ArmoryRoster ArmoryMenu::Roster() {
    CampaignData& data = CampaignData::Of(engine());
    if (!data.IsInSagaMode()) return ArmoryRoster::ForLevel(data.level);
    const std::string& mission = BattleRegistry::Of(engine()).levelPrefabToLoad;
    const platform::json* levelTemplate = mission.empty() ? nullptr : engine().templates().Get(mission);
    if (levelTemplate) platform::Log::Info("Set for loaded saga level: " + mission);
    return ArmoryRoster::ForMission(data.level, ArmoryRoster::LevelComponentOf(levelTemplate));
}

void ArmoryMenu::ShowUnitsAndButtonsForLevel() {
    const ArmoryRoster roster = Roster();
    for (const UpgradeButton& entry : upgradeButtons)
        MenuLinks::SetActive(gameObject(), entry.button, roster.ShowsButton(entry.upgrade, entry.unit, entry.minLevel));
    army_.Show(gameObject(), previews, roster);
}

// Redraws the bars from the stored levels, so it must run after a purchase. The key passed in is
// the entry just upgraded, or empty when nothing was bought.
void ArmoryMenu::UpdateUpgradeProgress(const std::string& selected) {
    // The barricade is either owned or not, so its bar is full or empty. Buying it changes no
    // campaign level, and the other bars can stay as they are.
    if (selected == kBarricade) {
        if (platform::GameObject* barricade = MenuLinks::Find(gameObject(), endlessUndeadBarricadeUpgrade))
            UpgradeBox::SetFill(*barricade,
                                EndlessUndeadData::HasBarricade(platform::Preferences(engine())) ? 1.f : 0.f);
        return;
    }
    CampaignData& data = CampaignData::Of(engine());
    for (const UpgradeButton& entry : upgradeButtons) {
        platform::GameObject* button = MenuLinks::Find(gameObject(), entry.button);
        if (!button) continue;
        const int level = data.GetUpgradeLevel(entry.upgrade);
        const int max = data.GetUpgradeMaxLevel(entry.upgrade);
        // Every finished entry is marked, but the flag is false for the one just selected, which
        // sets a fresh purchase apart from those finished before.
        if (level == max)
            if (auto* box = button->GetComponentInChildren<UpgradeBox>(true)) box->SetUpgraded(entry.upgrade != selected);
        // The campaign gives the sword's first level, so its bar starts empty there.
        const int given = entry.upgrade == CampaignUpgrades::U_RIZUVUREVA_SWORD && level > 0 ? 1 : 0;
        // For a sword with a maximum of 4, level 1 gives 0 of 3, level 2 a third and level 4 a
        // full bar. Other upgrades count from 0, so level 2 of 4 is half. The maximum must lie
        // above the given level, or the divisor is zero.
        UpgradeBox::SetFill(*button, static_cast<float>(level - given) / static_cast<float>(max - given));
    }
}

// Spends nothing. The description is translated first and its break marks are replaced afterwards,
// so translations may carry them as well.
void ArmoryMenu::SelectUpgrade(const std::string& upgrade) {
    platform::Log::Info("Select Upgrade: " + upgrade);
    selectedItem = upgrade;
    CampaignData& data = CampaignData::Of(engine());
    const std::string text = WithLineBreaks(Localization::Localize(engine(), data.GetUpgradeDescription(upgrade)));
    platform::Log::Info(text);
    MenuLinks::SetText(gameObject(), description, text);
    MenuLinks::SetText(gameObject(), title, Localization::Localize(engine(), data.GetUpgradeTitle(upgrade)));
    UpdateButtonStates();
    if (platform::GameObject* sound = MenuLinks::Find(gameObject(), audioSource))
        if (auto* source = sound->GetComponent<platform::AudioSource>()) source->Play();
}

// Without a selection nothing is bought, but the achievements are still checked, so a kind
// completed earlier gets its achievement on any press. The previews are dressed again because a
// level may have changed.
void ArmoryMenu::Upgrade() {
    if (!selectedItem.empty()) {
        if (selectedItem == kBarricade)
            BuyBarricade();
        else
            CampaignData::Of(engine()).Upgrade(selectedItem);
        UpdateUpgradeProgress(selectedItem);
    }
    UnlockFullyUpgradedAchievements();
    army_.Dress(gameObject(), previews);
}

void ArmoryMenu::BuyBarricade() {
    platform::Engine& e = engine();
    platform::PreferenceStore& prefs = platform::Preferences(e);
    // The order of the two tests matters: the second one spends the point as it is asked. An owned
    // barricade ends the test before that, so pressing again costs nothing but the error sound.
    if (EndlessUndeadData::HasBarricade(prefs) || !CampaignData::Of(e).SpendUpgradePoint()) {
        SoundManager::PlaySoundUserInterface(e, "Error", 1);
        return;
    }
    EndlessUndeadData::SetHasBarricade(prefs, true);
    // Added to the gold already saved, unlike the barricade flag, which is simply set. All three
    // changes are written before the one Save.
    EndlessUndeadData::SetGold(prefs, EndlessUndeadData::Gold(prefs) + kBarricadeGold);
    EndlessUndeadData::HealAllUnits(prefs);
    prefs.Save();
    platform::Log::Info("Just upgraded barricade");
    AchievementsData::Of(e).Unlock(Achievement::ENDLESS_UNDEAD_BARRICADE);
    SoundManager::PlaySoundUserInterface(e, "ArmoryUpgrade", 1);
}

// A kind counts only when all of its keys are at their maximum: a full bag with an unfinished
// pickaxe gives no miner achievement. Kinds already complete are unlocked again at each call, so
// repeating Unlock has to be harmless.
void ArmoryMenu::UnlockFullyUpgradedAchievements() {
    for (const auto& [achievement, keys] : kFullyUpgraded) {
        bool full = true;
        for (const char* key : keys) full = full && IsFullyUpgraded(key);
        if (full) AchievementsData::Of(engine()).Unlock(achievement);
    }
}

bool ArmoryMenu::IsFullyUpgraded(const std::string& key) {
    CampaignData& data = CampaignData::Of(engine());
    return data.GetUpgradeLevel(key) == data.GetUpgradeMaxLevel(key);
}

// With points left the player gets the reminder instead of leaving; KeepSpending closes it again.
// At zero there is nothing to remind of and the way on is taken at once.
void ArmoryMenu::ReadyButton() {
    if (CampaignData::Of(engine()).upgradePoints <= 0)
        MapButton();
    else
        MenuLinks::SetActive(gameObject(), youHavePointsLeftToSpend, true);
}

void ArmoryMenu::KeepSpending() { MenuLinks::SetActive(gameObject(), youHavePointsLeftToSpend, false); }

// Picks the next scene by mode. Endless sets its own level before the battle loads, saga and
// tournament go straight to the battle, and the campaign goes to the map, sometimes by way of the
// shop.
void ArmoryMenu::MapButton() {
    platform::Engine& e = engine();
    const CampaignData& data = CampaignData::Of(e);
    platform::Log::Info(std::string("Tournament mode: ") + TrueOrFalse(data.IsInTournamentMode()));
    platform::Log::Info(std::string("Endless mode: ") + TrueOrFalse(data.IsInEndlessUndeadMode()));
    if (data.IsInEndlessUndeadMode()) {
        LevelLoader::SetLevelToLoad(e, EndlessUndeadFlow::kLevel);
        return Load("Game", true);
    }
    // The mission's or round's level was handed over before the armory opened.
    if (data.IsInSagaMode() || data.IsInTournamentMode()) return Load("Game", true);
    const RemoteConfig* config = RemoteConfig::Instance(e);
    // The detour needs the remote setting and is left out when the player has just come from the
    // map. Without a configuration the map opens directly.
    if (!JustCameFromMap() && config && config->isForcingUsersThroughShopInCampaign) {
        // Set before the scene changes, so the shop finds it when it opens.
        ShopRoutes::Of(e).isBackButtonRedirectingToMap = true;
        return Load("Shop");
    }
    Load("Map");
}

void ArmoryMenu::ShopButton() { Load("Shop"); }

void ArmoryMenu::SkinButton() {
    ShopRoutes::Of(engine()).shouldOpenSkinShop = true;
    Load("Shop");
}

void ArmoryMenu::BackButton() {
    if (CampaignData::Of(engine()).IsInSagaMode()) Load("SagaMenu");
}

// Starts the loading as a coroutine and returns at once, so code after a call would still run;
// that is why MapButton returns with each early load.
void ArmoryMenu::Load(const std::string& scene, bool showMinerLoading) {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, showMinerLoading, kLoadingTime));
}

}  // namespace quendar
