#include "platform/animation/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/animation/Skeleton.h"

namespace platform {
namespace {

// A loop crossed more often than this in one update (a huge delta) delivers only its latest passes.
constexpr double kMaxLoopPassesPerUpdate = 100;
// Callbacks that keep causing callbacks (a listener restarting what just ended) stop here.
constexpr std::size_t kMaxEventsPerDrain = 10000;

constexpr float kNever = std::numeric_limits<float>::infinity();

// The least float at which `reached` holds, searched from a guess next to it; `reached` must
// hold from some time on and not before it.
template <class Reached>
float LeastTimeWhere(float guess, Reached reached) {
    float t = guess;
    while (!reached(t)) t = std::nextafter(t, kNever);
    for (float below = std::nextafter(t, -kNever); reached(below); below = std::nextafter(t, -kNever)) t = below;
    return t;
}

// The least track time a loop update counts in `pass` or a later one (its pass index is
// the floor of time / duration, in double): found once per pass, so that the updates within
// one compare two floats instead of dividing.
float FirstTimeOfPass(double pass, float duration) {
    return LeastTimeWhere(static_cast<float>(pass * duration),
                          [&](float t) { return std::floor(static_cast<double>(t) / duration) >= pass; });
}

// The time of the animation's first event key after `time`; kNever when none is.
float NextKeyAfter(const Animation& animation, float time) {
    const std::vector<EventKey>& keys = animation.events();
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const EventKey& k) { return t < k.time; });
    return after == keys.end() ? kNever : after->time;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    layers_.reserve(BonePose::kUsualLayerCount);
}

const Animation* AnimationState::Find(std::string_view name) const {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) Log::Error("Skeleton " + data_->name() + ": no animation \"" + std::string(name) + "\"");
    return animation;
}

std::shared_ptr<TrackEntry>& AnimationState::Track(int index) {
    if (static_cast<std::size_t>(index) >= tracks_.size()) tracks_.resize(index + 1);
    return tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop,
                                                     const TrackEntry* previous) {
    auto entry = std::make_shared<TrackEntry>(animation, track, loop);
    entry->mixDuration = previous ? GetMix(previous->animation(), animation) : 0;
    return entry;
}

// --- Setting, queueing and clearing -------------------------------------------------------------

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = Find(name);
    return animation ? SetAnimation(track, *animation, loop) : nullptr;
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0) {
        Log::Error("AnimationState: no track " + std::to_string(track));
        return nullptr;
    }
    std::shared_ptr<TrackEntry> current = Track(track);
    bool interrupt = true;
    if (current) {
        EndQueue(*current);
        if (!current->updated_) {
            // Never shown: dropped, and the new entry mixes from what showed before it.
            Track(track) = current->mixingFrom_;
            current->mixingFrom_.reset();
            Queue(EventType::End, current);
            current = Track(track);
            interrupt = false;
        }
    }
    auto entry = NewEntry(track, animation, loop, current.get());
    SetCurrent(track, entry, interrupt);
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = Find(name);
    return animation ? AddAnimation(track, *animation, loop, delay) : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (track < 0) {
        Log::Error("AnimationState: no track " + std::to_string(track));
        return nullptr;
    }
    TrackEntry* last = Track(track).get();
    while (last && last->next_) last = last->next_.get();
    auto entry = NewEntry(track, animation, loop, last);
    if (!last) {
        SetCurrent(track, entry, true);
        entry->delay = std::max(0.f, delay);
    } else {
        last->next_ = entry;
        entry->delay = QueuedStartDelay(*last, delay);
    }
    return entry.get();
}

