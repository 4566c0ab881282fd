/*
 * Samples keyed timelines at a given time and blends the result over a skeleton's current pose.
 * The constructor sorts the events and builds lookup tables by bone and slot, which the posing and
 * query methods then read without changing. Posing finds the key at or before the time,
 * interpolates towards the next one and blends by alpha, so the order in which animations are
 * applied matters. LocalTime wraps or holds a track time before it is used for posing, and
 * LoopPassOf describes a whole loop pass so that later times in it wrap by one subtraction.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/Skeleton.h"
#include "platform/core/Numeric.h"

namespace platform {
namespace {

// Index of the last key at or before `time`; keys.size() when time is before the first key.
template <class Key>
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Finds the first key strictly after the time and steps back one, so among keys at the same
    // time the last wins. With keys at 0, 1 and 2, time 1.5 gives index 1 and time -1 gives 3, the
    // size.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return after == keys.begin() ? keys.size() : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// Fraction of the way from key i to key i + 1; 0 at the last key or on a stepped key.
template <class Key>
float Progress(const std::vector<Key>& keys, std::size_t i, float time) {
    if (i + 1 >= keys.size() || keys[i].curve == CurveType::Stepped) return 0;
    const float span = keys[i + 1].time - keys[i].time;
    return span > 0 ? Clamp01((time - keys[i].time) / span) : 0;
}

// The signed difference to `to` from `from`, in degrees, the short way round.
float AngleDelta(float from, float to) {
    // fmod keeps the sign of the difference, so both corrections are needed: 350 to 10 gives -340,
    // then 20; 10 to 350 gives 340, then -20.
    float delta = std::fmod(to - from, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

float BlendAngle(float current, float target, float alpha) {
    // Full alpha takes the target as it is, without whole turns left over from the blend: 350
    // towards 10 gives 360 at alpha 0.5 but 10 at alpha 1.
    return alpha >= 1 ? target : current + AngleDelta(current, target) * alpha;
}

void ApplyBoneTimeline(const BoneTimeline& timeline, Bone& bone, float time, float alpha) {
    const std::size_t i = KeyAt(timeline.keys, time);
    if (i == timeline.keys.size()) return;
    const BoneTimeline::Key& key = timeline.keys[i];
    const float t = Progress(timeline.keys, i, time);
    // Key i + 1 may not exist when t is 0, so the key then stands in for its own successor.
    const BoneTimeline::Key& next = t > 0 ? timeline.keys[i + 1] : key;
    const BoneData& setup = *bone.data;
    switch (timeline.property) {
        case BoneTimeline::Property::Rotate: {
            const float value = key.x + AngleDelta(key.x, next.x) * t;
            bone.rotation = BlendAngle(bone.rotation, setup.rotation + value, alpha);
            break;
        }
        case BoneTimeline::Property::Translate:
            bone.x = Lerp(bone.x, setup.x + Lerp(key.x, next.x, t), alpha);
            bone.y = Lerp(bone.y, setup.y + Lerp(key.y, next.y, t), alpha);
            break;
        case BoneTimeline::Property::Scale:
            // Scale keys multiply the setup scale: setup 2 and key 1.5 make 3, and alpha 0.5 over
            // a current 2 gives 2.5.
            bone.scaleX = Lerp(bone.scaleX, setup.scaleX * Lerp(key.x, next.x, t), alpha);
            bone.scaleY = Lerp(bone.scaleY, setup.scaleY * Lerp(key.y, next.y, t), alpha);
            break;
    }
}

void ApplyColorTimeline(const ColorTimeline& timeline, Slot& slot, float time, float alpha) {
    const std::size_t i = KeyAt(timeline.keys, time);
    if (i == timeline.keys.size()) return;
    const float t = Progress(timeline.keys, i, time);
    const Color target = t > 0 ? Color::Lerp(timeline.keys[i].color, timeline.keys[i + 1].color, t)
                               : timeline.keys[i].color;
    slot.color = Color::Lerp(slot.color, target, alpha);
}

// The least float at or above x (a finite x within float's range).
float FloatAtOrAbove(double x) {
    // The cast may round to just below x; the comparison in double notices, and one step up gives
    // the answer.
    const float near = static_cast<float>(x);
    return static_cast<double>(near) < x ? std::nextafter(near, std::numeric_limits<float>::infinity()) : near;
}

}  // namespace

// The initialiser of keysSlots_ reads the members, as the parameters are already moved from, so it
// must stay declared after colors_ and attachments_.
Animation::Animation(std::string name, float duration, std::vector<BoneTimeline> bones,
                     std::vector<AttachmentTimeline> attachments, std::vector<ColorTimeline> colors,
                     std::vector<EventKey> events)
    : name_(std::move(name)),
      duration_(std::max(0.f, duration)),
      bones_(std::move(bones)),
      attachments_(std::move(attachments)),
      colors_(std::move(colors)),
      events_(std::move(events)),
      keysSlots_(!colors_.empty() || !attachments_.empty()) {
    // Event walks stop at the first key that is too late, so they need this order; the stable sort
    // keeps events at equal times as given.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
    for (const BoneTimeline& timeline : bones_) {
        if (timeline.bone < 0) continue;
        // The mask reaches only to the highest keyed bone, so readers must check their index
        // against its size.
        if (static_cast<std::size_t>(timeline.bone) >= boneMask_.size()) boneMask_.resize(timeline.bone + 1);
        boneMask_[timeline.bone] |= static_cast<std::uint8_t>(timeline.property);
    }
    for (const ColorTimeline& timeline : colors_) {
        if (timeline.slot < 0) continue;
        if (static_cast<std::size_t>(timeline.slot) >= colorMask_.size()) colorMask_.resize(timeline.slot + 1);
        colorMask_[timeline.slot] = true;
    }
    // Must follow the loop above, as it takes the number of bones from boneMask_.
    IndexTimelinesByBone();
}

// A counting sort: count the timelines per bone, sum the counts into group starts, then place each
// index. Timelines on bones 2, 0, 2 give starts {0, 1, 1, 3} and order {1, 0, 2}.
void Animation::IndexTimelinesByBone() {
    boneTimelineStart_.assign(boneMask_.size() + 1, 0);
    for (const BoneTimeline& timeline : bones_)
        if (timeline.bone >= 0) ++boneTimelineStart_[timeline.bone + 1];
    for (std::size_t bone = 1; bone < boneTimelineStart_.size(); ++bone)
        boneTimelineStart_[bone] += boneTimelineStart_[bone - 1];
    timelinesByBone_.resize(boneTimelineStart_.back());
    std::vector<std::uint32_t> next(boneTimelineStart_.begin(), boneTimelineStart_.end() - 1);
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].bone >= 0) timelinesByBone_[next[bones_[i].bone]++] = static_cast<std::uint32_t>(i);
}

const Animation& Animation::Empty() {
    static const Animation empty("<empty>", 0, {}, {}, {}, {});
    return empty;
}

// With duration 2, time 5 gives 1 looped and 2 held; time 2 itself gives 0 looped, as a pass
// excludes its end.
float Animation::LocalTime(float time, bool loop) const {
    if (time <= 0) return 0;
    if (loop) {
        if (duration_ <= 0) return 0;
        // The remainder is exact, and so is one subtraction within the second pass: the
        // first two passes, where most loops are read, need no library call.
        if (time < duration_) return time;
        if (time < 2 * duration_) return time - duration_;
        return FloatRemainder(time, duration_);
    }
    return std::min(time, duration_);
}

LoopPass Animation::LoopPassOf(float time) const {
    // A float has 24 significant bits and an index below 2^29 has at most 29, which together fit
    // the 53 of a double.
    constexpr double kMaxExactPasses = 0x1p29;  // a pass index times a float duration stays exact in double
    // The comparisons are negated so that NaN also gets the empty pass.
    if (!(time > 0) || !(duration_ > 0) || !std::isfinite(time)) return {};
    // LocalTime is exact, so the time less it is the pass's start, the index times the duration.
    const double start = static_cast<double>(time) - LocalTime(time, true);
    // With duration 2 and time 5 the local time is 1, so start is 4, pass is 2 and end is 6.
    const double pass = start / duration_;
    const double end = start + duration_;
    if (!(pass < kMaxExactPasses) || end > std::numeric_limits<float>::max()) return {};
    // The first pass holds only times above 0: LocalTime gives 0 to those at or below it.
    const float from = pass == 0 ? std::numeric_limits<float>::denorm_min() : FloatAtOrAbove(start);
    // Rounding both bounds up makes float comparisons in Holds agree with the exact bounds in
    // double.
    return {from, FloatAtOrAbove(end), start};
}

bool Animation::KeysBone(int bone, BoneTimeline::Property property) const {
    return bone >= 0 && static_cast<std::size_t>(bone) < boneMask_.size() &&
           (boneMask_[bone] & static_cast<std::uint8_t>(property)) != 0;
}

bool Animation::KeysSlotColor(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < colorMask_.size() && colorMask_[slot];
}

std::uint8_t Animation::KeyedProperties(int bone) const {
    return bone >= 0 && static_cast<std::size_t>(bone) < boneMask_.size() ? boneMask_[bone] : 0;
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    for (Bone& bone : skeleton.bones()) ApplyToBone(bone, time, alpha, 1, nullptr);
    ApplyToSlots(skeleton, time, alpha, 1, nullptr);
}

void Animation::ApplyToBone(Bone& bone, float time, float alpha, float fade, const Animation* into) const {
    const int index = bone.data->index;
    // Bones past the last keyed one have no group in the index.
    if (static_cast<std::size_t>(index) >= boneMask_.size()) return;
    for (std::uint32_t k = boneTimelineStart_[index]; k < boneTimelineStart_[index + 1]; ++k) {
        const BoneTimeline& timeline = bones_[timelinesByBone_[k]];
        const bool overwritten = into && into->KeysBone(index, timeline.property);
        // With alpha 1 and fade 0.25, a property `into` also keys gets weight 1 and any other
        // 0.25.
        const float a = into && !overwritten ? alpha * fade : alpha;
        if (a > 0) ApplyBoneTimeline(timeline, bone, time, a);
    }
}

void Animation::ApplyToSlots(Skeleton& skeleton, float time, float alpha, float fade, const Animation* into) const {
    auto& slots = skeleton.slots();
    for (const ColorTimeline& timeline : colors_) {
        if (timeline.slot < 0 || static_cast<std::size_t>(timeline.slot) >= slots.size()) continue;
        const bool overwritten = into && into->KeysSlotColor(timeline.slot);
        const float a = into && !overwritten ? alpha * fade : alpha;
        if (a > 0) ApplyColorTimeline(timeline, slots[timeline.slot], time, a);
    }
    if (into) return;
    for (const AttachmentTimeline& timeline : attachments_) {
        if (timeline.slot < 0 || static_cast<std::size_t>(timeline.slot) >= slots.size()) continue;
        const std::size_t i = KeyAt(timeline.keys, time);
        if (i == timeline.keys.size()) continue;
        const std::string& name = timeline.keys[i].attachment;
        // Attachments cannot be blended, so the key takes effect whole, whatever alpha is.
        slots[timeline.slot].attachment = name.empty() ? nullptr : skeleton.GetAttachment(timeline.slot, name);
    }
}

// Call it before ApplyToSlots, for all layers first: colours blend over what the slot holds, so at
// partial alpha the previous frame's colour would otherwise carry into this one.
void Animation::ResetKeyedColorsToSetup(Skeleton& skeleton) const {
    auto& slots = skeleton.slots();
    for (const ColorTimeline& timeline : colors_)
        if (timeline.slot >= 0 && static_cast<std::size_t>(timeline.slot) < slots.size())
            slots[timeline.slot].color = slots[timeline.slot].data->color;
}

}  // namespace platform
