/*
 * Answers for the two sound switches from cached fields and names the mixer snapshot that fits
 * them. Getters and setters call Load first, which fills the fields from the preferences once; a
 * setter then changes its field and Save writes both. The store is not read again after that, so a
 * change made to it elsewhere goes unseen.
 */
#include "services/SoundSettingsData.h"

#include <cstdint>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"

namespace quendar {
namespace {

constexpr const char* kMusicKey = "isMusicEnabled";
constexpr const char* kEffectsKey = "isEffectsEnabled";

}  // namespace

SoundSettingsData& SoundSettingsData::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<SoundSettingsData>();
}

bool SoundSettingsData::IsMusicEnabled() {
    Load();
    return _isMusicEnabled;
}

bool SoundSettingsData::IsSoundEnabled() {
    Load();
    return _isEffectsEnabled;
}

// Each setter reads first: Save writes both switches, and the other must not be lost.
void SoundSettingsData::SetMusicEnabled(bool enabled) {
    Load();
    _isMusicEnabled = enabled;
    Save();
}

void SoundSettingsData::SetEffectsEnabled(bool enabled) {
    Load();
    _isEffectsEnabled = enabled;
    Save();
}

void SoundSettingsData::Load() {
    if (_isLoaded) return;
    _isMusicEnabled = ReadSwitch(kMusicKey);
    _isEffectsEnabled = ReadSwitch(kEffectsKey);
    _isLoaded = true;
}

bool SoundSettingsData::ReadSwitch(const char* key) const {
    // Looked up among the raw values, so that a missing key and a value of another type can be
    // told apart.
    const auto& values = platform::Preferences(engine_).values();
    auto it = values.find(key);
    if (it == values.end()) return true;
    if (const auto* number = std::get_if<std::int64_t>(&it->second)) return *number == 1;
    platform::Log::Warning(std::string("SoundSettingsData: \"") + key + "\" is not a whole number; the switch stays on");
    return true;
}

// Writes the fields as they stand without loading them, so Load must have run before.
void SoundSettingsData::Save() {
    platform::PreferenceStore& prefs = platform::Preferences(engine_);
    prefs.SetInt(kEffectsKey, _isEffectsEnabled ? 1 : 0);
    prefs.SetInt(kMusicKey, _isMusicEnabled ? 1 : 0);
    prefs.Save();
}

// Music off with effects on, for example, gives "EffectsWithNoMusic".
std::string SoundSettingsData::GetAudioMixerSnapshotName() {
    Load();
    std::string name;
    if (_isMusicEnabled)
        name = _isEffectsEnabled ? "MusicWithEffects" : "MusicWithNoEffects";
    else
        name = _isEffectsEnabled ? "EffectsWithNoMusic" : "NoMusicNoEffects";
    platform::Log::Info("Audio mixer snapshot: " + name);
    return name;
}

}  // namespace quendar
