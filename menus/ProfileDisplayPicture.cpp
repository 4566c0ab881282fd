/*
 * Loads the tournament record whenever the object is enabled, then paints the portrait from it, so
 * the picture follows the stored avatar. UpdateProfile called alone repaints from the record as it
 * stands.
 */
#include "menus/ProfileDisplayPicture.h"

#include "menus/TournamentPortraits.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "progress/TournamentData.h"

namespace quendar {

void ProfileDisplayPicture::OnEnable() {
    TournamentData::Of(engine()).Load();
    UpdateProfile();
}

void ProfileDisplayPicture::UpdateProfile() {
    const TournamentData& tournament = TournamentData::Of(engine());
    auto* profile = gameObject().GetComponent<platform::UiImage>();
    if (profile && tournament.GetAvatarData(tournament.avatar))
        TournamentPortraits::PaintProfile(engine(), tournament.avatar, *profile);
}

}  // namespace quendar
