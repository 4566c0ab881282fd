/*
 * Turns a slot's stored record into one of three card looks and carries out the card's buttons.
 * Show works out the slot number, reads the record, clears the card with Reset and hands over to
 * the empty, finished or in-progress look. That look also sets isActiveSaveSlot, which later
 * decides what OnButtonPress does. Start binds the buttons and shows the card first; later enables
 * and a confirmed deletion run Show again, so the card follows the campaign data rather than a
 * copy of its own.
 */
#include "menus/SaveSlot.h"

#include <algorithm>
#include <cmath>

#include "battle/GameController.h"
#include "menus/CampaignMenu.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "services/Localization.h"

namespace quendar {

namespace {

// The label may sit on the object itself or below it, so a path can name a whole panel, as
// ShowEmpty does with newCampaignPanel. A missing object or label is passed over silently.
void SetText(platform::GameObject& from, const std::string& path, const std::string& text) {
    platform::GameObject* object = MenuLinks::Find(from, path);
    if (auto* label = object ? object->GetComponentInChildren<platform::UiText>(true) : nullptr) label->text = text;
}

// Rounds to the nearest whole percent: 0.456 gives "46%", and 0.996 already reads "100%".
std::string Percent(float fraction) { return std::to_string(static_cast<int>(std::lround(fraction * 100))) + "%"; }

// Counts every sibling, not just save slots: the third child gets 2. Adding or reordering objects
// under the parent therefore changes which stored slot a card stands for. An object without a
// parent gets 0.
int PlaceAmongSiblings(const platform::GameObject& object) {
    if (!object.parent()) return 0;
    const auto& siblings = object.parent()->children();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), &object) - siblings.begin());
}

}  // namespace

void SaveSlot::VisitSettings(platform::SettingsVisitor& s) {
    s("deleteButton", deleteButton);
    s("confirmDeletion", confirmDeletion);
    s("currentProgressText", currentProgressText);
    s("campaignedFinishedText", campaignedFinishedText);
    s("titleText", titleText);
    s("completionText", completionText);
    s("bonusText", bonusText);
    s("newCampaignPanel", newCampaignPanel);
    s("levelPreviews", levelPreviews);
    s("bar", bar);
    s("bonusBar", bonusBar);
    s("buttons", buttons);
}

void SaveSlot::Start() {
    MenuLinks::BindButtons(gameObject(), buttons,
                           {{"OnButtonPress", [this] { OnButtonPress(); }},
                            {"DeleteSaveSlot", [this] { DeleteSaveSlot(); }},
                            {"ConfirmDeletion", [this] { ConfirmDeletion(); }},
                            {"CancelDeletion", [this] { CancelDeletion(); }}});
    // Set before the first Show, so that from here on OnEnable refreshes the card by itself.
    started_ = true;
    Show();
}

// Before the first Start the card's links may not all be built; Start shows it then.
void SaveSlot::OnEnable() {
    if (started_) Show();
}

void SaveSlot::Show() {
    // Worked out afresh on each showing; the reads below and the later button presses all use this
    // number.
    saveIndex = PlaceAmongSiblings(gameObject());
    CampaignData& campaign = CampaignData::Of(engine());
    const int level = campaign.GetSaveSlotProgress(saveIndex);
    const int seconds = static_cast<int>(campaign.GetSaveSlotTime(saveIndex));
    const std::string progress = CampaignData::DifficultyToString(campaign.GetSaveSlotDifficulty(saveIndex)) + " (" +
                                 GameController::FormatTime(seconds) + ")";
    // Has to run before the looks below, because they mostly switch on what they need and rely on
    // the rest being cleared.
    Reset();
    // A negative level marks an empty slot and is tested first, so the finished flag is consulted
    // only for a slot with a record. Level 0 counts as a started campaign.
    if (level < 0) return ShowEmpty();
    if (campaign.GetSaveSlotIsFinished(saveIndex)) return ShowFinished(level, progress);
    ShowInProgress(level, progress);
}

// Brings back the title and hides or blanks what only some looks use. The delete button and the
// progress text are left alone, since each look sets both itself.
void SaveSlot::Reset() {
    platform::GameObject& card = gameObject();
    MenuLinks::SetActive(card, confirmDeletion, false);
    // ShowPreview only ever switches one picture on, so the previous one must be hidden here or
    // two would show together.
    if (platform::GameObject* previews = MenuLinks::Find(card, levelPreviews))
        for (platform::GameObject* preview : previews->children()) preview->SetActive(false);
    MenuLinks::SetActive(card, campaignedFinishedText, false);
    MenuLinks::SetActive(card, titleText, true);
    MenuLinks::SetActive(card, newCampaignPanel, false);
    // Each state fills only its own bar: the other stays empty, not at an image's full default or a redraw's old value.
    SetFill(bar, 0);
    SetText(card, completionText, "");
    SetFill(bonusBar, 0);
    SetText(card, bonusText, "");
}

