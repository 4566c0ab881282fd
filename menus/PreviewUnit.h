#pragma once
// A unit on show outside a battle: a hidden unit made from its armory template
// is the source of a preview figure's skin and gear, and a preview skeleton
// is dressed from it.
#include <string>

namespace platform {
class Engine;
class GameObject;
class Skeleton;
class SkeletonAnimation;
}  // namespace platform

namespace quendar {

class Skin;
class Unit;

class PreviewUnit {
public:
    // The unit made, hidden, under holder from the template "Units/" + name; nullptr (logged for screen) without one.
    static Unit* Make(platform::Engine& engine, platform::GameObject& holder, const std::string& name,
                      const std::string& screen);
    // Gives a preview without a skeleton the unit's own skeleton; false when it has none after.
    static bool TakeSkeleton(platform::SkeletonAnimation& preview, const Unit& unit);
    // Puts the unit template's own skin on the preview in its setup pose.
    static void WearTemplateSkin(platform::Skeleton& preview, const Unit& unit);
    // The preview as the unit wearing skin at the upgrade level, its first stand animation looping on
    // track 0 from a random point of its first second; false (unchanged) while the preview has no skeleton.
    static bool DressForSkin(platform::SkeletonAnimation& preview, Unit& unit, const Skin& skin, int level);
};

}  // namespace quendar
