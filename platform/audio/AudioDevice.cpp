/*
 * Opens SDL's audio output and lends its mixing channels to voices. A claim stamps a channel's
 * slot with a new ticket, and later calls compare the two, so a voice that lost its channel cannot
 * disturb the new holder. A slot stays taken until Release, a takeover or Close, even when its
 * sound has run out.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44.1 kHz

// 255 is full level. A pan of 0.5 gives the left side 0.5, or 128, and the right side 1.5, clamped
// to 255.
Uint8 PanLevel(float side) { return Uint8(std::lround(255 * std::clamp(side, 0.f, 1.f))); }

}  // namespace

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

AudioDevice& AudioDevice::Open(bool headless) {
    AudioDevice& device = Get();
    if (device.openTried_) return device;
    // Set before the attempt, so a failed open is not tried again until Close clears the flag.
    device.openTried_ = true;
    if (headless) {
        Log::Info("AudioDevice: headless, no sound output");
        return device;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("AudioDevice: no audio, playing silently: ") + SDL_GetError());
        return device;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        Log::Warning(std::string("AudioDevice: cannot open the audio output, playing silently: ") + Mix_GetError());
        // Undone here because Close shuts the subsystem down only when audible_ is set.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    // A slot's index is its channel number, so SDL_mixer needs as many channels as there are
    // slots.
    Mix_AllocateChannels(kMixChannels);
    device.audible_ = true;
    return device;
}

void AudioDevice::Close() {
    AudioDevice& device = Get();
    if (device.audible_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.audible_ = false;
    device.openTried_ = false;
    // Clearing the tickets voids claims still held. nextTicket_ runs on, so those claims cannot
    // match a slot given out after reopening.
    device.slots_ = {};
}

AudioDevice::Claim AudioDevice::ClaimChannel(int priority) {
    if (!audible_) return {};
    auto slot = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.ticket == 0; });
    if (slot == slots_.end()) {
        // Among equals the lowest channel is taken. If the largest number in use is 200, a new
        // sound at 128 takes that channel; if it is 100, the new sound gets none.
        slot = std::max_element(slots_.begin(), slots_.end(),
                                [](const Slot& a, const Slot& b) { return a.priority < b.priority; });
        if (slot->priority < priority) return {};
    }
    const int channel = int(slot - slots_.begin());
    Mix_HaltChannel(channel);
    *slot = {nextTicket_++, priority};
    return {channel, slot->ticket};
}

bool AudioDevice::Holds(const Claim& claim) const {
    return claim.channel >= 0 && claim.channel < kMixChannels && slots_[std::size_t(claim.channel)].ticket == claim.ticket;
}

void AudioDevice::Start(const Claim& claim, Mix_Chunk* chunk, bool loop) {
    if (!Holds(claim) || !chunk) return;
    if (Mix_PlayChannel(claim.channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning(std::string("AudioDevice: cannot play: ") + Mix_GetError());
}

void AudioDevice::SetLevels(const Claim& claim, float volume, float pan) {
    if (!Holds(claim)) return;
    // The clamp comes after all factors are multiplied in; 0.5 gives 64 of SDL_mixer's 128 steps.
    Mix_Volume(claim.channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    Mix_SetPanning(claim.channel, PanLevel(1 - pan), PanLevel(1 + pan));
}

void AudioDevice::Pause(const Claim& claim) {
    if (Holds(claim)) Mix_Pause(claim.channel);
}

void AudioDevice::Resume(const Claim& claim) {
    if (Holds(claim)) Mix_Resume(claim.channel);
}

void AudioDevice::Release(const Claim& claim) {
    if (!Holds(claim)) return;
    Mix_HaltChannel(claim.channel);
    slots_[std::size_t(claim.channel)] = {};
}

}  // namespace platform