// A level beyond the pictures (a record from a longer campaign, or a level
// below 1) shows none rather than reaching past the list.
void SaveSlot::ShowPreview(int index) {
    platform::GameObject* previews = MenuLinks::Find(gameObject(), levelPreviews);
    if (!previews) return;
    if (index < 0 || index >= static_cast<int>(previews->children().size())) {
        platform::Log::Warning("save slot " + std::to_string(saveIndex) + ": no level preview " +
                               std::to_string(index) + " (there are " + std::to_string(previews->children().size()) +
                               ")");
        return;
    }
    previews->children()[static_cast<std::size_t>(index)]->SetActive(true);
}

void SaveSlot::SetFill(const std::string& path, float fraction) {
    platform::GameObject* object = MenuLinks::Find(gameObject(), path);
    if (auto* image = object ? object->GetComponent<platform::UiImage>() : nullptr) image->SetFillAmount(fraction);
}

void SaveSlot::ShowFinished(int level, const std::string& progress) {
    platform::GameObject& card = gameObject();
    SetText(card, currentProgressText, progress);
    SetText(card, campaignedFinishedText, Localization::Localize(engine(), "Campaign Finished"));
    // The finished text takes the title's place; Reset swaps them back before the next look.
    MenuLinks::SetActive(card, campaignedFinishedText, true);
    MenuLinks::SetActive(card, titleText, false);
    // A finished slot shows its bonus completion on the bonus bar, while the campaign bar stays at
    // the zero Reset gave it.
    const float bonus = CampaignData::Of(engine()).CompletionPercentageBonus(saveIndex);
    SetFill(bonusBar, bonus);
    SetText(card, bonusText, Percent(bonus));
    // Levels count from 1 and pictures from 0: level 3 shows picture 2, while level 0 asks for -1
    // and gets only the warning.
    ShowPreview(level - 1);
    MenuLinks::SetActive(card, deleteButton, true);
    isActiveSaveSlot = true;
}

void SaveSlot::ShowEmpty() {
    platform::GameObject& card = gameObject();
    // Reset has just switched the title on, so the empty look must hide it again to leave room for
    // the new campaign panel.
    MenuLinks::SetActive(card, titleText, false);
    MenuLinks::SetActive(card, newCampaignPanel, true);
    SetText(card, newCampaignPanel, Localization::Localize(engine(), "New Campaign"));
    MenuLinks::SetActive(card, deleteButton, false);
    SetText(card, currentProgressText, "");
    isActiveSaveSlot = false;
}

void SaveSlot::ShowInProgress(int level, const std::string& progress) {
    platform::GameObject& card = gameObject();
    isActiveSaveSlot = true;
    MenuLinks::SetActive(card, deleteButton, true);
    SetText(card, titleText, Localization::Localize(engine(), "Continue Campaign"));
    const float completion = CampaignData::Of(engine()).CompletionPercentageCampaign(saveIndex);
    SetText(card, completionText, Percent(completion));
    SetFill(bar, completion);
    SetText(card, currentProgressText, progress);
    ShowPreview(level - 1);
}

void SaveSlot::OnButtonPress() {
    CampaignData& campaign = CampaignData::Of(engine());
    // The slot is chosen before either branch, so that both loading and starting a new campaign
    // apply to this card's slot.
    campaign.SetSaveSlot(saveIndex);
    if (isActiveSaveSlot) {
        // The chosen slot's campaign is loaded before the change to the map scene is requested.
        campaign.Load();
        return MenuScenes::Load(*this, "Map");
    }
    if (CampaignMenu* menu = CampaignMenu::Instance(engine())) menu->StartNewCampaignButton();
}

// Deletes nothing yet: it swaps the delete button for the confirmation, and CancelDeletion swaps
// them back.
void SaveSlot::DeleteSaveSlot() {
    MenuLinks::SetActive(gameObject(), confirmDeletion, true);
    MenuLinks::SetActive(gameObject(), deleteButton, false);
}

void SaveSlot::CancelDeletion() {
    MenuLinks::SetActive(gameObject(), confirmDeletion, false);
    MenuLinks::SetActive(gameObject(), deleteButton, true);
}

void SaveSlot::ConfirmDeletion() {
    CampaignData::Of(engine()).DeleteSaveSlot(saveIndex);
    // Runs after the deletion so that it reads the changed record; its Reset also closes the
    // confirmation.
    Show();
}

}  // namespace quendar
