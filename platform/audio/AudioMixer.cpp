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
    UseDefaults();
    std::string start = kStartSnapshot;
    if (!engine.templates().Exists(kConfigPath)) {
        Log::Info("AudioMixer: no Audio/Mixer.json; using the built-in groups and snapshots");
    } else if (const json* config = engine.templates().Get(kConfigPath)) {
        ReadConfig(*config);
        if (auto it = config->find("startSnapshot"); it != config->end() && it->is_string()) start = *it;
    }
    TransitionTo(start, 0);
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
    groups_[kDuck2].duckedBy = {kDefault, kDuck1};
    groups_[kDuck2].duckLevel = 0.6f;
    groups_[kDuck3].duckedBy = {kDefault, kDuck1, kDuck2};
    groups_[kDuck3].duckLevel = 0.5f;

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
        if (reportedGroups_.insert(group).second)
            Log::Warning("AudioMixer: no mixer group \"" + group + "\"; the source plays without a group");
        return 1;
    }
    return it->second.level * it->second.duck;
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
        group.from = group.level;
        group.to = level == it->second.end() ? 1 : level->second;
    }
    snapshot_ = snapshot;
    transitionLength_ = transitionLeft_ = std::max(0.0, seconds);
    AdvanceTransition(0);
    return true;
}

void AudioMixer::AdvanceTransition(double seconds) {
    transitionLeft_ -= seconds;
    if (transitionLeft_ <= kTimeTolerance) transitionLeft_ = 0;
    const float done = transitionLength_ > 0 ? float(1 - transitionLeft_ / transitionLength_) : 1;
    for (auto& [name, group] : groups_) group.level = Lerp(group.from, group.to, done);
}

void AudioMixer::AdvanceSources(double seconds) {
    sounding_.clear();
    voiced_.clear();
    // Most sources stay registered long after their last voice ended: one pass finds the few with voices.
    for (auto* source : sources_) {
        if (!source->HasVoices()) continue;
        source->Advance(seconds);
        if (source->isPlaying()) sounding_.push_back(&source->mixerGroup);
        if (source->HasVoices()) voiced_.push_back(source);
    }
}

void AudioMixer::AdvanceDucking(double seconds) {
    auto isSounding = [&](const std::string& group) {
        return std::any_of(sounding_.begin(), sounding_.end(), [&](const std::string* g) { return *g == group; });
    };
    for (auto& [name, group] : groups_) {
        // Mostly nothing sounds: then no group is ducked, and no names need comparing.
        const bool ducked =
            !sounding_.empty() && std::any_of(group.duckedBy.begin(), group.duckedBy.end(), isSounding);
        const float target = ducked ? group.duckLevel : 1;
        // A group at its target stays there, as MoveTowards would leave it, with no step worked out.
        const bool settled = group.duck == target || !(duckSeconds_ > 0);
        const float swing = std::fabs(1 - group.duckLevel);
        group.duck = settled ? target : MoveTowards(group.duck, target, swing * float(seconds) / duckSeconds_);
    }
}

void AudioMixer::Add(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioMixer::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioMixer::AfterLateUpdate() {
    const double seconds = engine_.clock().UnscaledDeltaTime();
    // A finished transition left every level at its end, where each later frame would set it again.
    if (IsTransitioning()) AdvanceTransition(seconds);
    AdvanceSources(seconds);
    AdvanceDucking(seconds);
    const Vec2 listener = engine_.mainCamera().Position();
    for (auto* source : voiced_) source->Refresh(listener);
}

}  // namespace platform
