#include "platform/animation/SkeletonData.h"

#include <algorithm>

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

void Skin::Add(int slot, Attachment attachment) {
    std::string key = attachment.name;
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
    return it == bones_.end() ? -1 : it->index;
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const SlotData& s) { return s.name == name; });
    return it == slots_.end() ? -1 : it->index;
}

float SkeletonData::MixDuration(std::string_view from, std::string_view to) const {
    auto row = mixes_.find(from);
    if (row == mixes_.end()) return defaultMix_;
    auto cell = row->second.find(to);
    return cell == row->second.end() ? defaultMix_ : cell->second;
}

std::shared_ptr<Animation> SkeletonData::BuildAnimationFromBones(const Animation& source,
                                                                 std::string_view boneWordContained,
                                                                 std::string newName) const {
    std::vector<BoneTimeline> kept;
    for (const BoneTimeline& timeline : source.boneTimelines()) {
        if (timeline.bone < 0 || static_cast<std::size_t>(timeline.bone) >= bones_.size()) continue;
        if (bones_[timeline.bone].name.find(boneWordContained) != std::string::npos) kept.push_back(timeline);
    }
    return std::make_shared<Animation>(std::move(newName), source.duration(), std::move(kept),
                                       std::vector<AttachmentTimeline>{}, std::vector<ColorTimeline>{},
                                       std::vector<EventKey>{});
}

}  // namespace platform
