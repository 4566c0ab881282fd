#pragma once
// Plays clips from its object's position. A source has one main voice (Play,
// which replaces what it was playing) and any number of overlapping one-shots
// (PlayOneShot). Each voice holds a mixing channel while the device is audible
// and is timed on the unscaled clock either way, so a source is "playing" for
// its clip's length on the silent device too. Time scale does not pause a
// source: only Pause does.
//
// The level heard is volume × the one-shot's scale × the mixer group's volume
// × the fall-off: full up to minDistance from the listener (the main camera),
// falling linearly to silence at maxDistance, blended with the flat level by
// spatialBlend (0 flat, 1 fully positioned). The stereo pan follows the x
// offset from the listener, full left or right at maxDistance.
//
// Template name "AudioSource"; settings: clip (a clip name under
// content/Sounds), volume, loop, priority, spatialBlend, minDistance,
// maxDistance, mixerGroup, playOnAwake.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class AudioClip;
class AudioMixer;

class AudioSource : public Component {
public:
    float volume = 1;         // 0..1; more is allowed and clamped at the output
    bool loop = false;        // read when Play starts the main voice
    int priority = 128;       // 0..255; a lower number is more important when channels run out
    float spatialBlend = 0;   // 0: heard flat; 1: fully positioned
    float minDistance = 1;    // world units
    float maxDistance = 10;   // world units
    std::string mixerGroup;   // a group of the engine's AudioMixer; empty or unknown: none
    bool playOnAwake = false; // plays each time the source becomes enabled

    ~AudioSource() override;

    // The main voice's clip; the "clip" setting names it and is looked up on first use.
    AudioClip* clip();
    void SetClip(AudioClip* clip);

    // Starts the clip from its beginning on the main voice. Nothing (logged)
    // while the source is not active and enabled; nothing without a playable clip.
    void Play();
    // Plays the clip once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1);
    // Ends every voice.
    void Stop();
    void Pause();
    void UnPause();

    // A voice is sounding and the source is not paused.
    bool isPlaying() const { return !paused_ && HasVoices(); }
    // It holds a voice, paused or not: without one a frame has nothing to move on or set.
    bool HasVoices() const { return main_ || !shots_.empty(); }
    bool isPaused() const { return paused_; }
    // Seconds into the main voice's clip; 0 without one.
    double time() const;

    // Levels, for a listener at the given point.
    static float Rolloff(float distance, float minDistance, float maxDistance);
    float Attenuation(Vec2 listener) const;
    float Pan(Vec2 listener) const;
    float OutputVolume(Vec2 listener) const;  // volume × group × attenuation

    // Driven by the mixer once a frame: moves the voices on by the unscaled
    // seconds, ends those that ran out, then sets the channel levels, with the
    // volume of the source's group (which the mixer has in hand).
    void Advance(double seconds);
    void Refresh(Vec2 listener, float groupVolume);

    void VisitSettings(SettingsVisitor& s) override;
    std::string CheckSettings() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AudioClip* clip = nullptr;
        float scale = 1;
        bool loops = false;
        double position = 0;
        bool fresh = true;  // started this frame: its clock starts with the next one
        AudioDevice::Claim claim;
    };

    bool CanPlay(const AudioClip* clip, const char* what);
    Voice StartVoice(AudioClip* clip, float scale, bool loops);
    // Moves the voice on; false once it has run out.
    bool AdvanceVoice(Voice& voice, double seconds);
    void ResumeAll();
    template <class F>
    void ForEachVoice(F&& call);
    Vec2 Listener() const;
    float LevelFor(Vec2 listener, float groupVolume) const;
    AudioMixer& Mixer() const;

    std::string clipName_;
    AudioClip* clip_ = nullptr;
    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    bool paused_ = false;
    AudioMixer* mixer_ = nullptr;  // set while registered with the mixer
};

}  // namespace platform
