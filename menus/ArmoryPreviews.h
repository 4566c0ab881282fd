#pragma once
// The armory's army on show: a hidden unit of each kind made from its armory
// template (the source of a preview's skin and gear), and the scene's preview
// figures and statue dressed from them at the slot's upgrade levels, shown or
// hidden as the roster says.
#include <string>

#include "menus/ArmoryRoster.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"

namespace platform {
class Engine;
class GameObject;
class SkeletonAnimation;
}  // namespace platform

namespace quendar {

class MainStatue;
class Unit;

class ArmoryPreviews {
public:
    // The preview objects, by path from the armory's object (see MenuLinks).
    struct Figures {
        std::string miner = "Previews/Miner";
        std::string rizuvureva = "Previews/Rizuvureva";
        std::string archer = "Previews/Archer";
        std::string zivizuvu = "Previews/Zivizuvu";
        std::string durozovo = "Previews/Durozovo";
        std::string castleArcher = "Previews/CastleArcher";
        std::string giant = "Previews/Giant";
        std::string statue = "Previews/Statue";  // an object with a MainStatue

        void VisitSettings(platform::SettingsVisitor& settings);
    };

    // Makes the hidden units under holder, in the order Miner, Archer, castle archer,
    // Zivizuvu, Durozovo, Rizuvureva, Giant; a kind without a template is logged and left out.
    void MakeUnits(platform::Engine& engine, platform::GameObject& holder);
    // Dresses each preview figure from its unit and shows the statue's upgrades and size (the statue
    // preview's own battle steps stay off).
    void Dress(platform::GameObject& from, const Figures& figures);
    // Shows and hides the previews as the roster says.
    void Show(platform::GameObject& from, const Figures& figures, const ArmoryRoster& roster);
    // Shows the sash of the skins worn on the statue preview.
    void ShowSash(platform::GameObject& from, const Figures& figures);

private:
    static MainStatue* StatueOf(platform::GameObject& from, const Figures& figures);
    static void DressFigure(platform::SkeletonAnimation& figure, Unit& unit, bool isArcher);

    platform::Weak<Unit> miner_, archer_, castleArcher_, zivizuvu_, durozovo_, rizuvureva_, giant_;
};

}  // namespace quendar
