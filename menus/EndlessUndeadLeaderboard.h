#pragma once
// A panel with the day's top public scores of the NORMAL nights-survived board
// (EndlessUndeadLeaderboards)
// and the players' pictures. It shows only for a signed-in player, once the
// scores, the profiles and every picture have arrived; a failed read leaves
// it hidden (logged).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "services/GamesService.h"

namespace quendar {

class EndlessUndeadLeaderboard : public platform::Component {
public:
    using Profiles = std::vector<std::shared_ptr<const GamesService::Profile>>;
    static constexpr double kPictureWait = 0.1;  // seconds of real time between looks

    void VisitSettings(platform::SettingsVisitor& settings) override;
    void Start() override;

    // The first profile with the id; nullptr when none has it.
    static const GamesService::Profile* FindUser(const Profiles& profiles, const std::string& id);

    // Settings.
    std::string panel = "Panel";  // holds the LeaderboardCard rows (see MenuLinks)
    int rows = 5;

private:
    void ScoresArrived(std::optional<std::vector<GamesService::Score>> scores);
    void ProfilesArrived(std::vector<GamesService::Score> scores, std::optional<Profiles> profiles);
    // Waits until every profile has its picture, then fills the cards.
    platform::Routine ShowWhenPicturesArrive(std::vector<GamesService::Score> scores, Profiles profiles);
    void Fill(const std::vector<GamesService::Score>& scores, const Profiles& profiles);
    std::vector<class LeaderboardCard*> Cards();
};

}  // namespace quendar
