/*
 * Runs the avatar picker on top of TournamentData. Two values are in play: the saved avatar, and
 * avatarToSelect, the one being looked at, which may be locked. A click on an entry always changes
 * the second but saves only an unlocked avatar; UpdateAvatars then redraws the list, large profile
 * and texts from both. Entry object names serve as the avatar keys, so renaming an entry in the
 * scene breaks its lookup.
 */
#include "menus/AvatarSelectMenu.h"

#include <algorithm>
#include <cctype>

#include "menus/MenuLinks.h"
#include "menus/ProfileDisplayPicture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "progress/TournamentData.h"
#include "services/Localization.h"

namespace quendar {

namespace {
// The size test keeps std::equal from reading past the end of b. The casts matter because
// std::tolower is undefined for negative char values other than EOF.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Shows or hides the entry's part where the entry has it.
void ShowPart(platform::GameObject& entry, const char* part, bool shown) {
    if (platform::GameObject* object = platform::ObjectPath::Find(entry, part)) object->SetActive(shown);
}
}  // namespace

void AvatarSelectMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("entries", entries);
    s("largeProfiles", largeProfiles);
    s("profileTitle", profileTitle);
    s("profileDescription", profileDescription);
    s("requiredCrownsText", requiredCrownsText);
    s("okButton", okButton);
    s("displayPicture", displayPicture);
}

// The listeners are added here and not in OnEnable, where each showing would add another one. The
// name is captured by value, so the handler does not depend on the loop's local string.
void AvatarSelectMenu::Start() {
    if (platform::GameObject* list = MenuLinks::Find(gameObject(), entries))
        for (platform::GameObject* entry : list->children()) {
            const std::string name = entry->name();
            if (auto* button = entry->GetComponent<platform::Button>())
                button->onClick.AddListener([this, name] { SelectAvatar(name); });
        }
    MenuLinks::OnClick(gameObject(), okButton, [this] { LockInAvatar(); });
}

void AvatarSelectMenu::OnEnable() {
    TournamentData& tournament = TournamentData::Of(engine());
    // Loading comes before the avatar is read, and avatarToSelect is set before UpdateAvatars
    // draws from it. A locked avatar left on view earlier is therefore replaced by the saved one.
    tournament.Load();
    avatarToSelect = tournament.avatar;
    UpdateAvatars();
    SetOkInteractable(tournament.IsAvatarUnlocked(avatarToSelect));
}

void AvatarSelectMenu::UpdateAvatars() {
    const TournamentData& tournament = TournamentData::Of(engine());
    if (platform::GameObject* list = MenuLinks::Find(gameObject(), entries))
        for (platform::GameObject* entry : list->children()) {
            const bool unlocked = tournament.IsAvatarUnlocked(entry->name());
            // The mark follows the saved avatar, while the large profile below follows
            // avatarToSelect. Looking at a locked avatar thus changes the large picture but leaves
            // the mark where it was.
            ShowPart(*entry, "Selected", entry->name() == tournament.avatar);
            ShowPart(*entry, "Unlocked", unlocked);
            ShowPart(*entry, "Locked", !unlocked);
            ShowPart(*entry, "Padlock", !unlocked);
        }
    if (platform::GameObject* profiles = MenuLinks::Find(gameObject(), largeProfiles))
        for (platform::GameObject* profile : profiles->children()) profile->SetActive(SameIgnoringCase(profile->name(), avatarToSelect));
    // For a key without data the title, description and crown count keep their previous contents.
    if (const TournamentData::AvatarData* avatar = tournament.GetAvatarData(avatarToSelect)) {
        MenuLinks::SetText(gameObject(), profileTitle, Localization::Localize(engine(), avatar->name));
        MenuLinks::SetText(gameObject(), profileDescription, Localization::Localize(engine(), avatar->description));
        MenuLinks::SetText(gameObject(), requiredCrownsText,
                           std::to_string(tournament.TotalCrowns()) + "/" + std::to_string(avatar->crownsRequired));
        // The count shows only while crowns are short: 12 of 30 reads "12/30", and at 30 it is
        // hidden because 30 < 30 is false.
        MenuLinks::SetActive(gameObject(), requiredCrownsText, tournament.TotalCrowns() < avatar->crownsRequired);
    }
    if (platform::GameObject* picture = MenuLinks::Find(gameObject(), displayPicture))
        if (auto* display = picture->GetComponent<ProfileDisplayPicture>()) display->UpdateProfile();
}

void AvatarSelectMenu::SelectAvatar(const std::string& avatar) {
    avatarToSelect = avatar;
    TournamentData& tournament = TournamentData::Of(engine());
    const bool unlocked = tournament.IsAvatarUnlocked(avatar);
    // Saved before UpdateAvatars runs, since that reads the saved avatar to place the mark.
    if (unlocked) tournament.SetAvatar(avatar);
    UpdateAvatars();
    SetOkInteractable(unlocked);
}

void AvatarSelectMenu::LockInAvatar() {
    TournamentData& tournament = TournamentData::Of(engine());
    // Tests the lock again instead of relying on the button's state. For an avatar already saved
    // by SelectAvatar, the call below sets the same value once more.
    if (!tournament.IsAvatarUnlocked(avatarToSelect)) return;
    tournament.SetAvatar(avatarToSelect);
    UpdateAvatars();
}

void AvatarSelectMenu::SetOkInteractable(bool interactable) {
    if (platform::GameObject* ok = MenuLinks::Find(gameObject(), okButton))
        if (auto* button = ok->GetComponent<platform::Button>()) button->interactable = interactable;
}

}  // namespace quendar
