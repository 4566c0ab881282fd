#pragma once
// The miner's own step: choose a mine with room, walk to its place there,
// swing until the bag is full, walk home along x, and fight only when it has
// no mine, is garrisoned, is being reaped or is attacked by another miner.
#include "ai/Ai.h"
#include "platform/core/Object.h"

namespace quendar {

class Mine;
class Miner;

class MinerAi : public Ai {
public:
    explicit MinerAi(Miner& miner);

    void Update() override;
    bool NeedsToRunAway() override;
    void RunToPosition(platform::Vec2 position, bool adjustYEarly, bool avoidStatue,
                       bool autoFaceCorrectDirection) override;

    // Drops a dry mine; while the miner cannot mine its mine, picks the
    // nearest one with room (a nearer one must be 20 % nearer to win) and reserves a place.
    void UpdateMineTarget();
    // Some barricade stands between the miner and the mine along its side's direction.
    bool IsBarricadeBlocking(const Mine& mine) const;
    // Its last attacker is a miner.
    bool IsBeingAttackedByAnotherMiner() const;

    platform::Weak<Mine> currentMine;
    const Mine* CurrentMine() const override { return currentMine.Get(); }
    bool _isReturningToBaseWithGold = false;

private:
    void ReturnHomeWithGold();
    // Towards its own wall along x: back against its side's direction, or forward from behind the wall.
    float HomeDirection() const;
    void BehaveAsFighter();
    void WorkMine();

    Miner& miner_;
};

}  // namespace quendar
