// Every sound key the game plays, from its code or its content, has a clip in
// content/Sounds (which the recipes make: see SoundRecipesTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "menus/GameSetup.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/core/TemplateLibrary.h"
#include "services/SoundManager.h"

namespace quendar {
namespace {

using platform::json;

// The keys the code plays by name, interface and positioned sounds alike, and the music beds and stings.
const char* const kKeysPlayedByCode[] = {
    "build", "UnitBuild-Cancel", "Error", "Defend", "Attack", "ManTheFort", "UnitSelected", "open-spells",
    "close-spells", "ArrowVolley", "backgroundthunder", "MinerGoldRush", "ZivizuvuMadness", "SummonElite",
    "GoldenZivizuvu", "StatueTurret", "BUTTON_Spring_Press_mono", "Get_a_Star", "Star_Lands", "Star_Chest_Full",
    "Open_Chest_key_turn", "Open_Chest_After_Open", "pop_sparkle", "GemsCreate", "GemsDestroy", "GemDestroy",
    "ShopBuy", "ArmoryUpgrade", "ArmoryUpgradeMax", "pop", "win-crown-missions", "Eliminate", "Thunder", "DrawBow",
    "ShootBow", "ArrowImpact", "ImpactFlesh", "ImpactStone", "ImpactShield", "StrikeShield", "SpawnMinion",
    "PickAxe", "CashGold", "GiantThump", "FootstepGiant", "FootstepBossGiant", "giant-earthquake",
    "giant-activates-earthquake", "giant-wind-up-earthquake", "StatueDestroy", "BarricadeDestroy", "Rage",
    "lightningspell", "DeadsWalking", "DeadsRiseDirt", "GiantStatueBreak", "GiantStatueBreak2", "EndExplosion",
    "EndSequence1", "EndSequence2", "EndSequence3", "EndSequence4", "GiantBossLaugh", "GiantBossDeath",
    "MenuMusic", "BattleMusic", "NightMusic", "VictorySting", "DefeatSting"};

// What the content scan gathers. The two sets are kept apart because they are looked up in
// different ways: keys through SoundManager, clips straight in the mixer's clip store. A name that
// several files use is held once.
struct ContentSounds {
    std::set<std::string> keys;   // "Sound" animation events and settings named ...Sound
    std::set<std::string> clips;  // "clip" settings and music settings (a level's backgroundMusic)
};

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is compared first: for a text shorter than the ending the unsigned subtraction
    // would wrap and compare would throw out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string WithoutLineBreaks(std::string text) {
    // The string of an event may carry line breaks, which are no part of the key: "Step\n" has to
    // count as "Step".
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

// Walks a whole JSON tree depth first and adds what it finds to the same sets. Numbers, texts and
// other plain values end the recursion.
void Collect(const json& node, ContentSounds& found) {
    if (node.is_array()) {
        for (const auto& item : node) Collect(item, found);
        return;
    }
    if (!node.is_object()) return;
    const auto name = node.find("name"), text = node.find("string");
    // An event is an object such as {"name": "Sound", "string": "Step"}. The key sits in a sibling
    // field, so the two are looked up together here and not in the loop below, which sees one
    // field at a time.
    if (name != node.end() && *name == "Sound" && text != node.end() && text->is_string())
        found.keys.insert(WithoutLineBreaks(*text));
    for (const auto& [name, value] : node.items()) {
        // An empty setting names no sound and is skipped. A text is judged by its own field name,
        // so "backgroundMusic": "BattleMusic" goes to the clips.
        if (value.is_string() && !value.get<std::string>().empty()) {
            if (EndsWith(name, "Sound")) found.keys.insert(value.get<std::string>());
            if (name == "clip" || EndsWith(name, "Music")) found.clips.insert(value.get<std::string>());
        }
        Collect(value, found);
    }
}

ContentSounds ScanContent() {
    ContentSounds found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::TemplateLibrary::DefaultRoot())) {
        // The texts files map words to words: a term such as "Music" is no clip.
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "Texts") continue;
        std::ifstream file(entry.path());
        // Parsing without exceptions gives a discarded value for a broken file. The check reports
        // it with its path, and Collect ignores the value as neither array nor object, so the scan
        // goes on.
        const json node = json::parse(file, nullptr, false);
        EXPECT_FALSE(node.is_discarded()) << entry.path();
        Collect(node, found);
    }
    return found;
}

// The non-empty code defaults of every component setting named ...Sound (the units' own keys).
std::set<std::string> DefaultKeysOfComponents() {
    // GameSetup::RegisterComponents has to run before this, or the registry lacks the game's
    // components and their keys go unchecked.
    std::set<std::string> keys;
    const auto& registry = platform::ComponentRegistry::Instance();
    for (const std::string& component : registry.Names())
        for (const platform::SettingInfo& setting : registry.SettingsOf(component))
            if (EndsWith(setting.name, "Sound") && setting.codeDefault.is_string() &&
                !setting.codeDefault.get<std::string>().empty())
                keys.insert(setting.codeDefault.get<std::string>());
    return keys;
}

TEST(SoundKeys, EveryKeyTheGameAndItsContentNameHasAClip) {
    GameSetup::RegisterComponents();
    platform::Engine engine;
    const ContentSounds content = ScanContent();
    const std::set<std::string> defaults = DefaultKeysOfComponents();
    // These names are expected in the content and the code defaults, so a scan that read nothing
    // fails here and does not pass for want of keys to check.
    EXPECT_TRUE(content.keys.count("Swoosh") && content.keys.count("Step")) << "the skeletons' events are read";
    EXPECT_TRUE(defaults.count("BlockGeneric")) << "the units' defaults are read";
    EXPECT_TRUE(content.clips.count("BattleMusic") && content.clips.count("MenuMusic")) << "the clip settings are read";

    std::set<std::string> keys(std::begin(kKeysPlayedByCode), std::end(kKeysPlayedByCode));
    keys.insert(content.keys.begin(), content.keys.end());
    keys.insert(defaults.begin(), defaults.end());
    // A missing clip does not stop the loop, so one run lists all the keys that lack one.
    for (const std::string& key : keys) EXPECT_TRUE(SoundManager::SoundExistsAndIsLoaded(engine, key)) << key;
    for (const std::string& clip : content.clips)
        EXPECT_NE(platform::AudioMixer::Of(engine).clips().Get(clip), nullptr) << clip;
}

}  // namespace
}  // namespace quendar
