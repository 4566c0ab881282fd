// The developer snapshots: only in developer mode, only to an https://
// endpoint, first just after the start, then every 30 s of game time and on
// each stance change, with the battle's state as the body.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "battle/Team.h"
#include "hud/Snapshots.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/Backend.h"
#include "services/DevMode.h"
#include "tests/hud/HudFixture.h"

namespace quendar::testing {
namespace {

// The web's stand-in: keeps every request and answers 200. Requests come from the posting thread.
struct SentRequests {
    struct Request {
        std::string url, body;
    };
    // Returns a copy made under the lock, so a test can loop over the requests while the posting
    // thread is still adding to the original vector.
    std::vector<Request> Taken() {
        std::lock_guard lock(mutex);
        return requests;
    }
    // Guards requests on both sides: the transport locks it to append, Taken locks it to copy.
    std::mutex mutex;
    std::vector<Request> requests;
};

class SnapshotsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The lambda keeps its own copy of the shared pointer, so a post that finishes after the
        // fixture is gone still writes into a live object. It holds no reference to the fixture
        // itself.
        Backend::Of(*engine).transport = [sent = sent](const std::string& url, const std::string& body) {
            std::lock_guard lock(sent->mutex);
            sent->requests.push_back({url, body});
            return platform::HttpResult{platform::HttpResponse{200, ""}, ""};
        };
    }
    // The test level's battle with its armies, the snapshots pointed at endpoint.
    void StartWithEndpoint(const std::string& endpoint) {
        LoadBattle();
        // The endpoint is set after the load, which brings the Snapshots object, and before
        // StartGame, because the first snapshot goes out just after the start. Outside developer
        // mode the lookup gives null and the endpoint is simply dropped.
        if (Snapshots* snapshots = engine->FindObjectOfType<Snapshots>()) snapshots->endpoint = endpoint;
        controller().StartGame();
    }
    // The requests sent so far, once the expected number has arrived (the posts run off the
    // main thread) or a moment has passed.
    std::size_t Sent(std::size_t expected = 0) {
        // Measured on the wall clock, since the posts run on real threads and not on game time. An
        // expected request may take up to 3 s; with none expected there is no event to wait for,
        // so 50 ms of quiet has to do.
        const auto give = std::chrono::steady_clock::now() + std::chrono::milliseconds(expected ? 3000 : 50);
        // Raising 0 to 1 keeps the loop waiting when nothing is expected; a stray request then
        // ends the wait early and is returned as a count of 1.
        while (sent->Taken().size() < std::max<std::size_t>(expected, 1) && std::chrono::steady_clock::now() < give)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return sent->Taken().size();
    }

    std::shared_ptr<SentRequests> sent = std::make_shared<SentRequests>();
};

TEST_F(SnapshotsTest, OutsideDeveloperModeThereAreNoSnapshotsAtAll) {
    StartWithEndpoint("https://dev.example.test");
    EXPECT_EQ(engine->FindObjectOfType<Snapshots>(), nullptr);
    // Runs past the 30 s mark, so both the starting snapshot and a periodic one would have been
    // due.
    RunSeconds(31);
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(SnapshotsTest, TheBodyHoldsBothArmiesAndTheLevelInOrder) {
    // Switched on before the battle loads, because StartWithEndpoint looks for the Snapshots
    // object straight after the load.
    DevMode::SetInDevMode(*engine, true);
    StartWithEndpoint("https://dev.example.test:8443");
    RunSeconds(0.2);
    ASSERT_EQ(Sent(1), 1u);
    const std::vector<SentRequests::Request> requests = sent->Taken();
    // This copy is taken later than the count above, so the size is checked again before
    // requests[0] is read.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "https://dev.example.test:8443/storeSnapshot");
    // Searches the whole body, values included, so it also relies on no name or type in the
    // snapshot containing a space.
    EXPECT_EQ(requests[0].body.find(' '), std::string::npos) << "written compactly";
    // ordered_json keeps the keys as they were written. The plain json type sorts them by name and
    // would report enemy before friendly whatever the body said.
    const auto record = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"friendly", "enemy", "level"}));

    const Team& team = *controller().FriendlyTeam();
    const auto& friendly = record["friendly"];
    keys.clear();
    for (const auto& [key, value] : friendly.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"units", "population", "gold", "stance"}));
    ASSERT_EQ(friendly["units"].size(), team.units.size());
    ASSERT_FALSE(team.units.empty());
    EXPECT_EQ(friendly["stance"], Team::StanceName(team.stance));
    const auto& unit = friendly["units"][0];
    keys.clear();
    for (const auto& [key, value] : unit.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"x", "y", "health", "type"}));
    // Compares by index: the first unit written must be the first in the team's own list, which
    // has to be unchanged since the snapshot.
    EXPECT_EQ(unit["type"], std::string(Combatant::TypeName(team.units[0]->type)));
    EXPECT_EQ(record["level"]["levelType"], "STANDARD");
    EXPECT_GT(record["level"]["time"].get<double>(), 0);
}

TEST_F(SnapshotsTest, SentAtTheStartEveryThirtyGameSecondsAndOnEachStanceChange) {
    DevMode::SetInDevMode(*engine, true);
    StartWithEndpoint("https://dev.example.test");
    const struct {
        const char* step;
        double seconds;
        float timeScale;
        bool changeStance;
        // A running total for the whole battle, not the number sent in this step.
        std::size_t sentBy;
    } steps[] = {
        {"just after the start", 0.2, 1, false, 1},
        {"before 30 s", 29.5, 1, false, 1},
        {"at 30 s", 0.5, 1, false, 2},
        {"a stance change", 0.1, 1, true, 3},
        {"paused for a minute", 60, 0, false, 3},
        {"past 60 s of game time", 30, 1, false, 4},
    };
    // Game time adds up over the rows: 0.2, 29.7 and 30.2 s, then 30.3 s with the stance change.
    // The paused minute adds nothing, and the last row reaches 60.3 s, so the fourth request is
    // the one due at 60 s.
    for (const auto& step : steps) {
        engine->clock().SetTimeScale(step.timeScale);
        if (step.changeStance) controller().FriendlyTeam()->Attack();
        RunSeconds(step.seconds);
        EXPECT_EQ(Sent(step.sentBy), step.sentBy) << step.step;
    }
}

TEST_F(SnapshotsTest, AnEndpointThatIsNotHttpsIsRefusedWithALogLine) {
    DevMode::SetInDevMode(*engine, true);
    for (const char* endpoint : {"http://dev.example.test", "ftp://dev.example.test", "dev.example.test", "", "https://"}) {
        // A new capture for each endpoint, so that a line logged for an earlier one cannot satisfy
        // the check.
        platform::LogCapture log;
        StartWithEndpoint(endpoint);
        RunSeconds(0.2);
        // The second trigger: the endpoint has to be refused on a stance change as well as at the
        // start.
        controller().FriendlyTeam()->Attack();
        RunFrames(2);
        EXPECT_EQ(Sent(), 0u) << endpoint;
        EXPECT_TRUE(log.Contains("Snapshots: ")) << endpoint;
    }
}

}  // namespace
}  // namespace quendar::testing
