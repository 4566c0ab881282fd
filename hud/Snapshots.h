#pragma once
// A developer's view of a running battle: in developer mode only, it posts the
// state of both sides and of the level as JSON to the developer endpoint's
// "/storeSnapshot", first just after the battle starts, then every 30 s of game
// time (so it pauses with the game) and on each stance change of the player's
// army. The endpoint is a setting of the battle scene's "DeveloperSnapshots"
// template with none built in; an address that is not https:// is refused
// with a log line, so a battle's state never goes out in the clear.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Json.h"

namespace quendar {

class Combatant;
class Team;

class Snapshots : public platform::Component {
public:
    static constexpr double kFirstDelay = 0.05;
    static constexpr double kPeriod = 30;
    static constexpr const char* kPath = "/storeSnapshot";

    Snapshots();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Posts the record of the battle now; nothing while a side is missing or no https:// endpoint is set.
    void CreateSnapshot();
    // The record: {"friendly": team, "enemy": team, "level": level}.
    nlohmann::ordered_json SerializeSnapshot(const Team& friendly, const Team& enemy);
    // {"units": [...], "population", "gold", "stance"}.
    static nlohmann::ordered_json SerializeTeam(const Team& team);
    // {"x", "y", "health", "type"}.
    static nlohmann::ordered_json SerializeUnit(const Combatant& unit);
    // {"levelType", "time"}: the loaded level's kind and the seconds since the battle scene loaded.
    nlohmann::ordered_json SerializeLevel();
    // Whether the endpoint may be posted to: an https:// address (others are logged once and refused).
    bool HasSecureEndpoint();

    std::string endpoint;  // scheme and host of the developer endpoint, "https://host[:port]"; empty: none

private:
    void OnStanceChanged() { CreateSnapshot(); }

    Team* subscribedTeam_ = nullptr;  // the army whose stance changes are heard
    int stanceHandle_ = 0;
    bool endpointRefusalLogged_ = false;
};

}  // namespace quendar