float AnimationState::QueuedStartDelay(const TrackEntry& previous, float delay) {
    if (delay > 0) return delay;
    const float duration = previous.AnimationEnd();
    float end = previous.trackTime;
    if (duration > 0)
        end = previous.loop ? duration * (1 + std::floor(previous.trackTime / duration))
                            : std::max(duration, previous.trackTime);
    return std::max(0.f, end + delay);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntry* entry = SetAnimation(track, Animation::Empty(), false);
    if (entry) entry->mixDuration = entry->trackEnd = std::max(0.f, mixDuration);
    return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntry* entry = AddAnimation(track, Animation::Empty(), false, delay);
    if (entry) entry->mixDuration = entry->trackEnd = std::max(0.f, mixDuration);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= TrackCount() || !tracks_[track]) return;
    layersRetimable_ = false;
    std::shared_ptr<TrackEntry> current = std::move(tracks_[track]);
    EndQueue(*current);
    EndWithMixes(current);
    current->mixingFrom_.reset();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < TrackCount(); ++track) ClearTrack(track);
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool interrupt) {
    layersRetimable_ = false;
    std::shared_ptr<TrackEntry>& slot = Track(track);
    std::shared_ptr<TrackEntry> from = std::move(slot);
    slot = entry;
    if (from) {
        if (interrupt) Queue(EventType::Interrupt, from);
        entry->mixingFrom_ = std::move(from);
        entry->mixTime = 0;
        TrimMixChain(*entry);
    }
    Queue(EventType::Start, entry);
}

void AnimationState::TrimMixChain(TrackEntry& entry) {
    TrackEntry* link = &entry;
    for (int depth = 1; link->mixingFrom_; ++depth, link = link->mixingFrom_.get()) {
        if (depth < kMaxMixChain) continue;
        EndWithMixes(link->mixingFrom_);
        link->mixingFrom_.reset();
        return;
    }
}

void AnimationState::EndQueue(TrackEntry& entry) {
    for (TrackEntry* queued = entry.next_.get(); queued; queued = queued->next_.get())
        Queue(EventType::End, queued->shared_from_this());
    entry.next_.reset();
}

void AnimationState::EndWithMixes(const std::shared_ptr<TrackEntry>& entry) {
    for (TrackEntry* e = entry.get(); e; e = e->mixingFrom_.get()) Queue(EventType::End, e->shared_from_this());
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    mixes_[std::string(from)][std::string(to)] = std::max(0.f, duration);
}

float AnimationState::GetMix(const Animation& from, const Animation& to) const {
    auto row = mixes_.find(from.name());
    if (row != mixes_.end()) {
        auto cell = row->second.find(to.name());
        if (cell != row->second.end()) return cell->second;
    }
    return data_->MixDuration(from.name(), to.name());
}

int AnimationState::AddListener(AnimationListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void AnimationState::RemoveListener(int id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; });
    if (it == listeners_.end()) return;
    if (!draining_) {
        listeners_.erase(it);
        return;
    }
    // The drain walks the list by index; the entry goes once it is done.
    it->first = 0;
    it->second = {};
    listenersRemoved_ = true;
}

// --- Advancing ----------------------------------------------------------------------------------

void AnimationState::Update(float delta) {
    if (updating_ || draining_) {
        Log::Warning("AnimationState: Update called from inside an animation callback; ignored");
        return;
    }
    updating_ = true;
    const float scaled = delta * timeScale;
    for (int track = 0; track < TrackCount(); ++track)
        if (tracks_[track] && !MovedOnQuietly(*tracks_[track], scaled)) UpdateTrack(track, scaled);
    updating_ = false;
    // Most updates of most figures queue nothing: they leave at once.
    if (!events_.empty() || listenersRemoved_) DrainEvents();
}

bool AnimationState::MovedOnQuietly(TrackEntry& entry, float delta) {
    // UpdateTrack's outcome for a lone, due entry crossing nothing before its track's end: nothing but the time moves.
    if (entry.mixingFrom_ || entry.next_ || !(entry.delay <= 0)) return false;
    const float from = entry.trackTime, to = from + delta * entry.timeScale;
    if (!CrossesNothing(entry, from, to) || !(to < entry.trackEnd)) return false;
    entry.trackTime = to;
    return true;
}

bool AnimationState::CrossesNothing(const TrackEntry& entry, float from, float to) {
    // Only an update that walked the keys notes a span, so the entry's first step (which also
    // delivers the keys at its start) is never taken for a quiet one.
    return entry.loop == entry.quietLoop_ && entry.quietFrom_ <= from && from <= to && to < entry.quietTo_;
}

