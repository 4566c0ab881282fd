/*
 * Gives each derived test its own directory, a path_ inside it for a file that SetUp does not
 * create, and helpers that read and write raw bytes.
 */
#pragma once
// A fresh temporary folder per test for the stores' files, removed afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quendar-store-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string,
        // which then holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "prefs.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    std::filesystem::path folder_;
    std::string path_;
};

}  // namespace platform
