#pragma once
// A gold mine on the battlefield: the gold left in it, the two places where
// miners work it, and the gold picture that shrinks as it empties. Made from
// the resource "Mine" by Mines::CreateMine; deactivated once empty, but kept
// in the battle's mine list.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace quendar {

class Combatant;
class ShapeRenderer;

class Mine : public platform::Component {
public:
    static constexpr int MAX_MINERS_PER_MINE = 2;
    // Distance of a miner's place from the mine's centre.
    static constexpr float MINING_OFFSET = 1;

    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;

    bool HasGold() const { return gold > 0; }
    // Share of the starting gold left, 0..1 (0 for a mine that started empty).
    float GoalScale() const;
    // Takes min(amount, gold) (nothing for a negative amount), shrinks the
    // picture and deactivates the mine once empty; returns what was taken.
    int ExtractGold(int amount);
    // The starting gold and the picture stay as they are.
    void SetGold(int amount) { gold = amount; }

    // False before the mine has started. Purges stale holders first.
    bool HasSpaceForMiner(const Combatant& miner);
    bool MinerAlreadyHasSpot(const Combatant& miner) const;
    // True when a place was free and the miner held none; it then holds one.
    bool ReserveSpotForMiner(Combatant& miner);
    void RelinquishSpotForMiner(const Combatant& miner);
    // The first holder works on its own castle's side, everyone else on the far side.
    platform::Vec3 GetMiningSpotForMiner(const Combatant& miner) const;
    // Drops holders that are gone, dead, without an AI or working another mine; keeps the order.
    void UpdateMiners();
    void ScaleGold();

    // Fields, in declaration order.
    int gold = 2500;
    int _startingGold = 0;
    float _startingScale = 1;
    platform::Weak<ShapeRenderer> rocksSprite;
    platform::Weak<ShapeRenderer> goldSprite;
    platform::Weak<platform::GameObject> goldToScale;
    // Made when the mine starts; holders in the order they reserved.
    std::optional<std::vector<platform::Weak<Combatant>>> miners;

    // Template settings: where the pictures are found below the mine's object (see ObjectPath).
    std::string rocksSpritePath = "Rocks";
    std::string goldSpritePath = "Gold";
    std::string goldToScalePath = "Gold";

private:
    bool IsStillWorkingHere(const Combatant* miner) const;
};

}  // namespace quendar
