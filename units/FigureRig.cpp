#include "units/FigureRig.h"

#include <cmath>

namespace quendar::figures {

using platform::Vec2;

double R(double v) { return std::round(v * 1000) / 1000 + 0.0; }
json P(Vec2 p) { return json::array({R(p.x), R(p.y)}); }

// Feet at the origin, facing +x. Limbs hang along their bone's -y, so a positive
// turn swings them forward. Arm bones carry "arm" for the arm-only run.
const std::vector<BoneSpec> kBones = {
    {"root", nullptr, 0, 0},
    {"hip", "root", 0, 0.56f},
    {"torso", "hip", 0, 0},
    {"head", "torso", 0.01f, 0.44f},
    {"bone3", "torso", 0, 0.38f},
    {"upperarm_back", "bone3", -0.02f, 0},
    {"forearm_back", "upperarm_back", 0, -0.19f},
    {"handarm_back", "forearm_back", 0, -0.17f},
    {"upperarm_front", "bone3", 0.02f, 0},
    {"forearm_front", "upperarm_front", 0, -0.19f},
    {"minerarm4", "forearm_front", 0, -0.17f},
    {"pickaxe1", "minerarm4", 0, 0},
    {"thigh_back", "hip", -0.04f, 0},
    {"shin_back", "thigh_back", 0, -0.28f},
    {"thigh_front", "hip", 0.04f, 0},
    {"shin_front", "thigh_front", 0, -0.28f},
};

// Slots in draw order, and the bone each hangs from.
const std::vector<std::pair<const char*, const char*>> kSlots = {
    {"upperarm_back", "upperarm_back"}, {"forearm_back", "forearm_back"}, {"hand_back", "handarm_back"},
    {"Quiver1", "torso"},               {"bag", "torso"},                 {"thigh_back", "thigh_back"},
    {"shin_back", "shin_back"},         {"foot_back", "shin_back"},       {"cape", "torso"},
    {"torso", "torso"},                 {"belt", "torso"},                {"thigh_front", "thigh_front"},
    {"shin_front", "shin_front"},       {"foot_front", "shin_front"},     {"head", "head"},
    {"face", "head"},                   {"helm", "head"},                 {"giant-helm", "head"},
    {"Arrow1", "handarm_back"},         {"weapon", "minerarm4"},          {"Swoosh", "minerarm4"},
    {"upperarm_front", "upperarm_front"}, {"forearm_front", "forearm_front"}, {"hand_front", "minerarm4"},
    {"root", "root"},
};

}  // namespace quendar::figures
