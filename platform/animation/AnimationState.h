#pragma once
// Plays animations of one skeleton on numbered tracks (0, 1, 2, ...); higher
// tracks are applied over lower ones by their entries' alpha. Each track has a
// current entry, a queue after it, and the entries it is still mixing out.
//
// Per frame: Update(delta) advances every track, starts queued entries that
// are due, finishes mixes and ends tracks, and then delivers the listener
// callbacks of everything that happened (Start, Interrupt, End, Complete and
// every event key crossed) in the order it happened. Apply(skeleton) then poses
// the skeleton; it fires nothing. Events follow time alone, never the pose:
// slots are posed at once, bones when they are read (Skeleton, BonePose). Set, queue and clear calls made outside
// Update queue their callbacks for the next Update, so a caller can attach an
// entry's listener right after setting it and still hear its Start.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/BonePose.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/TrackEntry.h"

namespace platform {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    float timeScale = 1;  // speed of every track

    // Plays an animation on a track at once, crossfading from what the track
    // showed. An entry set and replaced before any Update is dropped without a
    // mix. The animation must outlive the entry. Unknown names are logged and give nullptr.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* SetAnimation(int track, const Animation& animation, bool loop);
    // Queues an animation after the last entry of the track (or starts it after
    // `delay` on an empty track). delay > 0: seconds after the previous entry
    // starts; delay <= 0: at the previous entry's end (the end of its current
    // loop pass for a loop), moved earlier by -delay.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* AddAnimation(int track, const Animation& animation, bool loop, float delay);
    // Mixes the track out to what lies beneath over mixDuration; then the track is cleared.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    // Ends every entry of the track at once; the pose stays as it was last applied.
    void ClearTrack(int track);
    void ClearTracks();
    // The track's current entry; nullptr for an empty or unknown track.
    // Inline: the game asks for it many times a frame.
    TrackEntry* GetCurrent(int track) const {
        return track >= 0 && track < TrackCount() ? tracks_[track].get() : nullptr;
    }
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Crossfade times set for this state take precedence over the data's mix table.
    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(const Animation& from, const Animation& to) const;

    // A listener for every entry of this state; returns an id for RemoveListener.
    int AddListener(AnimationListener listener);
    void RemoveListener(int id);

    // Advances every track by delta seconds times timeScale, then delivers the
    // callbacks. Not to be called from inside a callback (logged and ignored).
    void Update(float delta);
    // Poses the skeleton: properties any playing entry keys start from the setup
    // pose, then tracks are applied from the lowest. Fires nothing.
    void Apply(Skeleton& skeleton);
    // Apply and then the skeleton's UpdateWorldTransform, with nothing read in
    // between; the overlay's layers go over the tracks (bones and slots alike)
    // and its rotations are set last.
    void ApplyAndUpdateWorldTransform(Skeleton& skeleton, const PoseOverlay& overlay = {});
    // Poses the skeleton with one animation at `time` (wrapped for a loop, held at
    // the end otherwise), at full strength and without any events.
    static void ApplyPose(Skeleton& skeleton, const Animation& animation, float time, bool loop = false);

private:
    enum class EventType { Start, Interrupt, End, Complete, Event };
    struct QueuedEvent {
        EventType type;
        std::shared_ptr<TrackEntry> entry;
        const EventData* data = nullptr;
    };
    // Longest chain of entries mixing out on one track; older ones are ended.
    static constexpr int kMaxMixChain = 8;

    const Animation* Find(std::string_view name) const;
    std::shared_ptr<TrackEntry>& Track(int index);
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop, const TrackEntry* previous);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt);
    void EndQueue(TrackEntry& entry);
    void EndWithMixes(const std::shared_ptr<TrackEntry>& entry);
    static float QueuedStartDelay(const TrackEntry& previous, float delay);

    void UpdateTrack(int track, float delta);
    // Most tracks on most updates: an entry alone on its track whose update crosses nothing (a loop
    // within its pass, a swing between its keys) moves its time on and nothing else. Does that and
    // says so; false leaves it to UpdateTrack.
    static bool MovedOnQuietly(TrackEntry& entry, float delta);
    // An update of the entry from and to these times lies within its quiet span: it queues nothing.
    static bool CrossesNothing(const TrackEntry& entry, float from, float to);
    static void AdvanceMixingOut(TrackEntry& entry, float delta);
    void FinishMixes(TrackEntry& entry);
    void TrimMixChain(TrackEntry& entry);
    void QueueCrossedEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    // Kept out of line: QueueCrossedEvents mostly returns at once, and should cost no more.
    [[gnu::noinline]] void QueueEventsAndCompletions(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    // A loop with keys updated from and to times within the pass its last update ended in.
    static bool MovedWithinKeyedPass(const TrackEntry& entry, float from, float to);
    // The quiet span after an update that walked the keys up to `to`: for an entry played once,
    // and for a loop with keys within the pass noted for it.
    static void NoteQuietOnce(TrackEntry& entry, float to);
    static void NoteQuietInKeyedPass(TrackEntry& entry, float to);
    void QueueEventsInPass(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeFrom);
    void Queue(EventType type, const std::shared_ptr<TrackEntry>& entry, const EventData* data = nullptr);
    void DrainEvents();
    void Deliver(const QueuedEvent& event);

    // Collects every due entry's layers afresh; true when each was a lone entry (none mixing out, none waiting).
    bool CollectLayers();
    void AddEntryLayers(const TrackEntry& entry);
    float AddMixingOutLayers(const TrackEntry& to);
    static float MixWeight(const TrackEntry& entry);
    // Most poses of most figures: the layers kept from the last pose, each retaken at its entry's
    // time and alpha in place, without collecting them again. False when they may no longer be what
    // CollectLayers gives (then they are collected afresh).
    bool RetimedLayers();
    // ApplyAndUpdateWorldTransform with the layers collected afresh; kept out of line, so that
    // the retimed poses of most frames pay for no more than their own work.
    [[gnu::noinline]] void CollectAndApply(Skeleton& skeleton, const PoseOverlay& overlay, bool overlaid);
    // Poses the slots the layers key; false when none keys any.
    bool ApplyToSlots(Skeleton& skeleton) const;

    // What every frame's Update and Apply read comes first, next to timeScale, so that it
    // takes as few cache lines as it can; the tables below are read when animations are set.
    bool updating_ = false;
    bool draining_ = false;
    bool listenersRemoved_ = false;  // removed during a drain: erased after it
    // layers_ came from lone, due entries alone (no overlay), and no track has changed its entries
    // since: each layer is still its track's entry, only its time and alpha may have moved.
    bool layersRetimable_ = false;
    bool layersKeySlots_ = false;  // some layer of layers_ keys slots: retimed ones pose them too
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<QueuedEvent> events_;
    std::vector<PoseLayer> layers_;  // what Apply lays over the skeleton, kept to allocate nothing per frame
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> mixes_;
    std::vector<std::pair<int, AnimationListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace platform
