/*
 * Keeps the pop-up switched off by hiding its object on every Update, and sends both of its
 * buttons to ANDROID_LINK through WebLink.
 */
#include "menus/PopupAd.h"

#include "menus/MenuLinks.h"
#include "menus/WebLink.h"

namespace quendar {

void PopupAd::VisitSettings(platform::SettingsVisitor& s) {
    s("talvoreenAd", talvoreenAd);
    s("ANDROID_LINK", ANDROID_LINK);
    s("IOS_LINK", IOS_LINK);
}

void PopupAd::Update() { MenuLinks::SetActive(gameObject(), talvoreenAd, false); }

void PopupAd::TalvoreenAdButton() { WebLink::Open(engine(), ANDROID_LINK); }

void PopupAd::TalvoreenAdButtonFullScreen() { WebLink::Open(engine(), ANDROID_LINK); }

}  // namespace quendar
