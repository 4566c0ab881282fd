#pragma once
// The armory: where upgrade points go on the army's permanent upgrades before
// a battle. One button per upgrade with its progress bar, the selected
// upgrade's title and description, the points left, the army dressed in what
// it has bought, the achievements of a fully upgraded kind, and in Endless
// Undead the one-off barricade for the next night. Ready leaves by mode: the
// battle of a mission, a tournament round or an Endless Undead night; in the
// campaign the map, or the shop first after a won battle when the remote
// configuration sends players through it.
#include <map>
#include <string>
#include <vector>

#include "menus/ArmoryPreviews.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "store/UnitType.h"

namespace platform {
class Button;
}

namespace quendar {

class ArmoryRoster;

class ArmoryMenu : public platform::Component {
public:
    // One upgrade button of the screen.
    struct UpgradeButton {
        std::string button;  // the button's object (see MenuLinks); under it an UpgradeBox and its level bars
        std::string upgrade;  // the upgrade key
        int minLevel = 0;     // shows while the slot's level is above this
        UnitType unit = UnitType::MINER;

        void VisitSettings(platform::SettingsVisitor& settings);
    };
    // What outlives the screen: whether the campaign map opened it (cleared when the armory goes).
    struct State final : platform::EngineSystem {
        explicit State(platform::Engine&) {}
        bool justCameFromMap = false;
    };
    static State& Of(platform::Engine& engine) { return engine.GetOrCreateSystem<State>(); }

    static constexpr const char* kBarricade = "endless_barricade";
    static constexpr int kBarricadeGold = 500;
    static constexpr double kLoadingTime = 0.25;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Selects an upgrade: its title and description show and its button is no longer pressable.
    void SelectUpgrade(const std::string& upgrade);
    // Buys a level of the selected upgrade (the barricade once a night), then re-tests the achievements and dresses the army.
    void Upgrade();
    // Leaves with no points left; otherwise shows the reminder.
    void ReadyButton();
    // Hides the reminder of the points left (its stay button).
    void KeepSpending();
    // Leaves for the next scene by mode.
    void MapButton();
    // To the shop.
    void ShopButton();
    // To the shop's skins.
    void SkinButton();
    // Back to the missions menu, in the missions mode only.
    void BackButton();

    bool JustCameFromMap() { return Of(engine()).justCameFromMap; }
    // Whether the key is at its highest level.
    bool IsFullyUpgraded(const std::string& key);

    // Settings: objects by path (see MenuLinks).
    std::vector<UpgradeButton> upgradeButtons;
    std::string description = "Canvas/Description";
    std::string title = "Canvas/Title";
    std::string upgradePoints = "Canvas/PointsCounter/UpgradePoints";
    std::string endlessUndeadBarricadeUpgrade = "Canvas/EndlessUndeadBarricadeUpgrade";
    std::string standardModeBackground = "StandardBackground";
    std::string tournamentModeBackground = "TournamentBackground";
    std::string endlessModeBackground = "EndlessBackground";
    ArmoryPreviews::Figures previews;
    std::string backButton = "Canvas/BackButton";
    std::string audioSource = "SelectSound";  // an object with an AudioSource: the selection sound
    std::string youHavePointsLeftToSpend = "Canvas/PointsLeft";
    // Button object -> operation (Upgrade, ReadyButton, MapButton, ShopButton, SkinButton,
    // BackButton, KeepSpending).
    std::map<std::string, std::string> buttons;

    // The selected upgrade key; empty until one is selected.
    std::string selectedItem;

private:
    void ShowModeBackgrounds();
    void BindButtons();
    platform::Button* BarricadeButton();
    void UpdateButtonStates();
    void ShowUnitsAndButtonsForLevel();
    ArmoryRoster Roster();
    void UpdateUpgradeProgress(const std::string& selected);
    void BuyBarricade();
    void UnlockFullyUpgradedAchievements();
    void Load(const std::string& scene, bool showMinerLoading = false);

    ArmoryPreviews army_;
};

}  // namespace quendar
