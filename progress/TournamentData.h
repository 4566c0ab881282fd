#pragma once
// The tournament mode's store: a knock-out ladder of sixteen entrants over
// four rounds against computer opponents, the level drawn for each round, the
// round being played, the crowns won by difficulty, the avatar the player
// picked (its perk helps friendly units in tournament battles) and the
// tournament's flags, kept as the record "tournament". The battles themselves
// play save slot 10 of the campaign store.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "progress/CampaignData.h"
#include "progress/TournamentProgress.h"
#include "progress/TournamentTemplate.h"

namespace quendar {

class TournamentData final : public platform::EngineSystem, public TournamentProgress {
public:
    enum class STATE { READY_TO_START = 1, IN_PROGRESS = 2, WIN_LOSS = 3 };
    enum class AvatarType { NONE = 0, MINER = 1, RIZUVUREVA = 2, VUZEDIVO = 3, ZIVIZUVU = 4, DUROZOVO = 5, GIANT = 6 };
    using LevelData = TournamentLevelData;
    using AvatarData = TournamentAvatarData;

    explicit TournamentData(platform::Engine& engine) : engine_(engine) {}
    // The engine's tournament store.
    static TournamentData& Of(platform::Engine& engine);

    // Reads the template and roster the first time, then the record; a record
    // without a usable ladder or level list gets a fresh draw (saved).
    void Load();
    // Writes the record and flushes the store.
    void Save();
    // A fresh ladder and round levels at the first round, saved; false, with
    // nothing changed, when the template data is too short for a draw (logged).
    bool GenerateTournament();
    // The ladder's reset: GenerateTournament and nothing else.
    bool Reset() { return GenerateTournament(); }
    // Starts a tournament at the difficulty on a fresh ladder; false when none can be drawn.
    bool StartTournament(CampaignData::DIFFICULTY d);
    // Runs the lost round again: same ladder and tier, the result cleared; saved.
    void ContinueTournament();
    // One round up (not below -1), saved; the battle calls it after a won round.
    void ProgressToNextRound();
    // The final has been won.
    bool HasWonTournament() const { return tier <= 0; }
    // Ends a running tournament: a won one gives its crown, achievements and
    // avatar unlocks; either way the result waits to be shown. Saved; a
    // tournament that is not running changes nothing.
    void FinishTournament();
    // WIN_LOSS while a result waits, else IN_PROGRESS while one runs, else READY_TO_START.
    STATE GetTournamentState() const;
    // The player's opponent in the round at tier + offset (0 the current, 1 the
    // one before); nullptr outside the ladder or in a list without the player.
    const TournamentOpponent* GetOpponent(int offset) const;
    // The translated round name by tier ("First Round" ... "Finished"); empty for any other tier.
    std::string GetTournamentRound() const;
    // The level of the current round; a round without one, or with a name the
    // table lacks, draws a level from the engine's seeded random source. None
    // when the table is empty.
    const LevelData* GetLevelToLoad();
    // Readies the current round's battle as the ladder does before it: save
    // slot 10 selected and reset with the level's upgrade points, level 12 and
    // the tournament's difficulty, saved. The level, or nullptr with nothing
    // changed when there is no opponent (or no level) to play.
    const LevelData* PrepareRound();
    // Finishes a running tournament whose final is won (its crown); false, doing nothing, otherwise.
    bool ReceiveCrown();
    // The crowns of every difficulty.
    int TotalCrowns() const { return crownsNormal + crownsHard + crownsInsane; }
    // The avatar in use by its exact name ("Miner" ... "Giant"); NONE for any other name.
    AvatarType GetAvatarType() const;
    // The avatar entry of that name; nullptr when the table has none.
    const AvatarData* GetAvatarData(const std::string& name) const;
    // The table has the avatar and its crowns are won.
    bool IsAvatarUnlocked(const std::string& name) const;
    // Picks the avatar when the table has it (reported, saved); false, with the avatar kept, otherwise.
    bool SetAvatar(const std::string& name);
    // "GRANDMA" becomes "Grandma": the name of the kind's pictures.
    static std::string PictureName(const std::string& typeName);

    // The template and the roster (read by the first Load).
    TournamentTemplate data;
    bool isLoaded = false;
    // The Unix time in seconds (UTC); the system clock unless a test sets it.
    std::function<std::int64_t()> unixNow;

private:
    void GiveCrown();
    void UnlockAvatars();
    // Whether the ladder has the shape a draw gives it, with the player in every list.
    bool IsUsableLadder() const;

    platform::Engine& engine_;
};

}  // namespace quendar
