/*
 * Works out how loud each mixer group is and passes that to the sources once a frame. Two factors
 * are kept for each group: a level that snapshot transitions move, and a duck level that falls
 * while certain other groups sound. The constructor fills in defaults, lays the configuration over
 * them, links the groups to their duckers and applies the start snapshot, in that order. After
 * that, the frame update advances the transition, the voices and the ducking before it refreshes
 * the sources that still have voices.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr const char* kConfigPath = "Audio/Mixer";
constexpr const char* kStartSnapshot = "MusicWithEffects";
constexpr double kTimeTolerance = 1e-9;  // frame lengths do not add up exactly in binary

}  // namespace

AudioMixer::AudioMixer(Engine& engine)
    : engine_(engine), clips_(engine.templates().contentRoot() + "/Sounds") {
    // The defaults go in first, so a part of the configuration that is absent or does not read
    // simply leaves them standing.
    UseDefaults();
    std::string start = kStartSnapshot;
    if (!engine.templates().Exists(kConfigPath)) {
        Log::Info("AudioMixer: no Audio/Mixer.json; using the built-in groups and snapshots");
    } else if (const json* config = engine.templates().Get(kConfigPath)) {
        ReadConfig(*config);
        if (auto it = config->find("startSnapshot"); it != config->end() && it->is_string()) start = *it;
    }
    // Has to follow the reading of groups, which replaces the whole map: duckers are pointers into
    // it. They stay valid because the set of groups does not change after construction.
    FindDuckers();
    // Zero seconds applies the levels at once. If the start name is unknown, each group keeps its
    // initial level of 1 and snapshot_ stays empty.
    TransitionTo(start, 0);
}

void AudioMixer::FindDuckers() {
    for (auto& [name, group] : groups_) {
        group.duckers.clear();
        for (const std::string& by : group.duckedBy)
            if (auto it = groups_.find(by); it != groups_.end()) group.duckers.push_back(&it->second);
    }
}

void AudioMixer::UseDefaults() {
    const std::vector<std::string> effects = {kUI, kDefault, kDuck1, kDuck2, kDuck3};
    groups_.clear();
    for (const auto& name : effects) groups_[name] = {};
    groups_[kMusic] = {};
    // Important sounds duck the busy battle groups: each duck group gives way
    // to the groups above it.
    groups_[kDuck1].duckedBy = {kDefault};
    groups_[kDuck1].duckLevel = 0.8f;
    // Duckers do not add up: Duck2 goes to 0.6 whether Default, Duck1 or both are sounding.
    groups_[kDuck2].duckedBy = {kDefault, kDuck1};
    groups_[kDuck2].duckLevel = 0.6f;
    groups_[kDuck3].duckedBy = {kDefault, kDuck1, kDuck2};
    groups_[kDuck3].duckLevel = 0.5f;

    // The effects level covers every built-in group but Music, so the UI group is muted along with
    // the battle sounds.
    auto snapshot = [&](float effectsLevel, float musicLevel) {
        Snapshot s;
        for (const auto& name : effects) s[name] = effectsLevel;
        s[kMusic] = musicLevel;
        return s;
    };
    snapshots_ = {{"MusicWithEffects", snapshot(1, 1)},
                  {"MusicWithNoEffects", snapshot(0, 1)},
                  {"EffectsWithNoMusic", snapshot(1, 0)},
                  {"NoMusicNoEffects", snapshot(0, 0)}};
}

void AudioMixer::ReadConfig(const json& config) {
    if (!config.is_object()) {
        Log::Error("AudioMixer: Audio/Mixer.json is not an object; using the built-in set-up");
        return;
    }
    if (auto it = config.find("groups"); it != config.end()) ReadGroups(*it);
    if (auto it = config.find("snapshots"); it != config.end()) ReadSnapshots(*it);
    if (auto it = config.find("duckSeconds"); it != config.end()) {
        if (it->is_number() && it->get<float>() >= 0)
            duckSeconds_ = it->get<float>();
        else
            Log::Error("AudioMixer: \"duckSeconds\" must be a number of 0 or more; kept " + std::to_string(duckSeconds_));
    }
}

void AudioMixer::ReadGroups(const json& groups) {
    if (!groups.is_array() || groups.empty()) {
        Log::Error("AudioMixer: \"groups\" must be a list of named groups; kept the built-in groups");
        return;
    }
    // Filled apart from groups_, so one bad entry, such as one without a name, drops the whole
    // list instead of leaving a mix of read and built-in groups. Where a name is repeated, the
    // last entry wins.
    std::map<std::string, Group> read;
    try {
        for (const auto& entry : groups) {
            Group group;
            group.duckedBy = entry.value("duckedBy", std::vector<std::string>{});
            group.duckLevel = entry.value("duckLevel", 1.f);
            read[entry.at("name").get<std::string>()] = group;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("AudioMixer: \"groups\" does not read (") + e.what() + "); kept the built-in groups");
        return;
    }
    groups_ = std::move(read);
}

void AudioMixer::ReadSnapshots(const json& snapshots) {
    if (!snapshots.is_object()) {
        Log::Error("AudioMixer: \"snapshots\" must be an object of snapshots; kept the built-in snapshots");
        return;
    }
    // As with the groups, the built-in snapshots are replaced only when every entry reads.
    std::map<std::string, Snapshot> read;
    try {
        for (const auto& [name, levels] : snapshots.items()) read[name] = levels.get<Snapshot>();
    } catch (const std::exception& e) {
        Log::Error(std::string("AudioMixer: \"snapshots\" does not read (") + e.what() +
                   "); kept the built-in snapshots");
        return;
    }
    snapshots_ = std::move(read);
}

std::vector<std::string> AudioMixer::GroupNames() const {
    std::vector<std::string> names;
    for (const auto& [name, group] : groups_) names.push_back(name);
    return names;
}

float AudioMixer::GroupVolume(const std::string& group) const {
    if (group.empty()) return 1;
    auto it = groups_.find(group);
    if (it == groups_.end()) {
        ReportUnknownGroup(group);
        return 1;
    }
    // A snapshot level of 0.5 with a duck level of 0.6 gives 0.3.
    return it->second.level * it->second.duck;
}

void AudioMixer::ReportUnknownGroup(const std::string& group) const {
    // insert tells whether the name is new, which limits the log to one line a name. The set is
    // mutable because the const volume lookup reports through here too.
    if (reportedGroups_.insert(group).second)
        Log::Warning("AudioMixer: no mixer group \"" + group + "\"; the source plays without a group");
}

std::vector<std::string> AudioMixer::SnapshotNames() const {
    std::vector<std::string> names;
    for (const auto& [name, levels] : snapshots_) names.push_back(name);
    return names;
}

bool AudioMixer::TransitionTo(const std::string& snapshot, double seconds) {
    auto it = snapshots_.find(snapshot);
    if (it == snapshots_.end()) {
        Log::Warning("AudioMixer: no snapshot \"" + snapshot + "\"");
        return false;
    }
    for (auto& [name, group] : groups_) {
        auto level = it->second.find(name);
        // Starts from the level now, not from the end of the previous snapshot, so a transition
        // begun in the middle of another makes no jump.
        group.from = group.level;
        group.to = level == it->second.end() ? 1 : level->second;
    }
    snapshot_ = snapshot;
    transitionLength_ = transitionLeft_ = std::max(0.0, seconds);
    // With a length of 0 this sets the final levels right away; with a longer one it leaves the
    // levels at their start.
    AdvanceTransition(0);
    return true;
}

void AudioMixer::AdvanceTransition(double seconds) {
    transitionLeft_ -= seconds;
    // Stops a tiny binary remainder from costing an extra frame, and keeps an overshoot from
    // pushing done past 1.
    if (transitionLeft_ <= kTimeTolerance) transitionLeft_ = 0;
    // With 0.5 of 2 seconds left, done is 0.75, so a group going from 1 to 0 is at 0.25.
    const float done = transitionLength_ > 0 ? float(1 - transitionLeft_ / transitionLength_) : 1;
    for (auto& [name, group] : groups_) group.level = Lerp(group.from, group.to, done);
}

AudioMixer::Group* AudioMixer::GroupOf(std::size_t index) {
    const std::string& name = sources_[index]->mixerGroup;
    FoundGroup& kept = sourceGroups_[index];
    // A new entry has an empty name, just like a source without a group; found tells them apart. A
    // null group is kept as well, so an unknown name is searched for only when it changes.
    if (kept.found && kept.name == name) return kept.group;
    kept.name = name;
    kept.found = true;
    kept.group = nullptr;
    if (name.empty()) return nullptr;
    if (auto it = groups_.find(name); it != groups_.end())
        kept.group = &it->second;
    else
        ReportUnknownGroup(name);
    return kept.group;
}

void AudioMixer::AdvanceSources(double seconds) {
    voiced_.clear();
    voicedGroups_.clear();
    // Flags from the last frame are cleared before new ones are set; otherwise a group would go on
    // ducking others after its sounds ended.
    for (Group* group : sounded_) group->sounding = false;
    sounded_.clear();
    // Most sources stay registered long after their last voice ended: one pass finds the few with voices.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* source = sources_[i];
        if (!source->HasVoices()) continue;
        source->Advance(seconds);
        // Advancing may have ended the last voice; such a source neither ducks others nor gets
        // levels this frame.
        if (!source->HasVoices()) continue;
        Group* group = GroupOf(i);
        // A source can have voices without playing: it then marks no group but is still listed for
        // the refresh.
        if (group && source->isPlaying() && !group->sounding) {
            group->sounding = true;
            sounded_.push_back(group);
        }
        voiced_.push_back(source);
        voicedGroups_.push_back(group);
    }
}

void AudioMixer::AdvanceDucking(double seconds) {
    for (auto& [name, group] : groups_) {
        const bool ducked = std::any_of(group.duckers.begin(), group.duckers.end(),
                                        [](const Group* by) { return by->sounding; });
        const float target = ducked ? group.duckLevel : 1;
        // A group at its target stays there, as MoveTowards would leave it, with no step worked out.
        const bool settled = group.duck == target || !(duckSeconds_ > 0);
        const float swing = std::fabs(1 - group.duckLevel);
        // With a duck level of 0.6 over 0.2 seconds the swing is 0.4, so a 0.05-second frame moves
        // by 0.1 and the full way takes four frames. A duckSeconds of 0 counts as settled, which
        // avoids dividing by it.
        group.duck = settled ? target : MoveTowards(group.duck, target, swing * float(seconds) / duckSeconds_);
    }
}

void AudioMixer::Add(AudioSource* source) {
    // A source listed twice would have its voices advanced twice a frame.
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
    sources_.push_back(source);
    sourceGroups_.emplace_back();
}

void AudioMixer::Remove(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    // The two lists share their indexes, so both entries go. This one goes first because its index
    // is worked out from the iterator that the next erase invalidates.
    sourceGroups_.erase(sourceGroups_.begin() + (it - sources_.begin()));
    sources_.erase(it);
}

void AudioMixer::AfterLateUpdate() {
    const double seconds = engine_.clock().UnscaledDeltaTime();
    // A finished transition left every level at its end, where each later frame would set it again.
    if (IsTransitioning()) AdvanceTransition(seconds);
    // The order matters: ducking reads the sounding flags set here, and the refresh below uses the
    // finished levels and the voiced_ list gathered here.
    AdvanceSources(seconds);
    AdvanceDucking(seconds);
    const Vec2 listener = engine_.mainCamera().Position();
    for (std::size_t i = 0; i < voiced_.size(); ++i) {
        const Group* group = voicedGroups_[i];
        voiced_[i]->Refresh(listener, group ? group->level * group->duck : 1.f);
    }
}

}  // namespace platform
