#pragma once
// A content folder of its own for audio tests: silent WAV clips of chosen
// lengths under Sounds/, an optional Audio/Mixer.json, and an engine over it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/audio/SoundSynth.h"

namespace platform::testing {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quendar-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "Sounds");
        std::filesystem::create_directories(root_ / "Audio");
        AudioDevice::Open(true);
    }
    void TearDown() override {
        engine_.reset();
        std::filesystem::remove_all(root_);
    }

    // A silent clip of the given length.
    void WriteClip(const std::string& name, double seconds, int sampleRate = SoundSynth::kEffectRate) {
        SoundSynth::Pcm pcm;
        pcm.sampleRate = sampleRate;
        pcm.samples.assign(std::size_t(seconds * sampleRate + 0.5), 0);
        ASSERT_TRUE(SoundSynth::WriteWav(ClipPath(name), pcm));
    }
    void WriteFile(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    std::string ClipPath(const std::string& name) const { return (root_ / "Sounds" / (name + ".wav")).string(); }

    Engine& engine() {
        if (!engine_) {
            EngineOptions options;
            options.contentRoot = root_.string();
            engine_ = std::make_unique<Engine>(options);
        }
        return *engine_;
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace platform::testing
