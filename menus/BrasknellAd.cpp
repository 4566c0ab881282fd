/*
 * Decides once, at Start, whether the banner's whole object stays on, and ties its click to the
 * link.
 */
#include "menus/BrasknellAd.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "progress/CampaignData.h"
#include "services/ExternalLinks.h"

namespace quendar {

void BrasknellAd::VisitSettings(platform::SettingsVisitor& s) {
    s("link", link);
    s("banner", banner);
}

void BrasknellAd::Start() {
    // Level 4 shows it, level 5 does not.
    const bool even = CampaignData::Of(engine()).level % 2 == 0;
    gameObject().SetActive(even);
    if (even) MenuLinks::OnClick(gameObject(), banner, [this] { Open(); });
}

void BrasknellAd::Open() { ExternalLinks::Of(engine()).Open(link); }

}  // namespace quendar
