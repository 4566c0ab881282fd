/*
 * Holds the program's help text, its usage line and its option parser to the same set of flags.
 * The flags are read out of the usage text in this process, the help lines come from a real run of
 * the program, and each flag found there is then given to the parser.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/ProgramOptions.h"
#include "tests/app/ProgramRun.h"

namespace quendar::testing {
namespace {

// The flags the usage line names.
std::set<std::string> UsageFlags() {
    std::set<std::string> flags;
    const std::string usage = ProgramOptions::Usage();
    const std::regex flag("--[a-z-]+");
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), flag); it != std::sregex_iterator(); ++it)
        flags.insert(it->str());
    return flags;
}

class ProgramHelpTest : public ProgramRun {};

TEST_F(ProgramHelpTest, HelpListsEveryFlagOnALineOfItsOwnAndRunsNothing) {
    std::string out, err;
    // The parser refuses --prefs on its own, so exit code 0 here shows that --help wins over the
    // rest of the command line.
    ASSERT_EQ(Run("--help --prefs p.json", out, err), 0) << err;
    EXPECT_TRUE(err.empty()) << err;
    const std::set<std::string> flags = UsageFlags();
    ASSERT_GE(flags.size(), 12u);
    std::set<std::string> listed;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // A flag counts as listed only when its line is indented by two spaces and has text after
        // it; other lines are passed over.
        if (!std::regex_match(line, match, std::regex("  (--[a-z-]+)\\b.* \\S.*"))) continue;
        EXPECT_TRUE(listed.insert(match[1]).second) << match[1] << " has two lines";
        EXPECT_LE(line.size(), 120u) << line;
    }
    EXPECT_EQ(listed, flags);
    // Every listed flag is one the program takes.
    for (const std::string& flag : listed) {
        std::string error;
        // The result is ignored because "1" may be a wrong value or a companion flag may be
        // absent; only an unknown flag matters.
        ProgramOptions::Parse({flag, "1"}, error);
        EXPECT_EQ(error.find("unknown option \"" + flag + "\""), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace quendar::testing
