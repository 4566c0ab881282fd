#pragma once
// The clip library: the WAV files of one folder (content/Sounds), filed by key.
// A clip's key is its name up to the last "_", or the whole name when it has
// none: Thunder, Thunder_1 and Thunder_2 are the three clips of "Thunder", and
// a key that itself holds "_" needs one more suffix (Get_a_Star_1 is a clip of
// "Get_a_Star"; a clip named Get_a_Star is filed under "Get_a"). Keys match
// exactly. The folder is listed on first use; clips are made when first asked
// for and kept.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClips {
public:
    explicit AudioClips(std::string folder) : folder_(std::move(folder)) {}

    static std::string KeyOf(const std::string& clipName);

    const std::string& folder() const { return folder_; }
    // Whether any clip is filed under the key (never logs).
    bool Has(const std::string& key);
    // Every clip of the key, by name; empty (logged once a key) when none.
    const std::vector<AudioClip*>& List(const std::string& key);
    // The clip of exactly this file name (without ".wav"); nullptr (logged once) when missing.
    AudioClip* Get(const std::string& name);
    // Every key, sorted.
    std::vector<std::string> Keys();

private:
    void Scan();

    std::string folder_;
    bool scanned_ = false;
    std::map<std::string, std::vector<std::string>> namesByKey_;
    std::map<std::string, std::vector<AudioClip*>> clipsByKey_;
    std::map<std::string, std::unique_ptr<AudioClip>> clips_;
    std::set<std::string> reported_;
};

}  // namespace platform
