/*
 * Turns the command line's words into a ProgramOptions or one line of refusal. ArgumentReader
 * walks the words and checks a single value at a time, ReadFlag picks the field a flag fills, and
 * Parse repeats this until a refusal or the last word. Parse then tests how the flags fit
 * together. Those tests depend on their order: the modes fill in the level first, and later ones
 * ask IsRunnerRun and UsesOwnStore, which look at it.
 */
#include "app/ProgramOptions.h"

#include "app/InputExcerpt.h"
#include "app/StrictNumber.h"
#include "platform/core/LocalClock.h"

namespace quendar {

// Written by hand, as is Help: a flag added to ReadFlag has to be added to both texts.
const char* ProgramOptions::Usage() {
    return "usage: quendar [--help] [--headless] [--screenshot FILE --at SECONDS] [--level NAME] [--seconds S]\n"
           "               [--seed N] [--script FILE] [--report-every S] [--prefs FILE] [--prefs-out FILE]\n"
           "               [--records DIR] [--cloud-folder DIR] [--difficulty NORMAL|HARD|INSANE] [--rival TYPE]\n"
           "               [--mode battle|endless|tournament] [--now YYYY-MM-DDTHH:MM:SS] [--developer]\n"
           "               [--scenario N [--results FILE]]";
}

// Ranges and defaults are typed out here, not built from the constants that enforce them, so a
// change to kMinReportPeriod or the default seed needs one here too.
const char* ProgramOptions::Help() {
    return "usage: quendar [FLAG...]\n"
           "  --help              lists these flags and exits\n"
           "  --headless          no window and no audio; frames of exactly 1/60 s, as fast as the machine runs\n"
           "  --screenshot FILE   writes a PNG of the frame at the time --at gives (the two go together)\n"
           "  --at SECONDS        the game time of --screenshot\n"
           "  --developer         developer mode: the debug log is on\n"
           "  --now DATE          the local date and time the missions' calendar reads, ISO 8601 (2027-01-08T15:00:00)\n"
           "  --level NAME        plays that level of content/Levels in the battle runner, in the window or --headless;\n"
           "                      both take frames of exactly 1/60 s, so one seed and script play one battle\n"
           "  --seconds S         how many seconds of game time to run, 0 to 86400\n"
           "  --seed N            seed of the game's random source, 0 to 18446744073709551615 (default 1)\n"
           "  --script FILE       drives the battle runner from a script of JSON lines (README.md); without --level\n"
           "                      the runner plays the whole game from its first scene, in the window or --headless\n"
           "  --report-every S    prints the battle's record every S seconds of game time, 0.001 to 86400\n"
           "  --prefs FILE        starts the runner's preference store from a JSON object (runner runs only)\n"
           "  --prefs-out FILE    writes the runner's preference store to FILE when the run ends (runner runs only)\n"
           "  --records DIR       writes the outside services' records into DIR as JSON lines (runner runs only)\n"
           "  --cloud-folder DIR  keeps the games service's saved games in DIR, so installations can share one cloud\n"
           "  --difficulty D      plays the battle on NORMAL, HARD or INSANE over the slot's own (needs --level)\n"
           "  --rival TYPE        plays a tournament battle against that opponent, GAMER or PRO say (a tournament --level)\n"
           "  --mode endless      plays the night of the Endless Undead run kept in the preferences (--prefs and\n"
           "                      --prefs-out chain nights); a lost night ends the run; --level defaults to its level;\n"
           "                      --mode tournament plays the current round of the tournament kept there, on the\n"
           "                      level and against the opponent its ladder gives (--prefs and --prefs-out chain\n"
           "                      rounds); with none running it starts one at --difficulty; a won final gives the crown\n"
           "  --scenario N        plays test-lab game-loop scenario N (1: the campaign, then missions) on a store of its own\n"
           "  --results FILE      writes the scenario's results log to FILE (default: standard output)\n"
           "A runner run is one given --level, --headless, --script or --report-every.\n";
}

namespace {

// These names are both what --mode accepts and what its refusal lists.
const platform::EnumNames<ProgramOptions::Mode> kModes = {{ProgramOptions::Mode::BATTLE, "battle"},
                                                          {ProgramOptions::Mode::ENDLESS, "endless"},
                                                          {ProgramOptions::Mode::TOURNAMENT, "tournament"}};

const platform::EnumNames<CampaignProgress::DIFFICULTY> kDifficulties = {
    {CampaignProgress::DIFFICULTY::NORMAL, "NORMAL"},
    {CampaignProgress::DIFFICULTY::HARD, "HARD"},
    {CampaignProgress::DIFFICULTY::INSANE, "INSANE"}};

// Walks the arguments, taking each flag's value; the first refusal is kept in error.
class ArgumentReader {
public:
    // Keeps references only: the words and the error string must outlive the reader.
    ArgumentReader(const std::vector<std::string>& args, std::string& error) : args_(args), error_(error) {}

