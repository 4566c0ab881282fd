/*
 * Builds a template path from folder, name and suffix and copies that template's settings onto the
 * given image, with one shared routine serving both picture sizes.
 */
#include "menus/TournamentPortraits.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "progress/TemplateSettings.h"

namespace quendar {

bool TournamentPortraits::PaintProfile(platform::Engine& engine, const std::string& pictureName, platform::UiImage& image) {
    return Paint(engine, kProfiles, pictureName, "", image);
}

bool TournamentPortraits::PaintCharacter(platform::Engine& engine, const std::string& pictureName,
                                         platform::UiImage& image) {
    return Paint(engine, kCharacters, pictureName, "Full", image);
}

bool TournamentPortraits::Paint(platform::Engine& engine, const std::string& folder, const std::string& pictureName,
                                const char* suffix, platform::UiImage& image) {
    // For "Miner" as a large picture this tries "Tournament/Characters/MinerFull", then
    // "Tournament/Characters/UnknownFull".
    for (const std::string& name : {pictureName, std::string(kStandIn)}) {
        const std::string path = folder + name + suffix;
        // A template that exists but cannot be read also moves on to the next name, so true means
        // the image was really filled.
        if (engine.templates().Exists(path) && ReadTemplateSettings(engine, path.c_str(), image)) return true;
    }
    platform::Log::Warning("Tournament: no picture \"" + folder + pictureName + suffix + "\" nor its stand-in; kept");
    return false;
}

}  // namespace quendar
