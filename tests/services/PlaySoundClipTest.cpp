/*
 * Checks that a button's sound hook plays exactly the clip it names, once for a Play, as an
 * interface sound at volume 1, and plays nothing for a name without a clip.
 */
#include "services/PlaySoundClip.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/services/SoundFixture.h"

namespace quendar::testing {
namespace {

class PlaySoundClipTest : public SoundTest {};

TEST_F(PlaySoundClipTest, PlaysItsOwnClipAsAnInterfaceSound) {
    WriteClip("Thunder_2", 0.1);
    WriteClip("Thunder_1", 0.1);
    AddCamera();
    auto* hook = engine().CreateObject("Button")->AddComponent<PlaySoundClip>();
    hook->clip = "Thunder_2";
    hook->Play();
    EXPECT_EQ(Sounds().playCount(), 1);
    EXPECT_EQ(Sounds().lastPlayed().clip, "Thunder_2");
    EXPECT_TRUE(Sounds().lastPlayed().userInterface);
    EXPECT_EQ(Sounds().lastPlayed().volume, 1);

    platform::LogCapture log;
    // Both clips begin with "Thunder", but the hook matches the whole name, so neither is played.
    for (const char* missing : {"Thunder", ""}) {
        hook->clip = missing;
        hook->Play();
    }
    EXPECT_EQ(Sounds().playCount(), 1);
    EXPECT_TRUE(log.Contains("no clip \"Thunder\""));
}

}  // namespace
}  // namespace quendar::testing
