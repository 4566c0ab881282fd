#pragma once
// The tournament's pictures: a portrait per opponent kind and avatar under
// "Tournament/Profiles/" and an opponent's large picture under
// "Tournament/Characters/" (name + "Full"), each a template whose image the
// picture's image takes on. A missing picture falls back to the stand-in of
// its folder ("Unknown", "UnknownFull"); with that missing too the image keeps
// what it showed.
#include <string>

namespace platform {
class Engine;
class UiImage;
}

namespace quendar {

class TournamentPortraits {
public:
    static constexpr const char* kProfiles = "Tournament/Profiles/";
    static constexpr const char* kCharacters = "Tournament/Characters/";
    static constexpr const char* kStandIn = "Unknown";

    // The portrait of the picture name ("Grandma", "Miner") onto image; false when neither it nor the stand-in exists.
    static bool PaintProfile(platform::Engine& engine, const std::string& pictureName, platform::UiImage& image);
    // The large picture of the picture name onto image; false as above.
    static bool PaintCharacter(platform::Engine& engine, const std::string& pictureName, platform::UiImage& image);

private:
    static bool Paint(platform::Engine& engine, const std::string& folder, const std::string& pictureName,
                      const char* suffix, platform::UiImage& image);
};

}  // namespace quendar