void AnimationState::UpdateTrack(int track, float delta) {
    // The track's own slot: an entry that starts becomes current in it (SetCurrent),
    // and nothing else changes the tracks until the callbacks run after the update.
    const std::shared_ptr<TrackEntry>& current = tracks_[track];
    // Entries already mixing out move on (without events), and so do their mix clocks.
    AdvanceMixingOut(*current, delta);

    float remaining = delta;
    while (true) {
        float step = remaining * current->timeScale;
        if (current->delay > 0) {  // queued on an empty track and not yet due
            current->delay -= step;
            if (current->delay > 0) return;
            step = -current->delay;
            current->delay = 0;
        }
        const float from = current->trackTime;
        current->trackTime += step;
        TrackEntry* next = current->next_.get();
        if (!next || current->trackTime < next->delay) {
            QueueCrossedEvents(current, from, current->trackTime);
            break;
        }
        // The queued entry starts within this step and gets what is left of it.
        const float startsAt = std::max(from, next->delay);
        QueueCrossedEvents(current, from, startsAt);
        remaining = current->timeScale != 0 ? (current->trackTime - startsAt) / current->timeScale : 0;
        std::shared_ptr<TrackEntry> started = std::move(current->next_);
        started->delay = 0;
        SetCurrent(track, started, true);
        started->mixTime = remaining;
    }

    FinishMixes(*current);
    if (!current->mixingFrom_ && !current->next_ && current->trackTime >= current->trackEnd) {
        layersRetimable_ = false;
        const std::shared_ptr<TrackEntry> ended = std::move(tracks_[track]);
        Queue(EventType::End, ended);
    }
}

void AnimationState::AdvanceMixingOut(TrackEntry& entry, float delta) {
    for (TrackEntry* to = &entry; to->mixingFrom_; to = to->mixingFrom_.get()) {
        TrackEntry& from = *to->mixingFrom_;
        from.trackTime += delta * from.timeScale;
        from.updated_ = true;
        to->mixTime += delta;
    }
}

void AnimationState::FinishMixes(TrackEntry& entry) {
    for (TrackEntry* to = &entry; to->mixingFrom_; to = to->mixingFrom_.get()) {
        if (to->mixTime < to->mixDuration) continue;
        // Fully mixed in: what it mixed from, and all older, are gone.
        layersRetimable_ = false;
        EndWithMixes(to->mixingFrom_);
        to->mixingFrom_.reset();
        return;
    }
}

void AnimationState::QueueCrossedEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    // Most updates stay within the quiet span the last one that walked the keys ended in.
    if (CrossesNothing(*entry, from, to)) return;
    QueueEventsAndCompletions(entry, from, to);
}

void AnimationState::QueueEventsAndCompletions(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
    if (MovedWithinKeyedPass(*entry, from, to)) {
        QueueEventsInPass(entry, entry->keyedPass_.Wrap(from), entry->keyedPass_.Wrap(to), false);
        NoteQuietInKeyedPass(*entry, to);
        return;
    }
    const bool first = !entry->updated_;  // the entry's first step delivers the keys at its start time too
    entry->updated_ = true;
    const float duration = entry->AnimationEnd();
    if (!entry->loop || duration <= 0) {
        QueueEventsInPass(entry, from, std::min(to, duration), first);
        if ((first || from < duration) && to >= duration) Queue(EventType::Complete, entry);
        NoteQuietOnce(*entry, to);
        return;
    }
    // Most loops carry no keys: only the completions of the passes crossed matter.
    const bool keyless = entry->animation().events().empty();
    // A loop: each pass crossed delivers its remaining keys, then its completion;
    // the following pass starts at its head, keys at time 0 included.
    double pass = std::floor(static_cast<double>(from) / duration);
    const double lastPass = std::floor(static_cast<double>(to) / duration);
    bool includeFrom = first;
    if (lastPass - pass > kMaxLoopPassesPerUpdate) {
        pass = lastPass - kMaxLoopPassesPerUpdate;
        includeFrom = true;
        from = static_cast<float>(pass * duration);
    }
    if (keyless) {
        for (; pass < lastPass; ++pass) Queue(EventType::Complete, entry);
        if (std::isfinite(to)) {
            entry->quietFrom_ = FirstTimeOfPass(lastPass, duration);
            entry->quietTo_ = FirstTimeOfPass(lastPass + 1, duration);
            entry->quietLoop_ = true;
        }
        return;
    }
    for (const double firstPassIndex = pass; pass <= lastPass; ++pass) {
        const double start = pass * duration;
        const bool firstPass = pass == firstPassIndex;
        const float lo = firstPass ? static_cast<float>(from - start) : 0.f;
        const float hi = pass == lastPass ? static_cast<float>(to - start) : duration;
        QueueEventsInPass(entry, lo, hi, firstPass ? includeFrom : true);
        if (pass < lastPass) Queue(EventType::Complete, entry);
    }
    if (std::isfinite(to)) {
        entry->keyedPass_ = {FirstTimeOfPass(lastPass, duration), FirstTimeOfPass(lastPass + 1, duration),
                             lastPass * duration};
        NoteQuietInKeyedPass(*entry, to);
    }
}

