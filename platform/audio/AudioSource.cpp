/*
 * Plays clips as voices whose positions are counted by the mixer's frame update, not read back
 * from the device. A voice without a channel therefore still runs for its clip's length and ends
 * on time. Play replaces the one main voice, while one-shots pile up beside it. Starting the first
 * voice registers the source with the mixer, which then calls Advance and Refresh each frame until
 * the source is disabled or destroyed.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

AudioSource::~AudioSource() {
    // The mixer holds a plain pointer to this source, which must not outlive it.
    if (mixer_) mixer_->Remove(this);
}

AudioClip* AudioSource::clip() {
    // Looked up on first need. A name with no clip leaves clip_ null, so the next call asks again.
    if (!clip_ && !clipName_.empty()) clip_ = Mixer().clips().Get(clipName_);
    return clip_;
}

void AudioSource::SetClip(AudioClip* clip) {
    clip_ = clip;
    clipName_ = clip ? clip->name() : std::string();
}

bool AudioSource::CanPlay(const AudioClip* clip, const char* what) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("AudioSource on \"") + gameObject().name() + "\": cannot " + what +
                     " while the source is not active and enabled");
        return false;
    }
    // A null clip or one of length 0 is refused without a message here.
    return clip && clip->IsPlayable();
}

void AudioSource::Play() {
    AudioClip* played = clip();
    if (!CanPlay(played, "play")) return;
    // Frees the old voice's channel before the new claim; once main_ is overwritten, its ticket
    // would be lost and the slot would stay taken. One-shots play on.
    if (main_) AudioDevice::Get().Release(main_->claim);
    ResumeAll();
    main_ = StartVoice(played, 1, loop);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay(clip, "play a one-shot")) return;
    // One pause flag covers all voices, so a new shot on a paused source also resumes the older
    // ones.
    ResumeAll();
    shots_.push_back(StartVoice(clip, volumeScale, false));
}

AudioSource::Voice AudioSource::StartVoice(AudioClip* clip, float scale, bool loops) {
    if (!mixer_) {
        mixer_ = &Mixer();
        mixer_->Add(this);
    }
    Voice voice;
    voice.clip = clip;
    voice.scale = scale;
    voice.loops = loops;
    AudioDevice& device = AudioDevice::Get();
    voice.claim = device.ClaimChannel(priority);
    if (device.Holds(voice.claim)) {
        const Vec2 listener = Listener();
        // Levels are set before the start, so the sound does not begin at the volume and pan the
        // channel's last user left.
        device.SetLevels(voice.claim, OutputVolume(listener) * scale, Pan(listener));
        device.Start(voice.claim, clip->Chunk(), loops);
    }
    return voice;
}

void AudioSource::Stop() {
    ForEachVoice([](Voice& v) { AudioDevice::Get().Release(v.claim); });
    main_.reset();
    shots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // Also stops Advance, so positions stand still along with the channels.
    paused_ = true;
    ForEachVoice([](Voice& v) { AudioDevice::Get().Pause(v.claim); });
}

void AudioSource::UnPause() { ResumeAll(); }

void AudioSource::ResumeAll() {
    if (!paused_) return;
    paused_ = false;
    ForEachVoice([](Voice& v) { AudioDevice::Get().Resume(v.claim); });
}

template <class F>
void AudioSource::ForEachVoice(F&& call) {
    if (main_) call(*main_);
    for (auto& shot : shots_) call(shot);
}

double AudioSource::time() const { return main_ ? main_->position : 0; }

float AudioSource::Rolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    // The two tests above leave only distances strictly between the limits, so the divisor is
    // positive. With limits 2 and 10, a distance of 4 gives 6 / 8 = 0.75.
    return (maxDistance - distance) / (maxDistance - minDistance);
}

float AudioSource::Attenuation(Vec2 listener) const {
    const float distance = Vec2::Distance(transform().Position().xy(), listener);
    // A blend of 0 ignores distance; a blend of 0.5 with a rolloff of 0.75 gives 0.875.
    return Lerp(1, Rolloff(distance, minDistance, maxDistance), Clamp01(spatialBlend));
}

float AudioSource::Pan(Vec2 listener) const {
    if (maxDistance <= 0) return 0;
    // Only the horizontal offset counts: 5 units to the right with a maxDistance of 10 is 0.5,
    // which a blend of 0.5 halves to 0.25.
    const float offset = (transform().Position().x - listener.x) / maxDistance;
    return Clamp(offset, -1, 1) * Clamp01(spatialBlend);
}

float AudioSource::OutputVolume(Vec2 listener) const { return LevelFor(listener, Mixer().GroupVolume(mixerGroup)); }

float AudioSource::LevelFor(Vec2 listener, float groupVolume) const {
    // A volume above 1 is not capped here, so it can offset attenuation: 2 at an attenuation of
    // 0.25 gives 0.5.
    return std::max(0.f, volume) * groupVolume * Attenuation(listener);
}

bool AudioSource::AdvanceVoice(Voice& voice, double seconds) {
    // A fresh voice sits out one advance, so the length of the frame it started in is not counted
    // as played.
    if (voice.fresh) {
        voice.fresh = false;
        return true;
    }
    voice.position += seconds;
    const double length = voice.clip->length();
    if (voice.position < length) return true;
    if (voice.loops) {
        // fmod handles a step longer than the clip: position 4.5 in a 2-second clip becomes 0.5.
        // The length is above 0 because CanPlay admits only playable clips.
        voice.position = std::fmod(voice.position, length);
        return true;
    }
    // The device does not free a slot when its sound ends, so a finished voice has to give it
    // back.
    AudioDevice::Get().Release(voice.claim);
    return false;
}

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    if (main_ && !AdvanceVoice(*main_, seconds)) main_.reset();
    std::erase_if(shots_, [&](Voice& shot) { return !AdvanceVoice(shot, seconds); });
}

void AudioSource::Refresh(Vec2 listener, float groupVolume) {
    // A source stays with the mixer after its voices end: with none there are no levels to set.
    if (!HasVoices()) return;
    const float level = LevelFor(listener, groupVolume);
    const float pan = Pan(listener);
    ForEachVoice([&](Voice& v) { AudioDevice::Get().SetLevels(v.claim, level * v.scale, pan); });
}

Vec2 AudioSource::Listener() const { return engine().mainCamera().Position(); }

AudioMixer& AudioSource::Mixer() const { return AudioMixer::Of(engine()); }

void AudioSource::VisitSettings(SettingsVisitor& s) {
    s("clip", clipName_);
    // The name may have changed, so the cached clip is dropped and clip() looks it up again.
    if (s.mode() == SettingsVisitor::Mode::Read) clip_ = nullptr;
    s("volume", volume);
    s("loop", loop);
    s("priority", priority);
    s("spatialBlend", spatialBlend);
    s("minDistance", minDistance);
    s("maxDistance", maxDistance);
    s("mixerGroup", mixerGroup);
    s("playOnAwake", playOnAwake);
}

std::string AudioSource::CheckSettings() const {
    if (volume < 0) return "volume must not be negative";
    if (minDistance < 0 || maxDistance <= minDistance) return "maxDistance must be larger than minDistance (both 0 or more)";
    return {};
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (mixer_) mixer_->Remove(this);
    // Cleared so that the next voice after enabling registers the source again.
    mixer_ = nullptr;
}

}  // namespace platform
