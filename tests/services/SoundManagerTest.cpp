/*
 * Plays sounds through the sound service in a test engine and checks which source a sound lands
 * on, how loud it is and where it is routed. Tests that play something write their clips first and
 * need a camera, since a play without one is dropped. The static calls find the one service
 * through the engine; positioned sounds go to a fixed pool of child sources, interface sounds to a
 * source on the camera's object. Results are read back from those sources and from the service's
 * play count and last-play record.
 */
#include "services/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/services/SoundFixture.h"

namespace quendar::testing {
namespace {

using platform::AudioSource;
using platform::CameraComponent;
using platform::Engine;
using platform::LogCapture;
using platform::LogLevel;
using platform::Vec3;
using Group = SoundManager::MIXER_GROUP;

class SoundManagerTest : public SoundTest {
protected:
    // Keeps the order of the service's children, so an index here means the same source each time.
    // The test of the least important sound relies on this order being the one in which the
    // service fills its sources.
    std::vector<AudioSource*> Pool() {
        std::vector<AudioSource*> pool;
        for (auto* child : Sounds().gameObject().children())
            if (auto* source = child->GetComponent<AudioSource>()) pool.push_back(source);
        return pool;
    }
    void PlayAt(const std::string& key, Vec3 at, int priority, Group group = Group::DEFAULT, float volume = 1) {
        SoundManager::PlayRandomSound(engine(), key, at, volume, true, priority, group);
    }
    // Runs frames of 0.1 s. The small margin absorbs rounding: ten additions of 0.1 give
    // 0.9999999999999999, so without it RunSeconds(1) would run an eleventh frame.
    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.1) engine().RunFrame(0.1);
    }
};

