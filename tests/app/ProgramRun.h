#pragma once
// Runs the built program (QUENDAR_BIN) as a user would, and hands back its
// exit code, standard output and standard error.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace quendar::testing {

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("QUENDAR_BIN");
        if (!bin) GTEST_SKIP() << "QUENDAR_BIN is not set";
        binary_ = bin;
    }

    // A path in the temporary folder that no other test process uses.
    static std::string TempPath(const std::string& name) {
        return (std::filesystem::temp_directory_path() /
                ("quendar-program-test-" + std::to_string(::getpid()) + "-" + name))
            .string();
    }
    static std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = TempPath(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string ReadFile(const std::string& path) {
        std::stringstream text;
        text << std::ifstream(path, std::ios::binary).rdbuf();
        return text.str();
    }

    // Runs the program with these shell-quoted arguments (after env, shell
    // variable settings); returns its exit code (-1 when it did not exit).
    int Run(const std::string& args, std::string& out, std::string& err, const std::string& env = {}) {
        const std::string outPath = TempPath("out.txt"), errPath = TempPath("err.txt");
        const std::string command = env + " '" + binary_ + "' " + args + " > '" + outPath + "' 2> '" + errPath + "'";
        const int status = std::system(command.c_str());
        out = ReadFile(outPath);
        err = ReadFile(errPath);
        std::filesystem::remove(outPath);
        std::filesystem::remove(errPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The run was refused before it ran: code 2, one line naming the problem, no record.
    static void ExpectRefused(int code, const std::string& out, const std::string& err, const std::string& named) {
        EXPECT_EQ(code, 2) << err;
        EXPECT_TRUE(out.empty()) << out.substr(0, 200);
        std::istringstream lines(err);
        int quendarLines = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("quendar: ", 0) == 0) {
                ++quendarLines;
                EXPECT_NE(line.find(named), std::string::npos) << line;
                EXPECT_LT(line.size(), 500u) << line.substr(0, 500);  // 80 characters, each at most 4 escaped
            }
        EXPECT_EQ(quendarLines, 1) << err.substr(0, 500);
    }

    std::string binary_;
};

}  // namespace quendar::testing
