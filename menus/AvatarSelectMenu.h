#pragma once
// The avatar picker: one entry per avatar (a child of `entries` named after
// it, with its "Selected", "Unlocked", "Locked" and "Padlock" parts where it
// has them), the large picture, title, description and the crowns still
// needed of the avatar looked at, and the OK button that picks an unlocked one.
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class AvatarSelectMenu : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Start() override;
    // Reads the store and looks at the avatar in use.
    void OnEnable() override;

    // Looks at the avatar, and picks it when it is unlocked.
    void SelectAvatar(const std::string& avatar);
    // Picks the avatar looked at when it is unlocked.
    void LockInAvatar();
    // Every entry, the large picture and the texts, after the store.
    void UpdateAvatars();

    std::string avatarToSelect;
    // Settings: objects (see MenuLinks).
    std::string entries = "Avatars";
    std::string largeProfiles = "LargeProfiles";  // children named after the avatars
    std::string profileTitle = "ProfileTitle";
    std::string profileDescription = "ProfileDescription";
    std::string requiredCrownsText = "RequiredCrowns";
    std::string okButton = "OkButton";
    std::string displayPicture = "DisplayPicture";  // holds the ProfileDisplayPicture

private:
    void SetOkInteractable(bool interactable);
};

}  // namespace quendar
