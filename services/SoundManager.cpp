/*
 * Turns a key or a clip into a playing source. The static calls get the engine's one service
 * through Init, look for a changed scene, pick a clip and a source, and meet in
 * PlaySoundOnAudioSource, which sets the source up and starts it. The service registers itself in
 * an engine slot when it wakes, and builds its camera link, source pool and clip table there.
 * Camera and sources belong to the engine's objects and can go at any time, so they are looked up
 * through handles at each use.
 */
#include "services/SoundManager.h"

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::AudioClip;
using platform::AudioSource;
using platform::CameraComponent;
using platform::Engine;
using platform::GameObject;
using platform::Log;
using platform::Vec3;

namespace {

constexpr const char* kTemplate = "SoundManager";
// Also passed to the pool search when the camera has no source of its own.
constexpr int kInterfacePriority = 1;

// The engine's one service, if any.
SoundManager*& LiveService(Engine& engine) { return platform::SlotValue<SoundManager*, SoundManager>(engine); }

// The camera the engine draws with: the first camera found, while it is enabled.
CameraComponent* MainCameraOf(Engine& engine) {
    // If the first camera found is disabled, the answer is null, even when another one is enabled.
    CameraComponent* camera = engine.FindObjectOfType<CameraComponent>();
    return camera && camera->enabled() ? camera : nullptr;
}

}  // namespace

// ---- Making the service ----

SoundManager* SoundManager::Instance(Engine& engine) { return LiveService(engine); }

// Awake fills the slot that Instance reads, so looking at Instance after each attempt shows
// whether a service really woke.
SoundManager& SoundManager::Init(Engine& engine) {
    if (SoundManager* live = Instance(engine)) return *live;
    // Kept from the start, so that it wakes at once even while a scene is being built.
    GameObject* object = engine.Instantiate(kTemplate);
    engine.DontDestroyOnLoad(object);
    if (!Instance(engine)) {
        // A template that does not load, or that wakes no service: the code defaults stand in.
        Log::Error("SoundManager: the template \"SoundManager\" made no sound service; using the built-in set-up");
        // The template may have made an object without a service; it goes before a new one takes
        // its name.
        if (object) engine.Destroy(object);
        object = engine.CreateObject(kTemplate);
        engine.DontDestroyOnLoad(object);
        object->AddComponent<SoundManager>();
    }
    // Relies on AddComponent having run Awake by now, as the slot would otherwise still be null.
    SoundManager& service = *Instance(engine);
    service.gameObject().SetName(kTemplate);
    return service;
}

void SoundManager::Awake() {
    SoundManager*& live = LiveService(engine());
    // A second service leaves before it builds anything, so the first keeps its pool and its slot.
    if (live && live != this) {
        Log::Info("SoundManager: a sound service exists already; this one is removed");
        engine().Destroy(&gameObject());
        return;
    }
    live = this;
    // One placed under another object goes with its scene; the next play makes another.
    if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
    // The same engine seed gives the same sequence of clip choices.
    random_.Seed(engine().options().seed);
    SetupCamera();
    // Marked once this scene's camera has been looked for, so that only a later scene counts as a
    // change.
    sceneWatch_.Mark(engine());
    SetupAudioSources();
    Load();
}

void SoundManager::OnDestroy() {
    SoundManager*& live = LiveService(engine());
    // A duplicate removed in Awake comes through here too, and must not clear the slot of the
    // service that stays.
    if (live == this) live = nullptr;
}

void SoundManager::Update() { FollowSceneChange(); }

void SoundManager::VisitSettings(platform::SettingsVisitor& s) {
    s("UIMixerGroup", UIMixerGroup);
    s("defaultMixerGroup", defaultMixerGroup);
    s("duck1MixerGroup", duck1MixerGroup);
    s("duck2MixerGroup", duck2MixerGroup);
    s("duck3MixerGroup", duck3MixerGroup);
    s("minDistanceInScreenWidths", minDistanceInScreenWidths);
    s("maxDistanceInScreenWidths", maxDistanceInScreenWidths);
}

std::string SoundManager::CheckSettings() const {
    // Without the finite check an infinite maximum would pass, being larger than 0.45. Equal
    // distances are refused as well.
    const bool ordered = std::isfinite(minDistanceInScreenWidths) && std::isfinite(maxDistanceInScreenWidths) &&
                         minDistanceInScreenWidths >= 0 && maxDistanceInScreenWidths > minDistanceInScreenWidths;
    if (!ordered) return "maxDistanceInScreenWidths must be larger than minDistanceInScreenWidths (both 0 or more)";
    return {};
}