TEST_F(SoundManagerTest, ClipsAreFiledUnderTheirNameUpToTheLastUnderscoreAndPickedAtRandom) {
    for (const char* name : {"Thunder", "Thunder_1", "Thunder_2", "Get_a_Star_1", "Get_a_Star"}) WriteClip(name, 0.1);
    AddCamera();
    struct Case {
        const char* key;
        std::set<std::string> clips;  // empty: the key is not known
    };
    // The key is the clip name cut at its last underscore, so Get_a_Star_1 is filed under
    // Get_a_Star, while Get_a_Star itself is filed under Get_a. A name without an underscore is
    // its own key. Keys are matched by case, and a full clip name such as Thunder_1 is no key
    // unless another clip is cut down to it.
    const std::vector<Case> cases = {{"Thunder", {"Thunder", "Thunder_1", "Thunder_2"}},
                                     {"Get_a_Star", {"Get_a_Star_1"}},
                                     {"Get_a", {"Get_a_Star"}},
                                     {"thunder", {}},
                                     {"Thunder_1", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(SoundManager::SoundExistsAndIsLoaded(engine(), c.key), !c.clips.empty()) << c.key;
        const int before = Sounds().playCount();
        std::set<std::string> heard;
        // Sixty plays make a missed clip very unlikely: with three clips picked evenly, the chance
        // that a given one is never heard is (2/3)^60, far below one in a billion.
        for (int i = 0; i < 60; ++i) {
            const int count = Sounds().playCount();
            SoundManager::PlaySoundUserInterface(engine(), c.key, 1);
            // The last-play record keeps the sound before when nothing plays, so a clip is noted
            // only if the count went up. Otherwise an unknown key would seem to play the clip of
            // the previous case.
            if (Sounds().playCount() > count) heard.insert(Sounds().lastPlayed().clip);
        }
        EXPECT_EQ(heard, c.clips) << c.key;
        EXPECT_EQ(Sounds().playCount() - before, c.clips.empty() ? 0 : 60) << c.key;
    }
}

TEST_F(SoundManagerTest, ThePoolIsTwentyPositionedSourcesSizedByTheScreenAndOutlivesScenes) {
    WriteClip("Hit", 0.1);
    AddCamera();
    SoundManager& sounds = Sounds();
    // The distances below are checked against the camera's view width, so they follow the screen
    // and are not fixed numbers.
    const float width = engine().mainCamera().ViewWidth();
    EXPECT_EQ(sounds.gameObject().name(), "SoundManager");
    ASSERT_EQ(Pool().size(), std::size_t(SoundManager::NumAudioSources));
    for (AudioSource* source : Pool()) {
        EXPECT_EQ(source->gameObject().name(), "AudioSource");
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_EQ(source->spatialBlend, 1);
        EXPECT_FLOAT_EQ(source->minDistance, 0.45f * width);
        EXPECT_FLOAT_EQ(source->maxDistance, width);
    }

    sounds.Setup();  // built anew, not added to
    engine().RegisterScene("Next", [](Engine& e) { e.CreateObject("Main Camera")->AddComponent<CameraComponent>(); });
    engine().LoadScene("Next");
    engine().RunFrame(0.1);
    EXPECT_EQ(SoundManager::Instance(engine()), &sounds);
    // Counts children, not sources, so an emptied object left behind by the second Setup would
    // show up as well. Had Setup added to the pool, there would be twice the number here.
    EXPECT_EQ(sounds.gameObject().children().size(), std::size_t(SoundManager::NumAudioSources));
}

TEST_F(SoundManagerTest, WhenEverySourcePlaysTheLeastImportantSoundIsCutWhateverTheNewOnesPriority) {
    WriteClip("Long", 5);
    WriteClip("Short", 0.1);
    AddCamera();
    // One priority for each pool source; a higher number means a less important sound. 255 stands
    // at both 1 and 3 to show how a tie is settled, and 254 at 8 is the next to go.
    const std::vector<int> priorities = {200, 255, 128, 255, 10, 40, 80, 200, 254, 0,
                                         1,   50,  60,  70,  90, 100, 110, 120, 130, 140};
    // While idle sources remain they are taken in pool order, so the sound with priorities[i]
    // lands on pool[i]. The clip lasts 5 s, which keeps the whole pool busy for the steps below.
    for (int priority : priorities) PlayAt("Long", {}, priority);
    const std::vector<AudioSource*> pool = Pool();
    for (std::size_t i = 0; i < pool.size(); ++i) {
        EXPECT_TRUE(pool[i]->isPlaying()) << i;
        EXPECT_EQ(pool[i]->priority, priorities[i]) << i;
    }
    const std::size_t objects = engine().ObjectCount();

    struct Step {
        int priority;
        std::size_t takes;  // the pool source the sound lands on
    };
    // The first 255 goes, then the next; then the 254; a sound that is less
    // important than all those playing still takes a source.
    for (const Step& step : {Step{0, 1}, Step{0, 3}, Step{255, 8}}) {
        // Asking does not reserve the source: the play that follows makes the same choice again
        // and must land on the same one.
        EXPECT_EQ(Sounds().FindAudioSourceToPlayOn(step.priority), pool[step.takes]) << step.takes;
        PlayAt("Short", {}, step.priority);
        EXPECT_EQ(pool[step.takes]->clip()->name(), "Short") << step.takes;
        // The source takes over the new sound's priority. After the first step pool[1] holds 0
        // instead of 255, which is why the second step moves on to pool[3].
        EXPECT_EQ(pool[step.takes]->priority, step.priority) << step.takes;
    }
    EXPECT_EQ(pool[5]->clip()->name(), "Long");
    EXPECT_EQ(engine().ObjectCount(), objects) << "a play makes no new objects";

    RunSeconds(0.3);  // the short sounds end: the first idle source is taken next
    EXPECT_FALSE(pool[1]->isPlaying());
    // Sources 1, 3 and 8 are idle by now and the rest still play the long clip. An idle source is
    // preferred to cutting a sound, and the lowest index wins.
    EXPECT_EQ(Sounds().FindAudioSourceToPlayOn(255), pool[1]);
}

TEST_F(SoundManagerTest, APositionedSoundFadesOverOneScreenWidthFromTheCameraWhateverItsDepth) {
    WriteClip("Long", 5);
    AddCamera({2, 1, -10});
    const float width = engine().mainCamera().ViewWidth();
    struct Case {
        // The offsets dx and dy are taken from the camera, while z is a depth in the world.
        float dx, dy, z;
        // The share of the requested volume that should remain, from 1 (full) to 0 (silent).
        float level;
    };
    // Volume is full up to 0.45 of the width and falls in a straight line to nothing at the full
    // width. At 0.725 that gives (1 - 0.725) / (1 - 0.45) = 0.5. Beyond the width it stays at 0
    // and does not turn negative.
    const std::vector<Case> cases = {{0, 0, 5, 1},          {0.45f * width, 0, 0, 1}, {0, -0.45f * width, 30, 1},
                                     {0.725f * width, 0, 0, 0.5f}, {width, 0, 0, 0},  {-1.5f * width, 0, -3, 0}};
    for (const Case& c : cases) {
        // Fetched before the play, because afterwards this source is busy and the same question
        // would name another.
        AudioSource* source = Sounds().FindAudioSourceToPlayOn(128);
        PlayAt("Long", {2 + c.dx, 1 + c.dy, c.z}, 128, Group::DEFAULT, 0.8f);
        // The source is put at the camera's depth, not at the sound's. With z = 30 it would
        // otherwise be 40 units away along z alone, and depth would count towards the fade.
        EXPECT_EQ(source->transform().Position().z, -10) << c.dx << "," << c.dy;
        EXPECT_NEAR(source->OutputVolume(engine().mainCamera().Position()), 0.8f * c.level, 1e-4f) << c.dx << "," << c.dy;
    }
}

TEST_F(SoundManagerTest, InterfaceSoundsOverlapAsOneShotsOnTheCamerasSourceAndTakeNoPoolSource) {
    WriteClip("Long", 1);
    WriteClip("Short", 0.1);
    CameraComponent* camera = AddCamera({3, 0, -10});
    SoundManager::PlaySoundUserInterface(engine(), "Long", 0.7f);
    AudioSource* interface = camera->gameObject().GetComponent<AudioSource>();
    // Fatal on failure, as the lines below dereference the pointer.
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(SoundManager::GetUserInterfaceAudioSource(engine()), interface);
    EXPECT_EQ(interface->mixerGroup, "UI");
    // The one-shot's scale is the volume once more: heard at 0.7 × 0.7.
    EXPECT_FLOAT_EQ(interface->volume, 0.7f);
    const SoundManager::Played& played = Sounds().lastPlayed();
    EXPECT_TRUE(played.userInterface);
    // The caller gives neither a priority nor a position; the interface path fills in 1 and leaves
    // the sound unspatialized.
    EXPECT_EQ(played.priority, 1);
    EXPECT_FALSE(played.spatialize);

    SoundManager::PlaySoundUserInterface(engine(), platform::AudioMixer::Of(engine()).clips().Get("Short"), 1);
    // After half a second the short clip is over and the long one has half a second left. Had the
    // second play replaced the first on their shared source, that source would be silent now.
    RunSeconds(0.5);
    EXPECT_TRUE(interface->isPlaying()) << "the short sound did not cut the long one";
    for (AudioSource* source : Pool()) EXPECT_FALSE(source->isPlaying());
    // Pool sources are moved to where their sound is; the interface source sits on the camera's
    // object, which must stay where it was.
    EXPECT_EQ(camera->transform().Position(), (Vec3{3, 0, -10}));
}

TEST_F(SoundManagerTest, EachSoundGoesToItsMixerGroupAndTheGroupsDuckOneAnother) {
    WriteClip("Long", 5);
    AddCamera();
    struct Case {
        Group group;
        const char* name;
    };
    // The last two values lie outside the named groups. They give an empty group name, and the
    // sound is still played.
    const std::vector<Case> cases = {{Group::UI, "UI"},       {Group::DEFAULT, "Default"},
                                     {Group::DUCK1, "Duck1"}, {Group::DUCK2, "Duck2"},
                                     {Group::DUCK3, "Duck3"}, {static_cast<Group>(5), ""},
                                     {static_cast<Group>(-1), ""}};
    for (const Case& c : cases) {
        AudioSource* source = Sounds().FindAudioSourceToPlayOn(128);
        PlayAt("Long", {}, 128, c.group);
        EXPECT_EQ(source->mixerGroup, c.name) << static_cast<int>(c.group);
        // For the value 5 this also shows that the play took place: a dropped sound would have
        // left Duck3 from the case before in the record.
        EXPECT_EQ(Sounds().lastPlayed().mixerGroup, c.name) << static_cast<int>(c.group);
    }
    // With a Default sound playing, the duck groups give way (the mixer's set-up).
    RunSeconds(0.5);
    // The seven long clips are still playing here. Default keeps its full volume while Duck3 is
    // brought down to half.
    const platform::AudioMixer& mixer = platform::AudioMixer::Of(engine());
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Default"), 1);
    EXPECT_FLOAT_EQ(mixer.GroupVolume("Duck3"), 0.5f);
}

TEST_F(SoundManagerTest, AnUnknownKeyOrASceneWithoutACameraPlaysNothingAndLogsNothing) {
    WriteClip("Hit", 0.1);
    LogCapture log;
    // The known key is tried as well, so the missing camera alone is enough to stop a sound.
    for (const char* key : {"Hit", "NoSuchSound"}) {
        SoundManager::PlayRandomSound(engine(), key, {}, 1, true, 1, Group::DEFAULT);
        SoundManager::PlaySoundUserInterface(engine(), key, 1);
    }
    EXPECT_EQ(Sounds().playCount(), 0) << "no camera";

    AddCamera();
    for (const char* key : {"NoSuchSound", "hit", ""}) {
        SoundManager::PlayRandomSound(engine(), key, {}, 1, true, 1, Group::DEFAULT);
        SoundManager::PlaySoundUserInterface(engine(), key, 1);
    }
    // The cast selects the overload that takes a clip; a bare nullptr could also be converted to a
    // text key.
    SoundManager::PlaySoundUserInterface(engine(), static_cast<platform::AudioClip*>(nullptr), 1);
    EXPECT_EQ(Sounds().playCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << log.Text();

    // The same call that was dropped before now plays, so the failed search for a camera was not
    // remembered as final.
    SoundManager::PlayRandomSound(engine(), "Hit", {}, 1, true, 1, Group::DEFAULT);
    EXPECT_EQ(Sounds().playCount(), 1) << "the camera that came later is found";
}

TEST_F(SoundManagerTest, AfterASceneChangeTheNewCameraCarriesTheInterfaceSource) {
    WriteClip("Hit", 0.1);
    engine().RegisterScene("Bare", [](Engine& e) { e.CreateObject("Main Camera")->AddComponent<CameraComponent>(); });
    // The blend of 0.5 marks this camera's own source, so that the last check can tell whether it
    // was altered or replaced.
    engine().RegisterScene("OwnSource", [](Engine& e) {
        platform::GameObject* camera = e.CreateObject("Main Camera");
        camera->AddComponent<CameraComponent>();
        camera->AddComponent<AudioSource>()->spatialBlend = 0.5f;
    });
    AddCamera();
    // Brings the service up under the first camera, so that both scene loads below are changes it
    // has to notice.
    Sounds();
    for (const char* scene : {"Bare", "OwnSource"}) {
        // A new capture for each scene, or the line logged for the first would satisfy the check
        // for the second.
        LogCapture log;
        engine().LoadScene(scene);
        RunSeconds(0.2);  // in at the end of the first frame, seen in the second
        EXPECT_TRUE(log.Contains("Change camera on scene change")) << scene;
        auto* camera = engine().FindObjectOfType<CameraComponent>();
        // Exactly one source in both scenes: the bare camera is given one before anything plays,
        // and a camera that has its own gets no second.
        ASSERT_EQ(camera->gameObject().GetComponents<AudioSource>().size(), 1u) << scene;
        SoundManager::PlaySoundUserInterface(engine(), "Hit", 1);
        EXPECT_EQ(SoundManager::GetUserInterfaceAudioSource(engine()), camera->gameObject().GetComponent<AudioSource>());
        EXPECT_TRUE(Sounds().lastPlayed().userInterface) << scene;
    }
    EXPECT_EQ(engine().FindObjectOfType<CameraComponent>()->gameObject().GetComponent<AudioSource>()->spatialBlend, 0.5f)
        << "a camera's own source is used as it is";
}

TEST_F(SoundManagerTest, AServiceMadeWhileASceneIsBuiltWakesAndFindsThatScenesCamera) {
    WriteClip("Hit", 0.1);
    engine().RegisterScene("Loud", [](Engine& e) {
        e.CreateObject("Main Camera")->AddComponent<CameraComponent>();
        // This call comes while the scene is still being built, and it is what brings the service
        // into being.
        SoundManager::PlaySoundUserInterface(e, "Hit", 1);
    });
    engine().LoadScene("Loud");
    engine().RunFrame(0.1);
    ASSERT_NE(SoundManager::Instance(engine()), nullptr);
    EXPECT_EQ(Pool().size(), std::size_t(SoundManager::NumAudioSources));
    SoundManager::PlaySoundUserInterface(engine(), "Hit", 1);
    // Only the play after the load counts. The one made during the build created the service but
    // was not played.
    EXPECT_EQ(Sounds().playCount(), 1);
    EXPECT_EQ(SoundManager::GetUserInterfaceAudioSource(engine()),
              engine().FindObjectOfType<CameraComponent>()->gameObject().GetComponent<AudioSource>());
}

TEST_F(SoundManagerTest, TheServiceIsMadeOnceAndASecondOneRemovesItself) {
    AddCamera();
    SoundManager& first = Sounds();
    EXPECT_EQ(&Sounds(), &first);
    // Makes a second service past the usual access. It gets one frame to notice the first and take
    // itself away.
    engine().Instantiate("SoundManager");
    engine().RunFrame(0.1);
    EXPECT_EQ(engine().FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance(engine()), &first);
}

TEST_F(SoundManagerTest, WithoutItsTemplateTheServiceStandsOnItsBuiltInSetUp) {
    // Must come before the first use of the service, as the template is wanted when the service is
    // made.
    std::filesystem::remove(root_ / "SoundManager.json");
    WriteClip("Hit", 0.1);
    AddCamera();
    LogCapture log;
    SoundManager& sounds = Sounds();
    EXPECT_TRUE(log.Contains("built-in set-up"));
    EXPECT_EQ(Pool().size(), std::size_t(SoundManager::NumAudioSources));
    EXPECT_EQ(sounds.GetMixerGroup(Group::DUCK2), "Duck2");
    PlayAt("Hit", {}, 128);
    EXPECT_EQ(sounds.playCount(), 1);
}

}  // namespace
}  // namespace quendar::testing
