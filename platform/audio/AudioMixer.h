#pragma once
// The engine's audio mixer: named groups that sources are routed to, named
// snapshots (a level for each group) with timed transitions, ducking, and the
// clip library. One per engine (AudioMixer::Of); updated after LateUpdate on
// the unscaled clock, so transitions and fades run on while the game is paused.
//
// Volumes are linear, 0..1. A source's level is multiplied by its group's
// volume: the snapshot level times the duck level. A group may be ducked by
// others: while any source routed to one of them plays, its duck level moves
// to duckLevel, and back to 1 after, each over duckSeconds.
//
// The set-up comes from content/Audio/Mixer.json:
//   { "groups": [ { "name": "Duck2", "duckedBy": ["Default"], "duckLevel": 0.6 }, ... ],
//     "duckSeconds": 0.2,
//     "snapshots": { "MusicWithEffects": { "Music": 1, "Default": 1, ... }, ... },
//     "startSnapshot": "MusicWithEffects" }
// A group a snapshot does not name is at 1 in it. Without the file (or for a
// part that does not read, logged) the code defaults below hold, which match
// the shipped file.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace platform {

class AudioSource;

class AudioMixer : public EngineSystem {
public:
    static constexpr const char* kUI = "UI";
    static constexpr const char* kDefault = "Default";
    static constexpr const char* kDuck1 = "Duck1";
    static constexpr const char* kDuck2 = "Duck2";
    static constexpr const char* kDuck3 = "Duck3";
    static constexpr const char* kMusic = "Music";

    // Made by the engine (Of); reads Audio/Mixer.json from its content root.
    explicit AudioMixer(Engine& engine);
    static AudioMixer& Of(Engine& engine) { return engine.GetOrCreateSystem<AudioMixer>(); }

    // The clips of content/Sounds.
    AudioClips& clips() { return clips_; }

    std::vector<std::string> GroupNames() const;
    bool HasGroup(const std::string& group) const { return groups_.count(group) != 0; }
    // The factor for sources routed to the group; 1 for no group ("") or an
    // unknown one (logged once).
    float GroupVolume(const std::string& group) const;

    std::vector<std::string> SnapshotNames() const;
    bool HasSnapshot(const std::string& snapshot) const { return snapshots_.count(snapshot) != 0; }
    // Moves every group from its level now to the snapshot's, linearly over
    // the given unscaled seconds (0 or less: at once). False (logged) for an
    // unknown snapshot, which leaves the levels as they are.
    bool TransitionTo(const std::string& snapshot, double seconds);
    // The snapshot last moved to.
    const std::string& snapshot() const { return snapshot_; }
    bool IsTransitioning() const { return transitionLeft_ > 0; }

    // Sources register themselves while they have voices.
    void Add(AudioSource* source);
    void Remove(AudioSource* source);

    void AfterLateUpdate() override;

private:
    struct Group {
        float level = 1;       // from the snapshots
        float duck = 1;        // from ducking
        std::vector<std::string> duckedBy;
        // The groups duckedBy names, found once the set-up is read: a frame tests a flag
        // of each rather than comparing names. A name that is no group ducks nothing:
        // a source routed to it plays without a group.
        std::vector<const Group*> duckers;
        bool sounding = false;  // a source routed to it plays this frame
        float duckLevel = 1;
        float from = 1, to = 1;  // the transition under way
    };
    using Snapshot = std::map<std::string, float>;

    void UseDefaults();
    void ReadConfig(const json& config);
    void ReadGroups(const json& groups);
    void ReadSnapshots(const json& snapshots);
    void FindDuckers();
    // The group of the source at that index of sources_; none for no group or an unknown
    // one (logged once, as GroupVolume does). Kept with the name it was found for, so a
    // frame compares the source's group name once rather than searching the groups.
    Group* GroupOf(std::size_t index);
    // Logs the first use of a name that is no group.
    void ReportUnknownGroup(const std::string& group) const;
    void AdvanceTransition(double seconds);
    // Moves the sources' voices on, gathering the sounding groups and the sources left with voices.
    void AdvanceSources(double seconds);
    void AdvanceDucking(double seconds);

    Engine& engine_;
    AudioClips clips_;
    std::map<std::string, Group> groups_;
    std::map<std::string, Snapshot> snapshots_;
    float duckSeconds_ = 0.2f;
    std::string snapshot_;
    double transitionLength_ = 0;
    double transitionLeft_ = 0;
    std::vector<AudioSource*> sources_;
    // Beside each source, the group last found for it and the name it was found by.
    struct FoundGroup {
        std::string name;
        Group* group = nullptr;
        bool found = false;
    };
    std::vector<FoundGroup> sourceGroups_;
    // The sources with voices after the frame moved them on, each with its group (none for
    // no group), looked up once a frame; kept so that a frame allocates nothing.
    std::vector<AudioSource*> voiced_;
    std::vector<const Group*> voicedGroups_;
    // The groups marked sounding this frame, to be unmarked at the next.
    std::vector<Group*> sounded_;
    mutable std::set<std::string> reportedGroups_;
};

}  // namespace platform
