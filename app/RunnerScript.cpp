/*
 * Keeps the process-wide table of commands and runs scripts against it. Parse checks each line
 * with the table, stores it as a step and sorts the steps by time; RunDue then walks them with
 * next_, asking a command's wait before calling its handler. Commands must be registered before
 * Parse, since an unknown name refuses the whole script. NotRun reads what RunDue left behind:
 * next_, the last time and the reason a step gave for waiting.
 */
#include "app/RunnerScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "app/InputExcerpt.h"
#include "app/InputFile.h"
#include "app/StrictNumber.h"

namespace quendar {

using json = nlohmann::ordered_json;

namespace {
// Check and wait may be empty, which means no further check and no waiting; the handler is called
// without a test, so it must be set.
struct Command {
    RunnerScript::Handler handler;
    RunnerScript::Check check;
    RunnerScript::LineWait wait;
};

// A static inside the function is built on first use, so registration does not depend on the order
// in which other statics are set up.
std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

// An empty line counts as blank too. The unsigned char parameter matters: isspace is undefined for
// negative char values.
bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}

// Both ends are allowed: 0 and 86400 pass, -1 and 86400.5 do not.
bool IsTime(const json& at) {
    if (!at.is_number()) return false;
    const double seconds = at.get<double>();
    return std::isfinite(seconds) && seconds >= 0 && seconds <= StrictNumber::kMaxSeconds;
}

// Why the parsed line cannot be a step (empty when it can).
std::string RefusedLine(const json& parsed, const std::string& text) {
    // A failed parse arrives here as a discarded value, so this test must come before any field is
    // looked up.
    if (parsed.is_discarded() || !parsed.is_object()) return "not a JSON object: " + InputExcerpt::Quote(text);
    const auto at = parsed.find("at");
    if (at == parsed.end() || !IsTime(*at))
        return "needs \"at\", a number of seconds from 0 to " + std::to_string(static_cast<int>(StrictNumber::kMaxSeconds));
    const auto command = parsed.find("do");
    if (command == parsed.end() || !command->is_string()) return "needs \"do\", the name of a command";
    const std::string name = command->get<std::string>();
    const auto known = Commands().find(name);
    if (known == Commands().end()) return "unknown command " + InputExcerpt::Quote(name);
    if (!known->second.check) return {};
    const std::string why = known->second.check(parsed);
    return why.empty() ? why : name + ": " + why;
}
}  // namespace

void RunnerScript::RegisterCommand(const std::string& name, Handler handler, Check check, Wait wait) {
    // An empty Wait leaves lineWait empty as well, so RunDue skips it; wrapping it regardless
    // would give a callable that throws when called.
    LineWait lineWait;
    if (wait) lineWait = [wait = std::move(wait)](const json&, platform::Engine& engine) { return wait(engine); };
    RegisterCommand(name, std::move(handler), std::move(check), std::move(lineWait));
}

void RunnerScript::RegisterCommand(const std::string& name, Handler handler, Check check, LineWait wait) {
    Commands()[name] = {std::move(handler), std::move(check), std::move(wait)};
}

bool RunnerScript::HasCommand(const std::string& name) { return Commands().count(name) != 0; }

std::optional<RunnerScript> RunnerScript::Parse(std::string_view text, std::string& error) {
    RunnerScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (Blank(line)) continue;
        // The false turns exceptions off, so that bad JSON becomes a refusal naming the line.
        const json parsed = json::parse(line, nullptr, false);
        if (std::string why = RefusedLine(parsed, line); !why.empty()) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        // The file's line number is stored because sorting moves the steps; blank lines count
        // towards it.
        script.steps_.push_back({parsed["at"].get<double>(), number, parsed["do"].get<std::string>(), parsed, {}});
    }
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

std::optional<RunnerScript> RunnerScript::Load(const std::string& path, std::string& error) {
    const auto text = InputFile::Read(path, "script", error);
    if (!text) return std::nullopt;
    return Parse(*text, error);
}

void RunnerScript::RunDue(double time, platform::Engine& engine) {
    lastTime_ = time;
    // The small slack absorbs rounding in summed frame times: ten additions of 0.1 give
    // 0.9999999999999999, and a step at 1 still runs then.
    while (next_ < steps_.size() && steps_[next_].at <= time + 1e-9) {
        Step& step = steps_[next_];
        const Command& command = Commands().at(step.command);
        // Asked anew on each call, so an empty answer also clears the reason left by an earlier
        // one.
        if (command.wait) step.waitingFor = command.wait(step.line, engine);
        if (!step.waitingFor.empty()) return;
        // Moved on before the handler runs, so a step whose handler throws is not run a second
        // time.
        ++next_;
        command.handler(step.line, engine);
    }
}

std::vector<std::string> RunnerScript::NotRun() const {
    std::vector<std::string> lines;
    for (std::size_t i = next_; i < steps_.size(); ++i) {
        const Step& step = steps_[i];
        const std::string why = !step.waitingFor.empty()        ? step.waitingFor
                                : step.at > lastTime_ + 1e-9 ? "the run ended before its time"
                                                             : "it waited behind line " +
                                                                   std::to_string(steps_[next_].lineNumber);
        lines.push_back("script line " + std::to_string(step.lineNumber) + " (\"" + step.command + "\") never ran: " +
                        why);
    }
    return lines;
}

}  // namespace quendar
