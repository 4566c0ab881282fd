/*
 * Supplies the skeleton tests with one rig in two forms: JSON text parsed anew at every call, for
 * tests that alter it or write it to disk, and finished skeleton data parsed once and shared. The
 * second is built from the first, so both describe the same figure.
 */
#pragma once
// A small rig for the skeleton tests: root > body > arm > hand, and body > head.
//   body at (0, 1); arm at (0.5, 0) from the body; hand at (0.5, 0) from the arm;
//   head at (0, 1) from the body.
// Slots in draw order: body (torso), arm (upper), weapon (sword or axe), head.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/animation/SkeletonData.h"

namespace skeleton_fixture {

using json = nlohmann::ordered_json;

// Returns a new document each time, so a caller may change it freely. Tests reach into it by
// position (bones[1] is the body, slots[2] the weapon, mixes[0] Swing to Stand), so new entries
// belong at the end of a list. Some gaps matter: Swing's last arm key is at 0.5 but it lasts 1, so
// the arm holds 90 degrees for the second half, and Stand keys only the arm while Run also keys
// the body, hand and head.
inline json RigJson() {
    return json::parse(R"({
      "bones": [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 1},
        {"name": "arm", "parent": "body", "x": 0.5, "length": 0.5},
        {"name": "hand", "parent": "arm", "x": 0.5},
        {"name": "head", "parent": "body", "y": 1}
      ],
      "slots": [
        {"name": "body", "bone": "body", "attachment": "torso"},
        {"name": "arm", "bone": "arm", "attachment": "upper"},
        {"name": "weapon", "bone": "hand", "attachment": "sword"},
        {"name": "head", "bone": "head", "attachment": "head", "color": "#ffffff"}
      ],
      "skins": {
        "default": {
          "body": {"torso": {"type": "polygon", "points": [[-0.3, -0.4], [0.3, -0.4], [0.3, 0.6], [-0.3, 0.6]],
                             "fill": "#2040c0", "outline": "#102060"}},
          "arm": {"upper": {"type": "capsule", "a": [0, 0], "b": [0.5, 0], "radius": 0.08, "fill": "#c0c0c0"}},
          "weapon": {
            "sword": {"type": "polygon", "points": [[0, -0.1], [0.8, -0.1], [0.8, 0.1], [0, 0.1]], "fill": "#ff0000"},
            "axe": {"type": "polygon", "points": [[0, -0.2], [0.6, -0.2], [0.6, 0.2], [0, 0.2]], "fill": "#00ff00"}
          },
          "head": {"head": {"type": "circle", "radius": 0.3, "fill": "#ffff00"}}
        },
        "gold": {
          "weapon": {"sword": {"type": "polygon", "points": [[0, -0.1], [0.8, -0.1], [0.8, 0.1], [0, 0.1]],
                               "fill": "#ffd700"}}
        }
      },
      "events": {"Hit": {"int": 1}, "Sound": {"string": "Step"}},
      "animations": {
        "Swing": {
          "duration": 1,
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
          "events": [{"time": 0, "name": "Sound"}, {"time": 0.5, "name": "Hit", "int": 3},
                     {"time": 1, "name": "Sound", "string": "End"}]
        },
        "Run": {
          "duration": 1,
          "bones": {
            "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 0.2}, {"time": 1, "x": 0, "y": 0}]},
            "arm": {"rotate": [{"time": 0, "angle": -40}, {"time": 1, "angle": -40}]},
            "hand": {"rotate": [{"time": 0, "angle": 10}]},
            "head": {"rotate": [{"time": 0, "angle": 5}]}
          },
          "events": [{"time": 0, "name": "Sound"}, {"time": 0.25, "name": "Hit"}, {"time": 0.75, "name": "Hit"}]
        },
        "Stand": {
          "duration": 0.5,
          "bones": {"arm": {"rotate": [{"time": 0, "angle": 40}]}}
        },
        "Shine": {
          "duration": 1,
          "slots": {
            "weapon": {"attachment": [{"time": 0, "name": "axe"}, {"time": 0.5, "name": null}]},
            "head": {"color": [{"time": 0, "color": "#ffffff"}, {"time": 1, "color": "#000000"}]}
          }
        }
      },
      "defaultMix": 0.2,
      "mixes": [{"from": "Swing", "to": "Stand", "duration": 0.4}]
    })");
}

// The static is set up at the first call and lives until the program ends. As the function is
// inline, every source file that includes it gets the same object, const so that no test can
// change it for another. A failed parse would be kept as well: each later call would return the
// same null pointer.
inline std::shared_ptr<const platform::SkeletonData> Rig() {
    static const auto data = platform::SkeletonData::Parse(RigJson(), "Rig");
    return data;
}

}  // namespace skeleton_fixture
