/*
 * Checks two pure functions on fixed input: the choice of the user data folder from the
 * environment value and the home folder, and the id derived from a machine id. Neither needs a
 * real home folder or a known machine.
 */
#include "platform/store/UserDataFolder.h"

#include <gtest/gtest.h>

#include "platform/store/MachineId.h"

namespace platform {
namespace {

TEST(UserDataFolder, FollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/data/alex", "/data/alex/quendar"},
        {"/data/alex/", "/data/alex/quendar"},
        {nullptr, "/home/alex/.local/share/quendar"},
        {"", "/home/alex/.local/share/quendar"},  // empty counts as unset
        {"data", "/home/alex/.local/share/quendar"},  // relative values are ignored
        {"./data", "/home/alex/.local/share/quendar"},
        {"~/data", "/home/alex/.local/share/quendar"},
    };
    // Both sides are normalised as text, without touching the disk, so a doubled slash does not
    // matter.
    for (const Case& c : cases)
        EXPECT_EQ(UserDataFolder::For(c.xdgDataHome, "/home/alex").lexically_normal(),
                  std::filesystem::path(c.expected).lexically_normal())
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
}

TEST(MachineId, IsTheMachineIdHashedUnderTheGamesKey) {
    const std::string machine = "0123456789abcdef0123456789abcdef";
    const std::string id = MachineId::FromMachineId(machine);
    // The result has the form of a machine id, 32 lowercase hex digits, but differs from the
    // input. It is the same on each call, and changing one input digit changes it.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_NE(id, machine);
    EXPECT_EQ(MachineId::FromMachineId(machine), id);
    EXPECT_NE(MachineId::FromMachineId("1123456789abcdef0123456789abcdef"), id);
    // Refused input gives an empty id: nothing at all, too short, 32 characters ending in a g, and
    // one digit too many.
    for (const char* bad : {"", "0123", "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef0"})
        EXPECT_EQ(MachineId::FromMachineId(bad), "") << bad;
    // The real value depends on the machine running the test, so it can only be compared with
    // itself.
    EXPECT_EQ(MachineId::Unique(), MachineId::Unique());
}

}  // namespace
}  // namespace platform