bool AnimationState::MovedWithinKeyedPass(const TrackEntry& entry, float from, float to) {
    // Only an update of a loop that has updated before notes a pass; both ends within it
    // make the pass walk above one pass, its own, with no completion and no key at `from`.
    return entry.loop && entry.keyedPass_.Holds(from) && to < entry.keyedPass_.to;
}

void AnimationState::NoteQuietOnce(TrackEntry& entry, float to) {
    // Keys count in (from, min(to, end)] and the completion once the end is reached: before the end,
    // nothing until the next key or the end; from the end on, nothing at all.
    const float end = entry.AnimationEnd();
    entry.quietLoop_ = entry.loop;
    if (to >= end) {
        entry.quietFrom_ = end;
        entry.quietTo_ = kNever;
        return;
    }
    entry.quietFrom_ = to;
    entry.quietTo_ = std::min(NextKeyAfter(entry.animation(), to), end);
}

void AnimationState::NoteQuietInKeyedPass(TrackEntry& entry, float to) {
    // A span noted before stays true of its times: one for a time outside the pass is left to it.
    const LoopPass& pass = entry.keyedPass_;
    if (!pass.Holds(to)) return;
    // Keys count by the wrapped time, which never falls as the track time rises: the updates
    // before the first track time whose wrapped time reaches the next key cross none.
    const float key = NextKeyAfter(entry.animation(), pass.Wrap(to));
    auto reaches = [&](float t) { return pass.Wrap(t) >= key; };
    const float reachesKey = key == kNever ? kNever : LeastTimeWhere(static_cast<float>(pass.start + key), reaches);
    entry.quietFrom_ = to;
    entry.quietTo_ = std::min(reachesKey, pass.to);
    entry.quietLoop_ = true;
}

void AnimationState::QueueEventsInPass(const std::shared_ptr<TrackEntry>& entry, float from, float to,
                                       bool includeFrom) {
    for (const EventKey& key : entry->animation().events()) {
        if (key.time > to) break;
        if (key.time > from || (includeFrom && key.time >= from)) Queue(EventType::Event, entry, &key.data);
    }
}

// --- Callbacks ----------------------------------------------------------------------------------

void AnimationState::Queue(EventType type, const std::shared_ptr<TrackEntry>& entry, const EventData* data) {
    events_.push_back({type, entry, data});
}

void AnimationState::DrainEvents() {
    if (draining_) return;
    draining_ = true;
    // Callbacks may set or clear animations; what that causes joins the end of this drain.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (i == kMaxEventsPerDrain) {
            Log::Error("Skeleton " + data_->name() + ": animation callbacks keep causing callbacks; " +
                       std::to_string(events_.size() - i) + " dropped");
            break;
        }
        // Taken out of the list, which is cleared after the drain: it keeps its entry alive while
        // the callbacks run (they may queue more and move the list) without a count up and down.
        const QueuedEvent event = std::move(events_[i]);
        Deliver(event);
    }
    events_.clear();
    if (listenersRemoved_) {
        std::erase_if(listeners_, [](const auto& l) { return l.first == 0; });
        listenersRemoved_ = false;
    }
    draining_ = false;
}

void AnimationState::Deliver(const QueuedEvent& event) {
    TrackEntry& entry = *event.entry;
    // Each callback is copied before the call, so a listener may replace itself while it runs.
    auto notify = [&](const AnimationListener& listener) {
        switch (event.type) {
            case EventType::Start:
                if (auto call = listener.onStart) call(entry);
                break;
            case EventType::Interrupt:
                if (auto call = listener.onInterrupt) call(entry);
                break;
            case EventType::End:
                if (auto call = listener.onEnd) call(entry);
                break;
            case EventType::Complete:
                if (auto call = listener.onComplete) call(entry);
                break;
            case EventType::Event:
                if (auto call = listener.onEvent) call(entry, *event.data);
                break;
        }
    };
    notify(entry.listener);
    for (std::size_t i = 0; i < listeners_.size(); ++i) notify(listeners_[i].second);
}

