#pragma once
// The raised mine: a new gold mine bursts out of the ground on the casting
// side's half, between minDistanceFromBase and maxDistanceFromBase ahead of
// its wall, clear of its statue and of the other mines where a free place can
// be found, and rises into view (MineRiseAnimation).
#include <string>

#include "ai/Spell.h"
#include "platform/core/Math.h"

namespace quendar {

class RaiseGold : public Spell {
public:
    // Tries after the first candidate before one is taken untested.
    static constexpr int MAX_EXTRA_CANDIDATES = 30;

    RaiseGold();
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Begin() override;

    // Draws candidates until one is valid, at most MAX_EXTRA_CANDIDATES more, into _position.
    void DetermineGoldPosition();
    // A point on the field ahead of the side's own wall, its offset from the wall between the two distances.
    platform::Vec3 GenerateCandidatePosition() const;
    // Not inside the box about the side's statue, nor near another mine.
    bool IsValidPosition(platform::Vec3 candidatePosition) const;
    // Makes the mine at _position and sets it rising.
    void CreateGold();

    // Fields, in declaration order.
    float minDistanceFromBase = 3;
    float maxDistanceFromBase = 15;
    float _minDistanceFromOtherGoldMines = 0.4f;
    platform::Vec2 _boundingBoxOfStatue{3, 2};  // width and height
    platform::Vec3 _position;
    std::string sound = "giant-earthquake";  // sound key
};

}  // namespace quendar
