#pragma once
// A shipped lesson level played headless: the funnel steps it reported, its
// step machine run until its step changes, and a table of (step, what the
// player does, next step, funnel detail) walked in one battle.
#include <functional>
#include <string>
#include <vector>

#include "battle/Team.h"
#include "levels/Level.h"
#include "services/ServiceRecords.h"
#include "tests/battle/BattleFixture.h"

namespace quendar::testing {

class LessonFixture : public BattleFixture {
protected:
    // One row of a lesson's table: from step, once the player has done act,
    // the lesson moves on to next and reports detail ("" for no report).
    // Before act, the step holds for holdSeconds of game time.
    struct Row {
        const char* step;
        std::function<void()> act;
        const char* next;
        const char* detail;
        double holdSeconds = 0;
    };

    // Every funnel detail of the event TutorialStep reported so far, in order.
    std::vector<std::string> Details() const {
        std::vector<std::string> details;
        for (const auto& line : ServiceRecords::Of(*engine).Lines(ServiceRecords::File::Analytics))
            if (line.value("event", "") == "TutorialStep") details.push_back(line["parameters"].value("detail", ""));
        return details;
    }

    // Runs frames until name() differs from before, for at most seconds of real frames; the new name.
    std::string RunUntilStepChanges(const std::function<std::string()>& name, double seconds) {
        const std::string before = name();
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && name() == before; ++i) RunFrames(1);
        return name();
    }

    // Walks the rows in order in the running battle: each step holds while
    // the player has not acted, then moves on with its funnel detail.
    void Walk(const std::vector<Row>& rows, const std::function<std::string()>& name, double patience = 30) {
        for (const Row& row : rows) {
            ASSERT_EQ(name(), row.step);
            if (row.holdSeconds > 0) {
                RunSeconds(row.holdSeconds);
                ASSERT_EQ(name(), row.step) << "moved on before the player acted";
            }
            const std::size_t reported = Details().size();
            if (row.act) row.act();
            EXPECT_EQ(RunUntilStepChanges(name, patience), row.next) << "from " << row.step;
            const std::vector<std::string> details = Details();
            const std::vector<std::string> added(details.begin() + static_cast<long>(reported), details.end());
            if (*row.detail)
                EXPECT_EQ(added, std::vector<std::string>{row.detail}) << "from " << row.step;
            else
                EXPECT_TRUE(added.empty()) << "from " << row.step;
        }
    }

    // Loads a shipped level and closes its start-of-game scroll.
    template <class L>
    L& StartLevel(const std::string& name) {
        LoadBattle(name);
        controller().StartGame();
        L* live = dynamic_cast<L*>(Level::Instance(*engine));
        EXPECT_NE(live, nullptr) << name;
        return *live;
    }

    Team& Friendly() { return *controller().FriendlyTeam(); }
    Team& Enemy() { return *controller().EnemyTeam(); }
};

}  // namespace quendar::testing