// ---- Set-up ----

void SoundManager::Setup() {
    SetupAudioSources();
    Load();
}

void SoundManager::SetupAudioSources() {
    // On the first call the handles are empty and nothing is removed. On a later one the old
    // sources stop at once, cutting their sounds.
    for (auto& old : _audioSources) {
        if (AudioSource* source = old.Get()) {
            source->Stop();
            engine().Destroy(&source->gameObject());
        }
    }
    // Fixed from here on: the battle camera does not change its view width.
    const float screenWidth = engine().mainCamera().ViewWidth();
    for (auto& slot : _audioSources) {
        auto* source = engine().CreateObject("AudioSource", &gameObject())->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 1;
        // With a view 20 units wide, the default settings give a minimum of 0.45 * 20 = 9 and a
        // maximum of 20.
        source->minDistance = minDistanceInScreenWidths * screenWidth;
        source->maxDistance = maxDistanceInScreenWidths * screenWidth;
        slot = source;
    }
}

void SoundManager::Load() {
    // Cleared first, so keys the clip library no longer has disappear. This also ends the life of
    // every list ClipsOf has pointed to.
    _sounds.clear();
    platform::AudioClips& clips = platform::AudioMixer::Of(engine()).clips();
    for (const std::string& key : clips.Keys()) _sounds[key] = clips.List(key);
}

void SoundManager::SetupCamera() {
    CameraComponent* camera = MainCameraOf(engine());
    // Stored even when null, so that FollowSceneChange keeps looking.
    _camera = camera;
    if (!camera) return;
    AudioSource* source = camera->gameObject().GetComponent<AudioSource>();
    // A source already on the camera is taken as it is; the group set here is replaced at each
    // play anyway.
    if (!source) {
        source = camera->gameObject().AddComponent<AudioSource>();
        source->mixerGroup = UIMixerGroup;
    }
    _cameraAudioSource = source;
}

void SoundManager::FollowSceneChange() {
    if (sceneWatch_.SceneChanged(engine())) {
        SetupCamera();
        Log::Info("Change camera on scene change");
    } else if (!Camera()) {
        // Made by a first play while a scene was still coming in, the service may have
        // looked before the camera was there; it looks again until it has one.
        SetupCamera();
    }
}

CameraComponent* SoundManager::Camera() const { return _camera.Get(); }

// ---- Playing ----

void SoundManager::PlaySoundUserInterface(Engine& engine, const std::string& key, float volumeModifier) {
    SoundManager& service = Init(engine);
    // A play can come before this frame's Update, so it checks the scene itself instead of using
    // the last scene's camera.
    service.FollowSceneChange();
    if (!service.Camera()) return;
    const std::vector<AudioClip*>* clips = service.ClipsOf(key);
    if (clips) service.PlayOnInterfaceSource(service.RandomClipIn(*clips), volumeModifier);
}

void SoundManager::PlaySoundUserInterface(Engine& engine, AudioClip* clip, float volumeModifier) {
    SoundManager& service = Init(engine);
    service.FollowSceneChange();
    if (service.Camera()) service.PlayOnInterfaceSource(clip, volumeModifier);
}

// The callers must have checked that there is a camera, since its position is read here without a
// test.
void SoundManager::PlayOnInterfaceSource(AudioClip* clip, float volumeModifier) {
    PlaySoundOnAudioSource(Camera()->transform().Position(), volumeModifier, kInterfacePriority, MIXER_GROUP::UI,
                           UserInterfaceSource(), clip, false);
}

void SoundManager::PlayRandomSound(Engine& engine, const std::string& key, Vec3 position, float volumeModifier,
                                   bool spatialize, int priority, MIXER_GROUP mixerGroup) {
    SoundManager& service = Init(engine);
    service.FollowSceneChange();
    // One look-up of the key: a battle plays several sounds a frame.
    const std::vector<AudioClip*>* clips = service.ClipsOf(key);
    // Leaves before the random draw, so a sound that cannot play does not shift the later choices.
    if (!clips || !service.Camera()) return;
    AudioClip* clip = service.RandomClipIn(*clips);
    const Vec3 at = service.ModifyPositionToBeAtSameDepthAsCamera(position);
    AudioSource* source = service.FindAudioSourceToPlayOn(priority);
    service.PlaySoundOnAudioSource(at, volumeModifier, priority, mixerGroup, source, clip, spatialize);
}

