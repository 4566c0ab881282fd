#pragma once
// What every unit figure shares: the bones and slots of the one rig, the
// weapons a figure can hold, and how numbers and points are written.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace quendar::figures {

using json = nlohmann::ordered_json;

// A number as the files hold it: rounded to thousandths, never "-0".
double R(double v);
// A point as the files hold it: [x, y], each rounded.
json P(platform::Vec2 p);

struct BoneSpec {
    const char* name;
    const char* parent;
    float x, y;
};

// The rig's bones, parents first: feet at the origin, facing +x. Limbs hang
// along their bone's -y, so a positive turn swings them forward.
extern const std::vector<BoneSpec> kBones;
// Slots in draw order, and the bone each hangs from.
extern const std::vector<std::pair<const char*, const char*>> kSlots;

// How a figure holds what it fights with; chooses its weapon's shape and its attack poses.
enum class Weapon { Sword, Spear, Bow, Staff, HealStaff, Club, Pickaxe, Dagger, Sceptre, Claws };

}  // namespace quendar::figures
