#pragma once
// The battle runner's script: JSON lines {"at": seconds, "do": COMMAND, ...},
// each run once the run's clock reaches its time. Commands are registered by
// name with a handler that gets the line and the engine, and optionally a
// check of the line's other fields; a script is checked whole before the run starts.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

namespace quendar {

class RunnerScript {
public:
    using Handler = std::function<void(const nlohmann::ordered_json& line, platform::Engine& engine)>;
    // Returns why the line cannot run (empty when it can).
    using Check = std::function<std::string(const nlohmann::ordered_json& line)>;

    // Adds or replaces a command (process-wide, like the component registry).
    static void RegisterCommand(const std::string& name, Handler handler, Check check = {});
    static bool HasCommand(const std::string& name);

    // Nothing, with a message naming the line, when a line is not a JSON
    // object with a non-negative "at" and a known "do", or fails its command's check.
    // Blank lines are skipped.
    static std::optional<RunnerScript> Parse(std::string_view text, std::string& error);
    static std::optional<RunnerScript> Load(const std::string& path, std::string& error);

    // Runs, in time order (file order among equal times), every step due by time.
    void RunDue(double time, platform::Engine& engine);
    bool Done() const { return next_ >= steps_.size(); }
    std::size_t Size() const { return steps_.size(); }

private:
    struct Step {
        double at = 0;
        std::string command;
        nlohmann::ordered_json line;
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace quendar
