#pragma once
// The Endless Undead screens on the headless game: run values put in the
// preferences, the screens entered by scene name, their buttons found by name.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "progress/CampaignData.h"
#include "tests/menus/MenuFixture.h"

namespace quendar::testing {

class EndlessUndeadFixture : public MenuFixture {
protected:
    platform::PreferenceStore& prefs() { return platform::Preferences(*engine); }

    // A run under way on night (from 0), at a difficulty, with upgrade points left in its slot.
    void StoreRun(int day, CampaignData::DIFFICULTY difficulty = CampaignData::DIFFICULTY::NORMAL, int points = 0) {
        prefs().SetInt("endlessUndead_currentDay", day);
        prefs().SetInt("endlessUndead_difficulty", static_cast<int>(difficulty));
        CampaignData& campaign = CampaignData::Of(*engine);
        campaign.SetSaveSlot(CampaignData::ENDLESS_UNDEAD_SAVE_SLOT);
        campaign.Load();
        campaign.upgradePoints = points;
        campaign.Save();
        campaign.SetSaveSlot(0);
        campaign.Load();
    }
    void SeenIntro() { prefs().SetInt("hasSeenEndlessUndeadIntroBefore", 1); }

    // The active object of that name, in any scene root; nullptr when none is shown.
    platform::GameObject* Shown(const std::string& name) { return engine->Find(name); }
    // The object of that name, shown or not; "A/B" is the B under the A.
    platform::GameObject* Named(const std::string& name) {
        if (const auto slash = name.find('/'); slash != std::string::npos) {
            platform::GameObject* parent = Named(name.substr(0, slash));
            return parent ? parent->FindDescendant(name.substr(slash + 1)) : nullptr;
        }
        for (platform::GameObject* root : engine->roots()) {
            if (root->name() == name) return root;
            if (platform::GameObject* found = root->FindDescendant(name)) return found;
        }
        return nullptr;
    }
    std::string TextOf(const std::string& name) {
        platform::GameObject* object = Named(name);
        auto* text = object ? object->GetComponent<platform::UiText>() : nullptr;
        return text ? text->text : "<no text " + name + ">";
    }
    // Presses the shown button; false when there is none.
    bool Press(const std::string& name) {
        platform::GameObject* object = Shown(name);
        auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        return true;
    }
    void PressEscape() {
        engine->input().BeginFrame();
        engine->input().InjectKeyDown(platform::Key::Escape);
        engine->RunFrame(kFrame);
        engine->input().BeginFrame();
        engine->input().InjectKeyUp(platform::Key::Escape);
        engine->RunFrame(kFrame);
    }
    // The scene the loader was last asked for.
    std::string Requested() {
        LoadingScreen* loader = LoadingScreen::Instance(*engine);
        return loader ? loader->RequestedScene() : "";
    }
    bool Reaches(const std::string& scene) {
        return RunUntil([&] { return engine->ActiveSceneName() == scene; }, 3);
    }
};

}  // namespace quendar::testing
