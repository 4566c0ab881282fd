#pragma once
// Every unit template outside a battle, each in a cell of three figures: one
// standing, one running (in the enemy's colours, facing left) and one
// attacking, with its template's name beneath, and a camera over them all.
// The figure check of tools/unitparade and of the figure tests.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Engine;
}

namespace quendar {

class Unit;

class UnitParade : public platform::Component {
public:
    enum class Move { Stand = 0, Run = 1, Attack = 2 };
    static constexpr int kMoveCount = 3;
    // Widest row of cells, in world units.
    static constexpr float kRowWidth = 34;

    struct Cell {
        std::string prefab;
        platform::Vec2 origin;  // feet of the standing figure
        float scale = 1;        // the template's own size
        std::vector<platform::Weak<Unit>> figures;  // by Move
    };

    // Builds the parade of every template under "Units" whose name starts with the
    // prefix ("" for all; "Zombie" for the dead) and returns it; nullptr when there is none.
    static UnitParade* Build(platform::Engine& engine, const std::string& prefix = "");

    // Keeps each figure at its move: stand and run loop, the attacker attacks again once done.
    void Update() override;
    void Render(platform::DrawList& list) override;

    std::vector<Cell> cells;
    // The world rectangle the cells fill.
    platform::Rect bounds;
};

}  // namespace quendar
