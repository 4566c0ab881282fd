#pragma once
// One campaign save slot's card on the campaign menu: empty (a new campaign),
// in progress (continue) or finished, as the slot's stored record says, each
// time it shows; a bar the state does not fill shows empty. Its slot is its
// place among its parent's children. Pressing it continues the slot on the
// campaign map or, when empty, opens the difficulty page for it; deleting asks
// for a confirmation first.
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class SaveSlot : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;
    void OnEnable() override;

    // Continues the slot's campaign on the map; an empty slot opens the difficulty page for it.
    void OnButtonPress();
    // Asks to confirm the deletion.
    void DeleteSaveSlot();
    // Deletes the slot's campaign and shows the card empty.
    void ConfirmDeletion();
    void CancelDeletion();
    // Reads the slot's record and shows the card as it says.
    void Show();

    int saveIndex = 0;
    bool isActiveSaveSlot = false;

    // Settings: objects (see MenuLinks).
    std::string deleteButton = "Delete";
    std::string confirmDeletion = "ConfirmDeletion";
    std::string currentProgressText = "Progress";
    std::string campaignedFinishedText = "Finished";
    std::string titleText = "Title";
    std::string completionText = "Completion";
    std::string bonusText = "BonusCompletion";
    std::string newCampaignPanel = "NewCampaign";
    std::string levelPreviews = "Previews";
    std::string bar = "Bar";
    std::string bonusBar = "BonusBar";
    // Button object -> operation (OnButtonPress, DeleteSaveSlot, ConfirmDeletion, CancelDeletion).
    std::map<std::string, std::string> buttons;

private:
    void Reset();
    void ShowPreview(int index);
    void SetFill(const std::string& path, float fraction);
    void ShowFinished(int level, const std::string& progress);
    void ShowInProgress(int level, const std::string& progress);
    void ShowEmpty();
    bool started_ = false;
};

}  // namespace quendar
