#pragma once
// The bar over a unit's head: made from the template's canvas at the first
// Init, kept over the box as the unit moves, and shown for a while after its
// health changes. The unit owns one.
#include <array>
#include <cstddef>
#include <cstdint>

#include "units/Unit.h"

namespace quendar {

class UnitHealthBar {
public:
    explicit UnitHealthBar(Unit& unit) : unit_(unit) {}

    // Unit::CreateHealthBar: instantiates the bar as a hidden child, placed over the box.
    void Create();
    // Unit::SetHealthBarPosition: over the box, at the battlefield's scale; isFirst also centres it.
    // Nothing is done again while the unit, its box and the bar stay where they were.
    void SetPosition(bool isFirst);
    // Unit::UpdateHealthBar: shows the bar while health is off the most and changed lately.
    void Update();

private:
    // Everything a placement reads, as bits: the unit's, the box's and the bar's
    // local placements, the box's size and offset, the bar's scale and the head
    // offset. A placement is a function of them alone, so once one has left
    // them as it found them, the next ones would too while they stay equal.
    // Nothing but a placement moves the bar.
    // The rest come first, the three local placements after them: a standing unit's bar
    // compares the rest alone, within the first cache line of the part.
    static constexpr std::size_t kPlacementWords = 18;
    static constexpr std::size_t kOtherInputs = 7;
    static constexpr std::size_t kPlacementInputs = kPlacementWords + kOtherInputs;
    using PlacementInputs = std::array<std::uint32_t, kPlacementInputs>;
    using OtherInputs = std::array<std::uint32_t, kOtherInputs>;
    static constexpr std::size_t kHeightInputs = 6;
    using HeightInputs = std::array<std::uint32_t, kHeightInputs>;
    // The change counts of the unit's, the box's and the bar's transforms: while
    // they stay equal (for the same box and bar), so do their placements and parents.
    struct TransformCounts {
        const platform::Transform* box = nullptr;
        const platform::Transform* bar = nullptr;
        std::uint32_t unitChanges = 0, boxChanges = 0, barChanges = 0;
        bool operator==(const TransformCounts&) const = default;
    };
    // False when the placement also reads what the inputs leave out (a parent over the unit).
    bool ReadPlacementInputs(PlacementInputs& inputs) const;
    // The inputs past the placements: the box's size and offset, the bar's scale, the head offset.
    OtherInputs ReadOtherInputs(const platform::BoxCollider& box) const;
    TransformCounts ReadCounts(const platform::BoxCollider& box, const HealthBar& bar) const;
    // Equal counts: the three placements are still those in placedFrom_, unread.
    bool CountsAsPlaced(const TransformCounts& counts) const;
    // Whether the inputs past the placements are still those in placedFrom_.
    bool OthersAsPlaced(const platform::BoxCollider& box) const;
    // Whether the inputs, all read, are still those the last placement left (placedFrom_).
    bool InputsAsPlaced();
    void Place(bool isFirst);
    // The height of the box's world bounds. With no turn on the box or the unit, it is worked
    // out from their y placements and the box's y size alone (x never enters it), so a unit
    // that moved only along the field keeps the height its bounds last gave, to the bit.
    float BoxHeight(const platform::BoxCollider& box);
    // The y placements and sizes BoxHeight reads; false when a turn or a parent over the unit
    // lets more than these into the height.
    bool ReadHeightInputs(const platform::BoxCollider& box, HeightInputs& inputs) const;
    // The bar's world x, worked out alone when the bar hangs on the unit: the placement's
    // write makes the rest of the bar's world placement stale again at once.
    float BarWorldX(const platform::GameObject& barObject) const;

    // What every frame reads first, together.
    Unit& unit_;
    // Whether Update last left the bar shown. Only Update shows the bar (others only hide
    // it), so while this says hidden the bar is, and its object need not be read.
    bool barShown_ = false;
    bool settled_ = false;  // the last placement found placedFrom_ and kept it
    bool placedKnown_ = false;
    bool heightKnown_ = false;  // boxHeight_ was worked out from heightFrom_
    platform::Vec3 unitAt_;  // the unit's own position at the last call
    // A moving unit's placement reads the box height next to its position, in the same line.
    float boxHeight_ = 0;
    HeightInputs heightFrom_{};
    TransformCounts countsAtPlaced_;  // the counts when the transforms were last found as in placedFrom_
    PlacementInputs placedFrom_{};  // as the last placement left them, when placedKnown_
};

}  // namespace quendar
