#pragma once
// The program's sound output: SDL audio with SDL_mixer's channels, or a silent
// back end (headless runs, or no device could be opened). On the silent back
// end everything else works the same: sources play for their clip's length and
// compute their levels; nothing is heard. There is one device for the program,
// because SDL's audio is one for the process; engines share it.
//
// Channels are handed to voices with a claim ticket: a claim on a busy channel
// (all taken, and the new sound is at least as important) takes it over, and
// the old holder finds its ticket no longer valid.
#include <array>
#include <cstdint>

struct Mix_Chunk;

namespace platform {

class AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;  // stereo
    static constexpr int kMixChannels = 32;

    // A voice's hold on a mixing channel; index -1 is no channel (silent).
    struct Claim {
        int channel = -1;
        std::uint64_t ticket = 0;
    };

    // Opens the output unless headless; on failure logs once and stays silent.
    // Later calls return the device as it is. Call from the main thread.
    static AudioDevice& Open(bool headless);
    // The device: silent until Open succeeded.
    static AudioDevice& Get();
    // Closes the output (at program end, after the engines are gone).
    static void Close();

    bool IsAudible() const { return audible_; }

    // A free channel, else the busy one with the largest priority number when
    // that number is at least the new one's (lower number = more important).
    // Always no channel while silent.
    Claim ClaimChannel(int priority);
    bool Holds(const Claim& claim) const;
    // Each does nothing for a claim that is no longer held.
    void Start(const Claim& claim, Mix_Chunk* chunk, bool loop);
    // volume 0..1; pan -1 (left) .. 1 (right).
    void SetLevels(const Claim& claim, float volume, float pan);
    void Pause(const Claim& claim);
    void Resume(const Claim& claim);
    // Stops the channel and frees it.
    void Release(const Claim& claim);

private:
    AudioDevice() = default;
    bool audible_ = false;
    bool openTried_ = false;
    std::uint64_t nextTicket_ = 1;
    struct Slot {
        std::uint64_t ticket = 0;  // 0: free
        int priority = 0;
    };
    std::array<Slot, kMixChannels> slots_{};
};

}  // namespace platform
