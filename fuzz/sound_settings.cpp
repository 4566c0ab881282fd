// The sound switches are read from the player's preference file, where any
// value of any type may stand under their keys: reading must give a switch
// that is on or off, one of the four mixer snapshots, and write whole numbers back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/SoundSettingsData.h"

namespace {

// Takes bytes off the front of the input.
struct Bytes {
    const uint8_t* data;
    size_t size;

    template <class T>
    T Take() {
        T value{};
        const size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

// One byte picks what the key holds (nothing, a whole number, a real or a text); the value follows.
void StoreOne(platform::PreferenceStore& store, const char* key, Bytes& in) {
    switch (in.Take<uint8_t>() % 4) {
        case 0: break;
        case 1: store.SetInt64(key, in.Take<int64_t>()); break;
        case 2: store.SetFloat(key, in.Take<float>()); break;
        case 3: {
            const size_t length = in.Take<uint8_t>() % 16;
            std::string text;
            while (text.size() < length && in.size > 0) text.push_back(static_cast<char>(in.Take<uint8_t>()));
            store.SetString(key, text);
            break;
        }
    }
}

bool IsSnapshot(const std::string& name) {
    return name == "MusicWithEffects" || name == "MusicWithNoEffects" || name == "EffectsWithNoMusic" ||
           name == "NoMusicNoEffects";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Clear();
    platform::EngineOptions options;
    options.preferencesPath = (quendar::fuzz::Scratch().path() / "prefs.db").string();
    platform::Engine engine(options);
    platform::PreferenceStore& store = platform::Preferences(engine);
    Bytes in{data, size};
    StoreOne(store, "isMusicEnabled", in);
    StoreOne(store, "isEffectsEnabled", in);

    auto& settings = quendar::SoundSettingsData::Of(engine);
    if (!IsSnapshot(settings.GetAudioMixerSnapshotName())) __builtin_trap();
    const bool music = settings.IsMusicEnabled();
    settings.SetEffectsEnabled(!settings.IsSoundEnabled());
    // Both keys now hold whole numbers, and the music switch is as it was read.
    if (store.GetInt("isMusicEnabled", -1) != (music ? 1 : 0)) __builtin_trap();
    if (store.GetInt("isEffectsEnabled", -1) != (settings.IsSoundEnabled() ? 1 : 0)) __builtin_trap();
    return 0;
}
