#pragma once
// A bare engine with a preference store of its own in a fresh temporary
// folder, for the outside services and their stand-ins; helpers to run frames,
// read a stand-in's record and make a fresh engine on the same store (as the
// next start of the app).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "services/ServiceRecords.h"

namespace quendar::testing {

class ServicesFixture : public ::testing::Test {
protected:
    using json = nlohmann::ordered_json;
    using File = ServiceRecords::File;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quendar-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        Restart();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(folder_);
    }

    // A new engine on the same preference store: the app started again.
    void Restart() {
        engine.reset();
        platform::EngineOptions options;
        options.preferencesPath = (folder_ / "prefs.db").string();
        engine = std::make_unique<platform::Engine>(options);
    }

    void RunFrames(int count = 1) {
        for (int i = 0; i < count; ++i) engine->RunFrame(1.0 / 60);
    }

    const std::vector<json>& Lines(File file) const { return ServiceRecords::Of(*engine).Lines(file); }
    // The record's lines that hold the key.
    std::vector<json> LinesWith(File file, const std::string& key) const {
        std::vector<json> found;
        for (const json& line : Lines(file))
            if (line.contains(key)) found.push_back(line);
        return found;
    }

    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path folder_;
};

}  // namespace quendar::testing