bool SoundManager::SoundExistsAndIsLoaded(Engine& engine, const std::string& key) {
    // Looks at the key alone and needs no camera, so true does not promise that a play would be
    // heard.
    return Init(engine)._sounds.count(key) != 0;
}

AudioClip* SoundManager::RetrieveRandomSoundOfType(Engine& engine, const std::string& key) {
    return Init(engine).RandomClipOf(key);
}

AudioClip* SoundManager::RandomClipOf(const std::string& key) {
    const std::vector<AudioClip*>* clips = ClipsOf(key);
    return clips ? RandomClipIn(*clips) : nullptr;
}

const std::vector<AudioClip*>* SoundManager::ClipsOf(const std::string& key) const {
    auto it = _sounds.find(key);
    return it == _sounds.end() ? nullptr : &it->second;
}

AudioClip* SoundManager::RandomClipIn(const std::vector<AudioClip*>& clips) {
    if (clips.empty()) return nullptr;
    // The upper bound must be exclusive: three clips give Range(0, 3) and the indexes 0, 1 and 2.
    return clips[random_.Range(0, static_cast<int>(clips.size()))];
}

AudioSource* SoundManager::GetUserInterfaceAudioSource(Engine& engine) { return Init(engine).UserInterfaceSource(); }

AudioSource* SoundManager::UserInterfaceSource() {
    if (AudioSource* source = _cameraAudioSource.Get()) return source;
    // Reached when the camera's source has been destroyed or was never found. The sound then takes
    // a pool source and may cut what it plays.
    return FindAudioSourceToPlayOn(kInterfacePriority);
}

AudioSource* SoundManager::FindAudioSourceToPlayOn(int priority) {
    AudioSource* leastImportant = nullptr;
    for (const auto& slot : _audioSources) {
        AudioSource* source = slot.Get();
        if (!source) continue;
        if (!source->isPlaying()) return source;
        // The strict comparison keeps the first among equals: with priorities 128, 200 and 200 all
        // playing, the second source is chosen. The result is null only when no pool source is
        // left.
        if (!leastImportant || source->priority > leastImportant->priority) leastImportant = source;
    }
    return leastImportant;
}

void SoundManager::PlaySoundOnAudioSource(Vec3 position, float volumeModifier, int priority, MIXER_GROUP mixerGroup,
                                          AudioSource* source, AudioClip* clip, bool spatialize) {
    if (!source || !clip) return;
    // Decided by comparing the sources, not by the mixer group, so an interface sound on a pool
    // source counts as an ordinary play.
    const bool onCamera = source == _cameraAudioSource.Get();
    // The camera's own source is heard flat: moving it would move the camera.
    if (!onCamera) source->transform().SetPosition(position);
    // Set anew for each play, because a pool source still carries the group, priority and volume
    // of its last sound.
    source->mixerGroup = GetMixerGroup(mixerGroup);
    source->priority = priority;
    source->volume = volumeModifier;
    source->SetClip(clip);
    if (onCamera)
        source->PlayOneShot(clip, volumeModifier);
    else
        source->Play();
    // Noted only once a sound has been started, so a missing source or clip leaves the count and
    // the last entry alone. The spatialize flag is just recorded here; it changes nothing on the
    // source.
    lastPlayed_ = {platform::AudioClips::KeyOf(clip->name()), clip->name(), volumeModifier, priority,
                   source->mixerGroup, spatialize, onCamera};
    ++playCount_;
}

Vec3 SoundManager::ModifyPositionToBeAtSameDepthAsCamera(Vec3 position) const {
    // With the camera at z = -10, a sound at (3, 2, 5) moves to (3, 2, -10), so its depth adds
    // nothing to the distance. Without a camera the position comes back unchanged.
    if (const CameraComponent* camera = Camera()) position.z = camera->transform().Position().z;
    return position;
}

std::string SoundManager::GetMixerGroup(MIXER_GROUP mixerGroup) const {
    switch (mixerGroup) {
        case MIXER_GROUP::UI: return UIMixerGroup;
        case MIXER_GROUP::DEFAULT: return defaultMixerGroup;
        case MIXER_GROUP::DUCK1: return duck1MixerGroup;
        case MIXER_GROUP::DUCK2: return duck2MixerGroup;
        case MIXER_GROUP::DUCK3: return duck3MixerGroup;
    }
    // Reached by a number cast to the enum that matches none of the cases.
    return {};
}

}  // namespace quendar
