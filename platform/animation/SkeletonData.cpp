/*
 * Answers look-ups by name in a skeleton's shared data and builds the meshes of its attachments.
 * Load reads a file and passes it through Parse to the JSON reader, giving nullptr when the file
 * cannot be read. Meshes are built as attachments enter a skin, so drawing finds them ready.
 * Pointers returned by the look-ups point into the data and last no longer than it does.
 */
#include "platform/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/animation/SkeletonJson.h"

namespace platform {

const Attachment* Skin::Find(int slot, std::string_view attachment) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return nullptr;
    const auto& named = slots_[slot];
    auto it = named.find(attachment);
    return it == named.end() ? nullptr : &it->second;
}

namespace {

// The outline of the segment a-b thickened by radius (a circle when a == b), in the bone's space.
std::vector<Vec2> RoundOutline(Vec2 a, Vec2 b, float radius) {
    constexpr int corners = Attachment::kHalfTurnCorners;
    const Vec2 along = b - a;
    // Starting a quarter turn before the segment's direction makes the first half turn go round
    // the far side of b. For a = (0, 0), b = (4, 0) and radius 1 it runs from (4, -1) to (4, 1),
    // and the second half, round a, from (0, 1) to (0, -1), so the outline closes without crossing
    // itself.
    const float start = along.SqrLength() > 0 ? std::atan2(along.y, along.x) - kPi / 2 : 0;
    // A circle's two halves share their end corners, so each half leaves its last one out.
    const int last = a == b ? corners - 1 : corners;
    std::vector<Vec2> outline;
    // With 8 corners to a half turn, a circle would take 16 points and a capsule 18.
    outline.reserve(2 * (last + 1));
    for (int end = 0; end < 2; ++end) {
        const Vec2 centre = end == 0 ? b : a;
        for (int i = 0; i <= last; ++i) {
            const float angle = start + kPi * end + kPi * static_cast<float>(i) / corners;
            outline.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return outline;
}

}  // namespace

void Attachment::BuildMesh() {
    switch (kind) {
        case Kind::Polygon:
            mesh = ShapeMesh(points);
            return;
        case Kind::Circle:
        case Kind::Capsule:
            // Without a centre there is nothing to build, and the mesh stays as it was.
            if (points.empty()) return;
            // A capsule with a single point becomes a circle, as both ends are then the same.
            mesh = ShapeMesh(RoundOutline(points[0], kind == Kind::Capsule && points.size() > 1 ? points[1] : points[0],
                                          radius));
            return;
        case Kind::Line:
            mesh = ShapeMesh();
            return;
    }
}

void Skin::Add(int slot, Attachment attachment) {
    // Built before the attachment is moved into the skin, so what Find returns already has its
    // mesh.
    attachment.BuildMesh();
    std::string key = attachment.name;
    // A slot out of range throws, and a second attachment of the same name in a slot replaces the
    // first.
    slots_.at(slot).insert_or_assign(std::move(key), std::move(attachment));
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path) {
    auto json = Json::LoadFile(path);
    if (!json) return nullptr;
    return Parse(*json, path);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const nlohmann::ordered_json& json, std::string name) {
    return SkeletonJson::Read(json, std::move(name));
}

// The index holds positions in animations_, so that vector must keep its order once the index is
// filled.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animationIndex_.find(name);
    return it == animationIndex_.end() ? nullptr : &animations_[it->second];
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    auto it = std::find_if(skins_.begin(), skins_.end(), [&](const Skin& s) { return s.name() == name; });
    return it == skins_.end() ? nullptr : &*it;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    auto it = std::find_if(events_.begin(), events_.end(), [&](const EventData& e) { return e.name == name; });
    return it == events_.end() ? nullptr : &*it;
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
    auto it = std::find_if(bones_.begin(), bones_.end(), [&](const BoneData& b) { return b.name == name; });
    // Gives the stored index, not the place found. Skeleton uses it to index its own bones, made
    // in data order, so the two must agree.
    return it == bones_.end() ? -1 : it->index;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const SlotData& s) { return s.name == name; });
    return it == slots_.end() ? -1 : it->index;
}

// Mixes have a direction: a time set from "walk" to "run" is not used from "run" to "walk", which
// gets the default unless it has its own entry.
float SkeletonData::MixDuration(std::string_view from, std::string_view to) const {
    auto row = mixes_.find(from);
    if (row == mixes_.end()) return defaultMix_;
    auto cell = row->second.find(to);
    return cell == row->second.end() ? defaultMix_ : cell->second;
}

// Keeps the timelines of bones whose name contains the word, case included: "arm" keeps "forearm"
// but not "Arm", and an empty word keeps every valid bone. The full duration stays even if the
// kept keys end sooner. The result is not added to this data, so FindAnimation will not find it,
// and the caller must keep it alive while pose layers point to it.
std::shared_ptr<Animation> SkeletonData::BuildAnimationFromBones(const Animation& source,
                                                                 std::string_view boneWordContained,
                                                                 std::string newName) const {
    std::vector<BoneTimeline> kept;
    for (const BoneTimeline& timeline : source.boneTimelines()) {
        // Dropped before the name is read, as the index would fall outside bones_.
        if (timeline.bone < 0 || static_cast<std::size_t>(timeline.bone) >= bones_.size()) continue;
        if (bones_[timeline.bone].name.find(boneWordContained) != std::string::npos) kept.push_back(timeline);
    }
    return std::make_shared<Animation>(std::move(newName), source.duration(), std::move(kept),
                                       std::vector<AttachmentTimeline>{}, std::vector<ColorTimeline>{},
                                       std::vector<EventKey>{});
}

}  // namespace platform
