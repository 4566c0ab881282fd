// Skeleton files are content a modder can change: reading one must either refuse
// it or give data that every animation can pose without a further check.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzFolder.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    const auto skeletonData = platform::SkeletonData::Parse(json, "fuzz");
    if (!skeletonData) return 0;
    platform::Skeleton skeleton(skeletonData);
    platform::AnimationState state(skeletonData);
    // Each animation in turn, crossfading from the one before as the data's mixes say.
    for (const platform::Animation& animation : skeletonData->animations()) {
        state.SetAnimation(0, animation, true);
        for (float step : {0.0f, 0.05f, animation.duration() * 0.5f, animation.duration() + 1.0f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            // Bones are posed when read: the last one with its parents, then every one.
            const platform::Skeleton& posed = skeleton;
            if (!skeletonData->bones().empty()) posed.BoneWorldPosition(skeletonData->bones().back().name);
            posed.bones();
        }
    }
    return 0;
}
