#pragma once
// One named animation of a rig: keyed bone rotations, translations and scales,
// slot attachment and colour changes, and events. Bone keys are relative to the
// setup pose (rotation and translation add to it, scale multiplies it); slot
// colours are absolute. Posing never fires events: AnimationState finds the
// events an entry crosses as its time advances.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Skeleton;
struct Bone;

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    float time = 0;
    EventData data;
};

// One pass of a looping animation as track times [from, to), and the track time
// it starts at, exact in double (the pass index times the duration): a time within
// it wraps with one subtraction, to the same bits as Animation::LocalTime.
struct LoopPass {
    float from = std::numeric_limits<float>::infinity();
    float to = -std::numeric_limits<float>::infinity();
    double start = 0;
    bool Holds(float time) const { return from <= time && time < to; }
    float Wrap(float time) const { return static_cast<float>(static_cast<double>(time) - start); }
};

// How a key's value moves to the next key's.
enum class CurveType { Linear, Stepped };

struct BoneTimeline {
    enum class Property : std::uint8_t { Rotate = 1, Translate = 2, Scale = 4 };
    struct Key {
        float time = 0;
        float x = 0, y = 0;  // rotate: degrees in x
        CurveType curve = CurveType::Linear;
    };
    int bone = 0;
    Property property = Property::Rotate;
    std::vector<Key> keys;  // in increasing time
};

struct AttachmentTimeline {
    struct Key {
        float time = 0;
        std::string attachment;  // empty: the slot is emptied
    };
    int slot = 0;
    std::vector<Key> keys;
};

struct ColorTimeline {
    struct Key {
        float time = 0;
        Color color;
        CurveType curve = CurveType::Linear;
    };
    int slot = 0;
    std::vector<Key> keys;
};

class Animation {
public:
    Animation(std::string name, float duration, std::vector<BoneTimeline> bones,
              std::vector<AttachmentTimeline> attachments, std::vector<ColorTimeline> colors,
              std::vector<EventKey> events);

    // The animation of no timelines that empty track entries play.
    static const Animation& Empty();

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<BoneTimeline>& boneTimelines() const { return bones_; }
    const std::vector<AttachmentTimeline>& attachmentTimelines() const { return attachments_; }
    const std::vector<ColorTimeline>& colorTimelines() const { return colors_; }
    const std::vector<EventKey>& events() const { return events_; }  // in increasing time

    // Time within the animation for a time since it started: wrapped for a loop, held at the end otherwise.
    float LocalTime(float time, bool loop) const;
    // The pass of this animation as a loop that holds `time`; empty (holding no time)
    // when the time is not above 0, the duration is 0 or the pass index is too large to be exact.
    LoopPass LoopPassOf(float time) const;

    bool KeysBone(int bone, BoneTimeline::Property property) const;
    bool KeysSlotColor(int slot) const;
    // Whether any slot colour or attachment is keyed: most animations key bones only.
    bool KeysSlots() const { return keysSlots_; }
    // The BoneTimeline::Property bits this animation keys on the bone; 0 when none.
    std::uint8_t KeyedProperties(int bone) const;
    // KeyedProperties of every bone from 0 up to the last one keyed (those after it key nothing):
    // a pose taking new layers ORs them together in one sweep.
    const std::vector<std::uint8_t>& KeyedPropertiesByBone() const { return boneMask_; }

    // Poses the skeleton at `time` (seconds into the animation, not wrapped):
    // each keyed value is blended over the current local pose by alpha (0..1),
    // and attachments change to the last attachment key at or before `time`.
    // Before a timeline's first key it leaves its property alone.
    void Apply(Skeleton& skeleton, float time, float alpha) const;
    // Blends this animation's keys of one bone over its local pose, as Apply
    // does. With `into` (an animation being crossfaded into from this one),
    // values `into` also keys take alpha (it overwrites them), the others
    // alpha * fade, so they ease back to what lies beneath.
    void ApplyToBone(Bone& bone, float time, float alpha, float fade, const Animation* into) const;
    // The slot half of ApplyToBone for every slot: colours blend the same way;
    // attachments change only without `into` (an animation mixing out leaves them).
    void ApplyToSlots(Skeleton& skeleton, float time, float alpha, float fade, const Animation* into) const;
    // Puts every slot colour this animation keys back to the setup colour.
    void ResetKeyedColorsToSetup(Skeleton& skeleton) const;

private:
    void IndexTimelinesByBone();

    std::string name_;
    float duration_ = 0;
    std::vector<BoneTimeline> bones_;
    std::vector<AttachmentTimeline> attachments_;
    std::vector<ColorTimeline> colors_;
    std::vector<EventKey> events_;
    // Which properties are keyed, by bone and slot index, so mixing asks in constant time.
    std::vector<std::uint8_t> boneMask_;
    std::vector<bool> colorMask_;
    bool keysSlots_ = false;
    // Bone timelines grouped by bone, each group in timeline order, so one bone
    // is posed without walking the others: bone b's timelines are
    // bones_[timelinesByBone_[k]] for k in [boneTimelineStart_[b], boneTimelineStart_[b + 1]).
    std::vector<std::uint32_t> boneTimelineStart_;
    std::vector<std::uint32_t> timelinesByBone_;
};

}  // namespace platform
