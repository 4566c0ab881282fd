/*
 * Indexes the .wav names of a folder by key and makes clips from that index on request. The folder
 * is listed once, before the first lookup that needs it, so files added later are not seen. One
 * map owns the clips and drops none, so the pointers that Get and List hand out last as long as
 * the library.
 */
#include "platform/audio/AudioClips.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {

std::string AudioClips::KeyOf(const std::string& clipName) {
    const auto cut = clipName.rfind('_');
    return cut == std::string::npos ? clipName : clipName.substr(0, cut);
}

void AudioClips::Scan() {
    if (scanned_) return;
    // Set before the listing, so a folder that cannot be read is tried and logged once.
    scanned_ = true;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
        if (entry.path().extension() == ".wav") {
            const std::string name = entry.path().stem().string();
            namesByKey_[KeyOf(name)].push_back(name);
        }
    if (error) Log::Warning("AudioClips: cannot list " + folder_ + ": " + error.message());
    // Directory order is unspecified; sorting gives List a stable order. It compares characters,
    // so Thunder_10 comes before Thunder_2.
    for (auto& [key, names] : namesByKey_) std::sort(names.begin(), names.end());
}

bool AudioClips::Has(const std::string& key) {
    Scan();
    return namesByKey_.count(key) != 0;
}

const std::vector<AudioClip*>& AudioClips::List(const std::string& key) {
    auto it = clipsByKey_.find(key);
    if (it != clipsByKey_.end()) return it->second;
    std::vector<AudioClip*> clips;
    if (Has(key)) {
        for (const auto& name : namesByKey_.at(key)) clips.push_back(Get(name));
    } else if (reported_.insert("key " + key).second) {
        Log::Warning("AudioClips: no clip for the sound key \"" + key + "\" in " + folder_);
    }
    // An empty list is kept too, so a missing key is looked up once. Later inserts into a std::map
    // leave the returned reference valid.
    return clipsByKey_.emplace(key, std::move(clips)).first->second;
}

AudioClip* AudioClips::Get(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    Scan();
    auto key = namesByKey_.find(KeyOf(name));
    // The name has to be in the index exactly, which keeps lookups case-sensitive even where the
    // file system is not.
    if (key == namesByKey_.end() || std::find(key->second.begin(), key->second.end(), name) == key->second.end()) {
        if (reported_.insert("clip " + name).second)
            Log::Warning("AudioClips: no clip \"" + name + "\" in " + folder_);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(name, folder_ + "/" + name + ".wav");
    return clips_.emplace(name, std::move(clip)).first->second.get();
}

std::vector<std::string> AudioClips::Keys() {
    Scan();
    std::vector<std::string> keys;
    for (const auto& [key, names] : namesByKey_) keys.push_back(key);
    return keys;
}

}  // namespace platform
