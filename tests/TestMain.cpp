#include <gtest/gtest.h>

#include "platform/EngineComponents.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::Log::SetEnabled(true);
    platform::EngineComponents::Register();
    return RUN_ALL_TESTS();
}
