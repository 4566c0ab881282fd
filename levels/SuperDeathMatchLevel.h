#pragma once
// A tournament battle in which both sides get timed gold.
#include <vector>

#include "levels/GoldGift.h"
#include "levels/TournamentLevel.h"

namespace quendar {

class SuperDeathMatchLevel : public TournamentLevel {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void UpdateFrame() override;

    std::vector<GoldGift> goldGifts;
};

}  // namespace quendar
