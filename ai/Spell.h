#pragma once
// One cast of a battle item. A spell is made from its item's template (the
// AssetCache's spell list), bound to the casting side with Init and kept in
// that side's table of active spells (Team::spells) until it destroys itself
// `cooldown` seconds of game time after it started. The kinds derive from it
// and replace the lifecycle operations below where they need to; a kind that
// replaces UpdateFrame calls the base first.
//
// Every casting path (the player's, the tournament rival's, the level's last
// stand, the runner's "cast") goes through Spell::Cast.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "store/Item.h"

namespace platform {
class Engine;
}

namespace quendar {

class Team;

class Spell : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    // A cooldown that is not above 0 refuses the template: the spell would end at once.
    std::string CheckSettings() const override;

    // Makes the item's spell from its template and binds it to team; nullptr
    // (logged) when the item has no template or it cannot be made.
    static Spell* Cast(platform::Engine& engine, Item item, Team& team);
    // The item's spell template read into a spell that is not in the scene, to
    // be asked AiShouldCast; nullptr (logged) when the item has none.
    static std::unique_ptr<Spell> ReadTemplate(platform::Engine& engine, Item item);
    // Whether the player may cast the item for team now: not while a spell of it
    // is active there, nor a boost without a living unit it boosts, nor the
    // turret without a statue.
    static bool MayCast(Item item, const Team& team);

    // Binds the spell to team and stores it in team's table under its item,
    // replacing any spell stored there.
    void Init(Team& team);

    // The lifecycle, in this order of slots.
    // When the object starts: stamps the cast time; kinds add their one-off work.
    virtual void Begin();
    // When the object is destroyed: takes the spell out of its side's table if it is still the one stored there.
    virtual void End();
    // Each frame: destroys the spell's object (at the end of the frame) once the cast is finished.
    virtual void UpdateFrame();
    // Whether the spell's life is over: by default once `cooldown` seconds have passed since the cast.
    virtual bool IsFinishedCasting() const;
    // Whether the computer should cast this spell for team now; asked of the template.
    virtual bool AiShouldCast(const Team& team) const;

    // 1 just after the cast, falling linearly to 0 when the spell's life is over.
    float GetCooldownRatioRemaining() const;

    Item Served() const { return item; }
    float Cooldown() const { return cooldown; }
    float CastTime() const { return _castTime; }
    // The casting side; none before Init, and none once its battle has gone.
    Team* CasterTeam() const;

    void Start() final { Begin(); }
    void Update() final { UpdateFrame(); }
    void OnDestroy() final { End(); }

protected:
    float Now() const;
    // Takes team as the caster without entering the spell in its table (a spell made without Init).
    void AdoptTeam(Team& team) { team_ = &team; }

    // No default: a template must give the spell its life.
    float cooldown = 0;
    float _castTime = 0;
    Item item = Item::MINER_GOLD_RUSH;

private:
    Team* team_ = nullptr;
};

}  // namespace quendar