// --- Posing -------------------------------------------------------------------------------------

void AnimationState::Apply(Skeleton& skeleton) {
    CollectLayers();
    layersRetimable_ = false;
    skeleton.SetBoneLayers(layers_);
    ApplyToSlots(skeleton);
}

// Inlined into the pose of every frame, as AddEntryLayers is into the collection.
[[gnu::always_inline]] inline bool AnimationState::RetimedLayers() {
    if (!layersRetimable_) return false;
    // One layer per track holding an entry, in track order, as CollectLayers laid them.
    PoseLayer* layer = layers_.data();
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        if (!(entry->delay <= 0)) return false;  // set back by hand: collected afresh
        layer->time = entry->AnimationTime();
        layer->alpha = entry->alpha;  // a lone entry's weight is 1
        ++layer;
    }
    return true;
}

void AnimationState::ApplyAndUpdateWorldTransform(Skeleton& skeleton, const PoseOverlay& overlay) {
    const bool overlaid = !overlay.layers.empty() || !overlay.rotations.empty();
    if (!overlaid && RetimedLayers()) {
        // What the collection would give; the slot pass only when some layer keys slots.
        skeleton.SetBoneLayersAndUpdateWorldTransform(layers_);
        if (layersKeySlots_) ApplyToSlots(skeleton);
        return;
    }
    CollectAndApply(skeleton, overlay, overlaid);
}

void AnimationState::CollectAndApply(Skeleton& skeleton, const PoseOverlay& overlay, bool overlaid) {
    const bool lone = CollectLayers();
    if (overlaid) layers_.insert(layers_.end(), overlay.layers.begin(), overlay.layers.end());
    skeleton.SetBoneLayersAndUpdateWorldTransform(layers_, overlay.rotations);
    layersKeySlots_ = ApplyToSlots(skeleton);
    layersRetimable_ = lone && !overlaid;
}

void AnimationState::ApplyPose(Skeleton& skeleton, const Animation& animation, float time, bool loop) {
    animation.Apply(skeleton, animation.LocalTime(time, loop), 1);
}

// Inlined into the layer collection of every frame: as a call, its entry and exit cost about
// as much as its work.
[[gnu::always_inline]] inline void AnimationState::AddEntryLayers(const TrackEntry& entry) {
    const float weight = entry.mixingFrom_ ? AddMixingOutLayers(entry) : 1.f;
    layers_.push_back({&entry.animation(), entry.AnimationTime(), entry.alpha * weight, 1, nullptr});
}

bool AnimationState::CollectLayers() {
    layers_.clear();
    bool lone = true;
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        if (!(entry->delay <= 0) || entry->mixingFrom_) lone = false;
        if (entry->delay <= 0) AddEntryLayers(*entry);
    }
    return lone;
}

// The entries `to` mixes out, oldest first, each weighed by how far its successor has mixed in.
float AnimationState::AddMixingOutLayers(const TrackEntry& to) {
    const TrackEntry& from = *to.mixingFrom_;
    const float fromWeight = from.mixingFrom_ ? AddMixingOutLayers(from) : 1.f;
    const float weight = MixWeight(to);
    layers_.push_back({&from.animation(), from.AnimationTime(), from.alpha * fromWeight, 1 - weight, &to.animation()});
    return weight;
}

bool AnimationState::ApplyToSlots(Skeleton& skeleton) const {
    // Layers that key no slot (stands, runs: most of them) would only walk empty timelines,
    // and when none does, the second walk is left out too.
    bool anyKeysSlots = false;
    for (const PoseLayer& layer : layers_)
        if (layer.animation->KeysSlots()) {
            anyKeysSlots = true;
            layer.animation->ResetKeyedColorsToSetup(skeleton);
        }
    if (!anyKeysSlots) return false;
    for (const PoseLayer& layer : layers_)
        if (layer.animation->KeysSlots())
            layer.animation->ApplyToSlots(skeleton, layer.time, layer.alpha, layer.fade, layer.into);
    return true;
}

float AnimationState::MixWeight(const TrackEntry& entry) {
    return entry.mixDuration <= 0 ? 1.f : std::min(1.f, entry.mixTime / entry.mixDuration);
}

}  // namespace platform
