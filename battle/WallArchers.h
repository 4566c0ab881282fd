#pragma once
// What a side knows of the archers on its wall: a part the side owns and steps
// each fixed step, even after the battle is decided. ai/ makes them
// (BattleRegistry::makeCastleArchers), so the core never names an archer.
namespace quendar {

class WallArchers {
public:
    WallArchers() = default;
    virtual ~WallArchers() = default;
    WallArchers(const WallArchers&) = delete;
    WallArchers& operator=(const WallArchers&) = delete;

    // One fixed step: the archers manned or parked by the garrison, and their Ai.
    virtual void Update() = 0;
};

}  // namespace quendar
