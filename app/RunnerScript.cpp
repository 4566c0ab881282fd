#include "app/RunnerScript.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <cctype>

namespace quendar {

using json = nlohmann::ordered_json;

namespace {
struct Command {
    RunnerScript::Handler handler;
    RunnerScript::Check check;
};

std::map<std::string, Command>& Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

bool Blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

void RunnerScript::RegisterCommand(const std::string& name, Handler handler, Check check) {
    Commands()[name] = {std::move(handler), std::move(check)};
}

bool RunnerScript::HasCommand(const std::string& name) { return Commands().count(name) != 0; }

std::optional<RunnerScript> RunnerScript::Parse(std::string_view text, std::string& error) {
    RunnerScript script;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (Blank(line)) continue;
        const std::string where = "script line " + std::to_string(number) + ": ";
        const json parsed = json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            error = where + "not a JSON object: " + line;
            return std::nullopt;
        }
        const auto at = parsed.find("at");
        if (at == parsed.end() || !at->is_number() || at->get<double>() < 0) {
            error = where + "needs \"at\", a number of seconds that is not negative";
            return std::nullopt;
        }
        const auto command = parsed.find("do");
        if (command == parsed.end() || !command->is_string()) {
            error = where + "needs \"do\", the name of a command";
            return std::nullopt;
        }
        const std::string name = command->get<std::string>();
        auto known = Commands().find(name);
        if (known == Commands().end()) {
            error = where + "unknown command \"" + name + "\"";
            return std::nullopt;
        }
        if (known->second.check) {
            const std::string why = known->second.check(parsed);
            if (!why.empty()) {
                error = where + name + ": " + why;
                return std::nullopt;
            }
        }
        script.steps_.push_back({at->get<double>(), name, parsed});
    }
    std::stable_sort(script.steps_.begin(), script.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

std::optional<RunnerScript> RunnerScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script \"" + path + "\"";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

void RunnerScript::RunDue(double time, platform::Engine& engine) {
    while (next_ < steps_.size() && steps_[next_].at <= time + 1e-9) {
        const Step& step = steps_[next_++];
        Commands()[step.command].handler(step.line, engine);
    }
}

}  // namespace quendar