    // The index starts at the largest size_t and the first step wraps it to 0, so Flag may be
    // called only after Next has returned true.
    bool Next() { return ++i_ < args_.size(); }
    const std::string& Flag() const { return args_[i_]; }

    // The flag's value, which must not be empty.
    bool Text(std::string& out) {
        // The next word is taken whatever it looks like: --level --headless names a level called
        // --headless. On a refusal the index has not moved, so the message still names the flag.
        if (i_ + 1 >= args_.size() || args_[i_ + 1].empty()) return Refuse(Flag() + " needs a value");
        out = args_[++i_];
        return true;
    }
    bool Seconds(std::optional<double>& out, double min) {
        // Copied before Text moves the index on to the value, after which Flag would return that
        // value instead.
        const std::string flag = Flag();
        std::string text;
        if (!Text(text)) return false;
        out = StrictNumber::Decimal(text, min, StrictNumber::kMaxSeconds);
        // A refused number leaves out empty, and the bounds in the message are the ones just
        // applied.
        return out || Refuse(flag + " needs a number of seconds from " + Number(min) + " to " +
                             Number(StrictNumber::kMaxSeconds) + ", not " + InputExcerpt::Quote(text));
    }
    bool Seed(std::uint64_t& out) {
        const std::string flag = Flag();
        std::string text;
        if (!Text(text)) return false;
        const auto value = StrictNumber::Unsigned(text);
        if (!value) return Refuse(flag + " needs a whole number from 0 to 18446744073709551615, not " +
                                  InputExcerpt::Quote(text));
        out = *value;
        return true;
    }
    // The flag's value, one of the names of an enumeration.
    template <class E>
    bool Choice(std::optional<E>& out, platform::EnumNames<E> names) {
        const std::string flag = Flag();
        std::string text;
        if (!Text(text)) return false;
        E value{};
        if (!platform::EnumFromName(text, names, value))
            return Refuse(flag + " needs one of " + platform::EnumChoices(names) + ", not " + InputExcerpt::Quote(text));
        // Reached only on a match, so a refusal leaves the option as it was.
        out = value;
        return true;
    }
    // The flag's value, an ISO 8601 local date and time.
    bool LocalTime(std::optional<std::chrono::local_seconds>& out) {
        const std::string flag = Flag();
        std::string text;
        if (!Text(text)) return false;
        out = platform::LocalClock::Parse(text);
        return out || Refuse(flag + " needs an ISO 8601 local date and time such as 2027-01-08T15:00:00, not " +
                             InputExcerpt::Quote(text));
    }
    bool Scenario(std::optional<int>& out) {
        const std::string flag = Flag();
        std::string text;
        if (!Text(text)) return false;
        const auto value = StrictNumber::Unsigned(text);
        // Compared at 64 bits, before the cast: 4294967297 is refused here, where narrowing first
        // could make it 1.
        if (!value || *value > static_cast<std::uint64_t>(ProgramOptions::kMaxScenario))
            return Refuse(flag + " needs a scenario number from 0 to " + std::to_string(ProgramOptions::kMaxScenario) +
                          ", not " + InputExcerpt::Quote(text));
        out = static_cast<int>(*value);
        return true;
    }
    // Returns false so that a caller can refuse and return in one expression.
    bool Refuse(const std::string& why) {
        error_ = why;
        return false;
    }

private:
    // Since to_string gives six decimals, trailing zeros are cut first and then a bare point.
    // 0.001000 becomes 0.001; 86400.000000 loses its decimals and then the point, which until then
    // shielded the zeros of 86400 itself.
    static std::string Number(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    const std::vector<std::string>& args_;
    std::string& error_;
    std::size_t i_ = static_cast<std::size_t>(-1);
};

// True once the flag and any value it needs are taken. A flag given twice keeps its last value,
// since the branches simply assign.
bool ReadFlag(ArgumentReader& in, ProgramOptions& o) {
    // Refers to the word itself, not to the reader's position, so it still holds the flag after a
    // value has been read.
    const std::string& a = in.Flag();
    // The assignment is also the result: it sets the option and returns true.
    if (a == "--help") return o.help = true;
    if (a == "--headless") return o.headless = true;
    if (a == "--developer") return o.developer = true;
    if (a == "--screenshot") return in.Text(o.screenshotPath);
    if (a == "--at") return in.Seconds(o.screenshotAt, 0);
    if (a == "--level") return in.Text(o.level);
    if (a == "--seconds") return in.Seconds(o.seconds, 0);
    if (a == "--seed") return in.Seed(o.seed);
    if (a == "--script") return in.Text(o.scriptPath);
    if (a == "--report-every") return in.Seconds(o.reportEvery, ProgramOptions::kMinReportPeriod);
    if (a == "--prefs") return in.Text(o.prefsPath);
    if (a == "--prefs-out") return in.Text(o.prefsOutPath);
    if (a == "--records") return in.Text(o.recordsPath);
    if (a == "--cloud-folder") return in.Text(o.cloudFolderPath);
    if (a == "--now") return in.LocalTime(o.now);
    if (a == "--scenario") return in.Scenario(o.scenario);
    if (a == "--results") return in.Text(o.resultsPath);
    if (a == "--difficulty") return in.Choice(o.difficulty, kDifficulties);
    if (a == "--rival") return in.Choice(o.rival, Personality::TypeNames());
    if (a == "--mode") {
        // Choice fills an optional, while mode is a plain field with a default, so the value
        // passes through a local one and a refusal leaves the default alone.
        std::optional<ProgramOptions::Mode> mode;
        if (!in.Choice(mode, kModes)) return false;
        o.mode = *mode;
        return true;
    }
    return in.Refuse("unknown option " + InputExcerpt::Quote(a));
}

}  // namespace

// The first word is read as a flag, so args must not begin with the program's name.
std::optional<ProgramOptions> ProgramOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    ProgramOptions o;
    ArgumentReader in(args, error);
    while (in.Next())
        if (!ReadFlag(in, o)) return std::nullopt;
    // The words have been read one by one by now: --at x --help is refused for the x, while --at 5
    // --help passes without --screenshot.
    if (o.help) return o;  // nothing runs, so the flags need not fit together
    // A scenario walks the game from its first scene by itself.
    if (o.scenario && (!o.level.empty() || !o.scriptPath.empty() || o.mode != ProgramOptions::Mode::BATTLE)) {
        error = "--scenario plays the game from its first scene: drop --level, --script and --mode";
        return std::nullopt;
    }
    if (!o.resultsPath.empty() && !o.scenario) {
        error = "--results is the results log of a --scenario: give --scenario too";
        return std::nullopt;
    }
    if (o.mode == ProgramOptions::Mode::ENDLESS) {
        // The night's difficulty is the stored run's, and only the Endless Undead level plays a night.
        if (o.difficulty || o.rival) {
            error = "--mode endless plays the stored run's difficulty against the dead: drop --difficulty and --rival";
            return std::nullopt;
        }
        // A --level given along with this mode is kept.
        if (o.level.empty()) o.level = kEndlessLevel;
    }
    // Here --difficulty is let through, for a tournament that has yet to start.
    if (o.mode == ProgramOptions::Mode::TOURNAMENT) {
        // The ladder gives the round's level and opponent.
        if (!o.level.empty() || o.rival) {
            error = "--mode tournament plays the level and opponent of the stored ladder: drop --level and --rival";
            return std::nullopt;
        }
        // Makes this a runner run for the checks below: --mode tournament --prefs FILE passes
        // because the level is no longer empty.
        o.level = kTournamentFolder;
    }
    // Each side is true when its flag is absent, so they differ when just one was given: a path
    // without a time compares false with true and is refused.
    if (o.screenshotPath.empty() != !o.screenshotAt) {
        error = "--screenshot and --at go together";
        return std::nullopt;
    }
    // A window without the runner plays on the player's own store, which a run must leave alone.
    if (!o.IsRunnerRun() && (!o.prefsPath.empty() || !o.prefsOutPath.empty())) {
        // Headless runs never come here, as --headless with --prefs or --prefs-out is a runner run
        // in itself.
        error = "--prefs and --prefs-out belong to the battle runner: give --level, --headless, --script or "
                "--report-every too";
        return std::nullopt;
    }
    // Without --level the game plays the player's own slots and menus.
    if (o.level.empty() && (o.difficulty || o.rival)) {
        // The test is for a level, not for a runner run: --script alone makes one, yet plays the
        // whole game. --mode tournament --difficulty HARD passes, its level having been filled in
        // above.
        error = "--difficulty and --rival belong to the battle runner: give --level too";
        return std::nullopt;
    }
    // A window without the runner keeps its records in the player's data folder.
    if (!o.UsesOwnStore() && !o.recordsPath.empty()) {
        // A scenario has a store of its own, so --scenario 1 --records DIR is accepted in a window
        // without being a runner run.
        error = "--records belongs to the battle runner: give --level, --headless, --script or "
                "--report-every too";
        return std::nullopt;
    }
    return o;
}

}  // namespace quendar
