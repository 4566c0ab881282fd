#pragma once
// The sound service over a content folder of its own: the game's components
// registered, the shipped SoundManager, MenuMusic and mixer set-up copied in,
// and silent clips written by each test.
#include <filesystem>

#include "menus/GameSetup.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/TemplateLibrary.h"
#include "services/SoundManager.h"
#include "tests/platform/AudioFixture.h"

namespace quendar::testing {

class SoundTest : public platform::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        GameSetup::RegisterComponents();
        const std::filesystem::path shipped = platform::TemplateLibrary::DefaultRoot();
        for (const char* file : {"SoundManager.json", "MenuMusic.json", "Audio/Mixer.json"})
            std::filesystem::copy_file(shipped / file, root_ / file);
    }

    // A scene camera (the listener) at the point.
    platform::CameraComponent* AddCamera(platform::Vec3 at = {}) {
        platform::GameObject* object = engine().CreateObject("Main Camera");
        object->transform().SetPosition(at);
        return object->AddComponent<platform::CameraComponent>();
    }

    SoundManager& Sounds() { return SoundManager::Init(engine()); }
};

}  // namespace quendar::testing
