#pragma once
// The skeletons of the unit figures, written as code: which figures there are,
// each with its weapon, build, skins and gear, put together from the shared
// rig (FigureRig), the looks (FigureGear) and the animations (FigureMoves).
// tools/skeletongen writes them to content/Skeletons; a test checks that the
// files there are current.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quendar {

class UnitFigures {
public:
    // The figures, each one file: "Rizuvureva" is content/Skeletons/Rizuvureva.json.
    static std::vector<std::string> Names();
    // The skeleton file of a figure in the format of docs/skeleton-format.md; null for an unknown name.
    static nlohmann::ordered_json Build(const std::string& name);
    // The file's text as written: two-space indentation and a final newline.
    static std::string Text(const std::string& name);
};

}  // namespace quendar
