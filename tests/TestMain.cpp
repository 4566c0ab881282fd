#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/EngineComponents.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // An engine left on the default preference store must never write the
    // player's own: the run gets a data folder of its own, removed at the end.
    std::string data = (std::filesystem::temp_directory_path() / "quendar-tests-XXXXXX").string();
    if (!mkdtemp(data.data())) return 1;
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    platform::Log::SetEnabled(true);
    platform::EngineComponents::Register();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return result;
}
