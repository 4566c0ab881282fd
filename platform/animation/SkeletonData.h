#pragma once
// The shared, read-only description of a rig: bones, slots in draw order, skins
// of vector-shape attachments, animations, event definitions and mix times.
// Loaded once per file and shared by every Skeleton and AnimationState made
// from it. The file format is in docs/skeleton-format.md.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Math.h"
#include "platform/core/ShapeMesh.h"

namespace platform {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone, always lower than index; -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
    float length = 0;
};

struct SlotData {
    std::string name;
    int index = 0;  // draw order: lower indices are drawn first
    int bone = 0;
    std::string attachment;  // setup attachment name; empty for none
    Color color = Color::White();
};

// A vector shape in its bone's space. Polygons and lines use `points`; a
// circle's centre is points[0]; a capsule's end centres are points[0] and [1].
struct Attachment {
    enum class Kind { Polygon, Line, Circle, Capsule };
    // Round shapes become polygons of this many corners a half turn where their bone stretches unevenly.
    static constexpr int kHalfTurnCorners = 12;

    std::string name;
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;
    float radius = 0;  // circle and capsule radius, line width
    Color fill = Color::White();
    Color outline = Color::Clear();
    // Tessellated once when a skin takes the attachment, and shared by every
    // skeleton that shows it: a polygon's own shape, a circle's or capsule's
    // polygon form (for bones that stretch unevenly); empty for lines.
    ShapeMesh mesh;

    // Builds `mesh` from the shape; Skin::Add calls it.
    void BuildMesh();
};

class Skin {
public:
    explicit Skin(std::string name, std::size_t slotCount) : name_(std::move(name)), slots_(slotCount) {}
    const std::string& name() const { return name_; }
    // Nullptr when this skin has no attachment of that name for the slot.
    const Attachment* Find(int slot, std::string_view attachment) const;
    // Takes the attachment for the slot (replacing one of the same name) and builds its mesh.
    void Add(int slot, Attachment attachment);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string name_;
    std::vector<std::unordered_map<std::string, Attachment, NameHash, std::equal_to<>>> slots_;
};

class SkeletonData {
public:
    static constexpr const char* kDefaultSkin = "default";

    // Reads a skeleton file; null, with the reason logged, when it is missing or bad.
    static std::shared_ptr<const SkeletonData> Load(const std::string& path);
    // Builds from parsed JSON; `name` labels log lines and the data. Null (logged) on bad data.
    static std::shared_ptr<const SkeletonData> Parse(const nlohmann::ordered_json& json, std::string name);

    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<Animation>& animations() const { return animations_; }
    const std::vector<EventData>& events() const { return events_; }

    // Nullptr when absent. Bone and slot indices are -1 when absent.
    const Animation* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* DefaultSkin() const { return FindSkin(kDefaultSkin); }
    const EventData* FindEvent(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;

    // Crossfade time from one animation to the next: the mix table's entry, else the default mix.
    float MixDuration(std::string_view from, std::string_view to) const;
    float DefaultMix() const { return defaultMix_; }

    // A new animation, as long as the source, holding only the source's bone
    // timelines whose bone names contain `boneWordContained` (upper-body and
    // overlay animations are made this way). The source must come from this data.
    std::shared_ptr<Animation> BuildAnimationFromBones(const Animation& source, std::string_view boneWordContained,
                                                       std::string newName) const;

private:
    friend class SkeletonJson;
    SkeletonData() = default;

    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<Skin> skins_;
    std::vector<EventData> events_;
    std::vector<Animation> animations_;
    std::map<std::string, std::size_t, std::less<>> animationIndex_;
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> mixes_;  // from -> to -> seconds
    float defaultMix_ = 0;
};

}  // namespace platform
