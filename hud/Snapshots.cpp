/*
 * Turns the running battle into a JSON record and posts it from a coroutine. A repeating timer and
 * the friendly team's stance event both lead to CreateSnapshot, which checks the sides and the
 * endpoint anew on each call. Awake removes the object where no snapshots are wanted, and
 * OnDestroy undoes the subscription made in Start.
 */
#include "hud/Snapshots.h"

#include "battle/Combatant.h"
#include "battle/GameController.h"
#include "battle/Team.h"
#include "levels/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/Backend.h"
#include "services/DevMode.h"
#include "services/TestLabStandIn.h"

namespace quendar {

using nlohmann::ordered_json;

// Gives the method the name under which InvokeRepeating in Start asks for it; the two strings must
// match.
Snapshots::Snapshots() {
    RegisterMethod("CreateSnapshot", [this] { CreateSnapshot(); });
}

void Snapshots::VisitSettings(platform::SettingsVisitor& s) { s("endpoint", endpoint); }

void Snapshots::Awake() {
    // A test-lab scenario plays itself unattended: nobody reads its snapshots.
    if (!DevMode::IsInDevMode(engine()) || TestLabStandIn::Of(engine()).IsTesting()) engine().Destroy(&gameObject());
}

void Snapshots::Start() {
    GameController* controller = GameController::Instance(engine());
    // Without a friendly team at this point there is no stance subscription, but the timer below
    // still starts.
    if (controller && controller->FriendlyTeam()) {
        subscribedTeam_ = controller->FriendlyTeam();
        stanceHandle_ = subscribedTeam_->OnStanceChanged.Subscribe([this] { OnStanceChanged(); });
    }
    // On the game clock, so that a paused battle sends nothing.
    InvokeRepeating("CreateSnapshot", kFirstDelay, kPeriod);
}

void Snapshots::OnDestroy() {
    // The team lives as long as its controller: unsubscribe only from one still there.
    GameController* controller = GameController::Instance(engine());
    // The stored pointer may be stale, so it is only compared until the controller proves to hold
    // the same team; only then is it followed.
    if (subscribedTeam_ && controller && controller->FriendlyTeam() == subscribedTeam_)
        subscribedTeam_->OnStanceChanged.Unsubscribe(stanceHandle_);
    subscribedTeam_ = nullptr;
}

bool Snapshots::HasSecureEndpoint() {
    if (endpoint.rfind("https://", 0) == 0 && endpoint.size() > 8) return true;
    if (!endpointRefusalLogged_) {
        // The address itself is left out of the log: it may carry a secret.
        platform::Log::Warning(endpoint.empty() ? "Snapshots: no developer endpoint is set; no snapshot is sent"
                                                : "Snapshots: the developer endpoint is not an https:// address; "
                                                  "no snapshot is sent");
        endpointRefusalLogged_ = true;
    }
    return false;
}

void Snapshots::CreateSnapshot() {
    GameController* controller = GameController::Instance(engine());
    // Tested before the endpoint, so the one-time warning is not spent while a side is still
    // missing.
    if (!controller || !controller->FriendlyTeam() || !controller->EnemyTeam()) return;
    if (!HasSecureEndpoint()) return;
    const std::string body = SerializeSnapshot(*controller->FriendlyTeam(), *controller->EnemyTeam()).dump();
    StartCoroutine(Backend::Of(engine()).Post(endpoint + kPath, body));
}

ordered_json Snapshots::SerializeSnapshot(const Team& friendly, const Team& enemy) {
    ordered_json record;
    record["friendly"] = SerializeTeam(friendly);
    record["enemy"] = SerializeTeam(enemy);
    record["level"] = SerializeLevel();
    return record;
}

ordered_json Snapshots::SerializeTeam(const Team& team) {
    // Null entries are skipped, and a team without units still gives an empty array rather than a
    // null value.
    ordered_json units = ordered_json::array();
    for (const Combatant* unit : team.units)
        if (unit) units.push_back(SerializeUnit(*unit));
    ordered_json record;
    record["units"] = std::move(units);
    // Asked of the team, not counted from the array above.
    record["population"] = team.Population();
    record["gold"] = team.Gold();
    record["stance"] = Team::StanceName(team.stance);
    return record;
}

ordered_json Snapshots::SerializeUnit(const Combatant& unit) {
    const platform::Vec3 at = unit.transform().Position();
    ordered_json record;
    record["x"] = at.x;
    record["y"] = at.y;
    record["health"] = unit.health;
    record["type"] = std::string(Combatant::TypeName(unit.type));
    return record;
}

ordered_json Snapshots::SerializeLevel() {
    const Level* level = Level::Instance(engine());
    ordered_json record;
    // Without a level the type is an empty string, so the record keeps the same keys.
    record["levelType"] = level ? Level::LevelTypeName(level->levelType) : "";
    record["time"] = engine().clock().TimeSinceSceneLoad();
    return record;
}

}  // namespace quendar
