/*
 * Adds gold gifts to a tournament battle, read with its settings and given when due after each
 * base frame.
 */
#include "levels/SuperDeathMatchLevel.h"

#include "platform/core/Settings.h"

namespace quendar {

void SuperDeathMatchLevel::VisitSettings(platform::SettingsVisitor& s) {
    TournamentLevel::VisitSettings(s);
    s.Records("goldGifts", goldGifts);
}

void SuperDeathMatchLevel::UpdateFrame() {
    TournamentLevel::UpdateFrame();
    GoldGift::GiveDue(*this, goldGifts);
}

}  // namespace quendar
