#pragma once
// The cloud copy of the player's records: the texts of the local records as
// they are stored, and three Endless Undead numbers. Written as one JSON
// object with its fields in a fixed order (docs/progress.md has the format)
// and sent as 7-bit ASCII: every character outside ASCII becomes "?".
//
// Reading it back is the merge: each record has its rule (the other
// installations' gem and item cells taken, bought skins added, missing
// campaign slots filled, the higher Endless Undead records and crown counts
// kept, the missions' best of both). The chest record travels along but is
// never merged back.
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace quendar {

struct CloudSyncData {
    // Numbers above these, or below 0, are not used.
    static constexpr int kMostNights = 1'000'000;
    static constexpr int kMostKills = 1'000'000'000;
    static constexpr int kMostCrowns = 1'000'000;

    std::string items;
    std::string skinData;
    std::string lootBoxSaveData;
    std::string campaign0;  // each slot's record; empty: no slot
    std::string campaign1;
    std::string campaign2;
    std::string sagaSaveData;
    std::string tournament;
    int endlessUndead_bestDaysSurvived = 0;
    int endlessUndead_zombiesKilled = 0;  // never filled
    int endlessUndead_totalZombiesKilled = 0;

    // The record of this installation's stores now.
    static CloudSyncData FromLocal(platform::Engine& engine);
    // The record in text; none, with problem set, when it is not one (not an
    // object, or a field of the wrong kind). A number outside its range reads
    // as 0 (logged); a missing field keeps its default.
    static std::optional<CloudSyncData> Read(std::string_view text, std::string& problem);
    // The JSON text, fields in their order.
    std::string ToJson() const;
    // Two records are equal when their texts are.
    bool Equals(const CloudSyncData& other) const { return ToJson() == other.ToJson(); }
    // text with each character outside ASCII as one "?".
    static std::string ToAscii(std::string_view text);

    // Merges this cloud record into the local stores, by each record's rule,
    // and saves them. False, logged, when a record of it cannot be read: then
    // nothing was changed when the fault was found before the merge began, and
    // at worst the missions record alone was not merged.
    bool Sync(platform::Engine& engine) const;

private:
    // Each record text that is not empty reads as a JSON object; problem names the first that does not.
    bool TextsAreRecords(std::string& problem) const;
    void SyncSkins(platform::Engine& engine) const;
    void SyncCampaignSlots(platform::Engine& engine) const;
    void SyncEndlessUndead(platform::Engine& engine) const;
    void SyncTournament(platform::Engine& engine) const;
};

}  // namespace quendar
