#include "app/ProgramOptions.h"

#include <cstdlib>

namespace quendar {
namespace {
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && out >= 0;
}
}  // namespace

const char* ProgramOptions::Usage() {
    return "usage: quendar [--headless] [--screenshot FILE --at SECONDS] [--level NAME] [--seconds S]\n"
           "               [--seed N] [--script FILE] [--report-every S] [--developer]";
}

std::optional<ProgramOptions> ProgramOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto number = [&](double& out) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseNumber(text, out)) {
                error = a + " needs a number that is not negative, not \"" + text + "\"";
                return false;
            }
            return true;
        };
        double n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return std::nullopt;
        } else if (a == "--at") {
            if (!number(n)) return std::nullopt;
            o.screenshotAt = n;
        } else if (a == "--level") {
            if (!value(o.level)) return std::nullopt;
        } else if (a == "--seconds") {
            if (!number(n)) return std::nullopt;
            o.seconds = n;
        } else if (a == "--seed") {
            if (!number(n)) return std::nullopt;
            o.seed = static_cast<unsigned long long>(n);
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--report-every") {
            if (!number(n) || n <= 0) {
                error = "--report-every needs a positive number of seconds";
                return std::nullopt;
            }
            o.reportEvery = n;
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    if (o.screenshotPath.empty() != !o.screenshotAt) {
        error = "--screenshot and --at go together";
        return std::nullopt;
    }
    return o;
}

}  // namespace quendar
