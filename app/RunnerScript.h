#pragma once
// The battle runner's script: JSON lines {"at": seconds, "do": COMMAND, ...}.
// Steps run in time order (file order among equal times), each at the first
// frame at or after its time at which it can apply: a command may name what
// it waits for ("start" waits for the start-of-game scroll), and a waiting
// step holds back the steps after it, so that the script's order is kept.
// Commands are registered by name with a handler that gets the line and the
// engine, optionally a check of the line's other fields and a wait; a script
// is checked whole before the run starts.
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
    // Returns why the command cannot apply yet (empty when it can).
    using Wait = std::function<std::string(platform::Engine& engine)>;
    // The same for a command whose wait depends on its line ("press" waits for the button it names).
    using LineWait = std::function<std::string(const nlohmann::ordered_json& line, platform::Engine& engine)>;

    // Adds or replaces a command (process-wide, like the component registry).
    static void RegisterCommand(const std::string& name, Handler handler, Check check = {}, Wait wait = {});
    static void RegisterCommand(const std::string& name, Handler handler, Check check, LineWait wait);
    static bool HasCommand(const std::string& name);

    // Nothing, with a one-line message naming the line, when a line is not a
    // JSON object with "at" (seconds from 0 to StrictNumber::kMaxSeconds) and a
    // known "do", or fails its command's check. Blank lines are skipped.
    static std::optional<RunnerScript> Parse(std::string_view text, std::string& error);
    static std::optional<RunnerScript> Load(const std::string& path, std::string& error);

    // Runs, in order, every step due by time whose command can apply, up to the first that must wait.
    void RunDue(double time, platform::Engine& engine);
    bool Done() const { return next_ >= steps_.size(); }
    std::size_t Size() const { return steps_.size(); }
    // One line for each step that has not run: what it waited for, or that its time never came.
    std::vector<std::string> NotRun() const;

private:
    struct Step {
        double at = 0;
        int lineNumber = 0;
        std::string command;
        nlohmann::ordered_json line;
        std::string waitingFor;  // why it could not apply when last due
    };
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double lastTime_ = -1;  // the time of the last RunDue
};

}  // namespace quendar
