#pragma once
// The sound service: every part of the game plays its sounds by key through
// it. A key names the clips of content/Sounds filed under it (see AudioClips),
// and a play picks one of them at random. Interface sounds are heard flat at
// the camera, overlapping as one-shots on the camera's own source; positioned
// sounds take one of a pool of 20 sources that fade with their distance from
// the camera. Each sound goes to one of five mixer groups; what the groups do
// (levels, ducking, muting) is the mixer's set-up (content/Audio/Mixer.json).
//
// One service per engine, made from the template "SoundManager" by the first
// play (or Init) and kept across scene changes; it finds the new scene's
// camera after each change. Nothing here fails loudly: an unknown key, or a
// scene without a camera, plays nothing.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "services/SoundSceneWatch.h"

namespace platform {
class AudioClip;
class AudioSource;
class CameraComponent;
class Engine;
}  // namespace platform

namespace quendar {

class SoundManager : public platform::Component {
public:
    enum class MIXER_GROUP { UI = 0, DEFAULT = 1, DUCK1 = 2, DUCK2 = 3, DUCK3 = 4 };
    static constexpr int NumAudioSources = 20;

    // What the service last started, so that a test can tell what was heard.
    struct Played {
        std::string key;   // the key the clip is filed under
        std::string clip;  // the clip's name
        float volume = 0;
        int priority = 0;
        std::string mixerGroup;  // empty: no group
        bool spatialize = false;
        bool userInterface = false;  // a one-shot on the camera's source
    };

    // Template settings: the mixer groups of MIXER_GROUP, in its order.
    std::string UIMixerGroup = "UI";
    std::string defaultMixerGroup = "Default";
    std::string duck1MixerGroup = "Duck1";
    std::string duck2MixerGroup = "Duck2";
    std::string duck3MixerGroup = "Duck3";
    // The pool's fall-off, in screen widths of the camera at the time the pool is built.
    float minDistanceInScreenWidths = 0.45f;
    float maxDistanceInScreenWidths = 1.0f;

    // Makes the engine's service once, from the template "SoundManager" (the
    // code defaults stand in when it does not load, logged); returns it.
    static SoundManager& Init(platform::Engine& engine);
    // The engine's service; nullptr until one is made.
    static SoundManager* Instance(platform::Engine& engine);

    // Plays one random clip of the key as an interface sound; nothing for an unknown key or without a camera.
    static void PlaySoundUserInterface(platform::Engine& engine, const std::string& key, float volumeModifier);
    // Plays the clip as an interface sound; nothing without a clip or a camera.
    static void PlaySoundUserInterface(platform::Engine& engine, platform::AudioClip* clip, float volumeModifier);
    // Plays one random clip of the key on a pool source at the position moved to
    // the camera's depth; nothing for an unknown key or without a camera.
    static void PlayRandomSound(platform::Engine& engine, const std::string& key, platform::Vec3 position,
                                float volumeModifier, bool spatialize, int priority, MIXER_GROUP mixerGroup);
    // Whether clips are filed under exactly this key.
    static bool SoundExistsAndIsLoaded(platform::Engine& engine, const std::string& key);
    // One clip of the key, each equally likely; nullptr for an unknown key.
    static platform::AudioClip* RetrieveRandomSoundOfType(platform::Engine& engine, const std::string& key);
    // The camera's source; without one, the pool source FindAudioSourceToPlayOn chooses.
    static platform::AudioSource* GetUserInterfaceAudioSource(platform::Engine& engine);

    // The first idle pool source; when all play, the one playing the least
    // important sound (largest priority number, first among equals). The
    // priority asked for does not take part in the choice.
    platform::AudioSource* FindAudioSourceToPlayOn(int priority);
    // Sets the source up for the clip and starts it: a one-shot on the camera's
    // source, a plain play (cutting what it played) on a pool source.
    void PlaySoundOnAudioSource(platform::Vec3 position, float volumeModifier, int priority, MIXER_GROUP mixerGroup,
                                platform::AudioSource* source, platform::AudioClip* clip, bool spatialize);
    // The position at the camera's depth, so that only x and y count.
    platform::Vec3 ModifyPositionToBeAtSameDepthAsCamera(platform::Vec3 position) const;
    // The mixer group of the value; empty (no group) for a value outside 0..4.
    std::string GetMixerGroup(MIXER_GROUP mixerGroup) const;

    // Builds the pool of NumAudioSources sources anew.
    void SetupAudioSources();
    // Files every clip of content/Sounds under its key.
    void Load();
    // Takes the scene's main camera and its audio source (adding one, routed to the UI group, when it has none).
    void SetupCamera();
    // SetupAudioSources, then Load.
    void Setup();

    // Sounds started since the service was made.
    int playCount() const { return playCount_; }
    const Played& lastPlayed() const { return lastPlayed_; }

    void VisitSettings(platform::SettingsVisitor& s) override;
    std::string CheckSettings() const override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs SetupCamera when another scene has come in since the last look, or while there is no camera.
    void FollowSceneChange();
    platform::CameraComponent* Camera() const;
    platform::AudioClip* RandomClipOf(const std::string& key);
    // The clips filed under the key; nullptr when none are.
    const std::vector<platform::AudioClip*>* ClipsOf(const std::string& key) const;
    // One of the clips, drawn at random; nullptr (with no draw) when there are none.
    platform::AudioClip* RandomClipIn(const std::vector<platform::AudioClip*>& clips);
    platform::AudioSource* UserInterfaceSource();
    void PlayOnInterfaceSource(platform::AudioClip* clip, float volumeModifier);

    std::map<std::string, std::vector<platform::AudioClip*>> _sounds;
    std::array<platform::AnyLife<platform::AudioSource>, NumAudioSources> _audioSources;
    platform::Weak<platform::CameraComponent> _camera;
    platform::Weak<platform::AudioSource> _cameraAudioSource;
    SoundSceneWatch sceneWatch_;
    platform::Random random_;  // its own, so that sound never changes what the game draws
    int playCount_ = 0;
    Played lastPlayed_;
};

}  // namespace quendar
