/*
 * Resumes stored coroutines as their waits end. Start runs a routine to its first wait and stores
 * it if unfinished; Tick then tests each entry and advances the ready ones. In a chain of children
 * only the innermost routine's wait counts, so arming, testing and resuming all begin there.
 * Entries stopped during a Tick are only marked, and leave the list once the walk is over.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameClock.h"
#include "platform/core/GameObject.h"

namespace platform {
namespace {
Routine& Innermost(Routine& routine) {
    Routine* r = &routine;
    while (r->handle().promise().child) r = r->handle().promise().child.get();
    return *r;
}
Routine* ParentOf(Routine& root, Routine& target) {
    for (Routine* r = &root; r->handle().promise().child; r = r->handle().promise().child.get())
        if (r->handle().promise().child.get() == &target) return r;
    return nullptr;
}
}  // namespace

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (routine.Done()) return {};
    routine.handle().resume();
    // A routine that finishes without waiting gets no entry, and its handle has id 0, which tests
    // false.
    if (routine.Done()) return {};
    Arm(routine);
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, AnyLife<Component>(&owner), &owner, std::move(routine)});
    return RoutineHandle{id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) Drop(e);
    Compact();
}

void RoutineRunner::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner) Drop(e);
    Compact();
}

void RoutineRunner::StopOwnedBy(const GameObject& object) {
    for (auto& e : entries_) {
        Component* c = e.owner.Get();
        // Entries whose owner no longer exists are dropped here too, whichever object was asked
        // for.
        if (!c || &c->gameObject() == &object) Drop(e);
    }
    Compact();
}

void RoutineRunner::Arm(Routine& routine) {
    auto& wait = Innermost(routine).handle().promise().wait;
    if (wait.armed) return;
    wait.armed = true;
    wait.frame = clock_.FrameCount();
    // Deadlines are absolute: a 0.5 second wait armed at time 10 ends at 10.5.
    if (wait.kind == Routine::Wait::Kind::Scaled) wait.deadline = clock_.Time() + wait.duration;
    if (wait.kind == Routine::Wait::Kind::Unscaled) wait.deadline = clock_.UnscaledTime() + wait.duration;
}

bool RoutineRunner::Ready(const Routine::Wait& wait, Phase phase) const {
    using Kind = Routine::Wait::Kind;
    if (wait.kind == Kind::EndOfFrame) return phase == Phase::EndOfFrame;
    if (phase != Phase::Frame) return false;
    switch (wait.kind) {
        case Kind::None: return true;
        // A wait armed in frame 7 is ready from frame 8, so a routine cannot resume twice in one
        // frame through it.
        case Kind::NextFrame: return clock_.FrameCount() > wait.frame;
        case Kind::Scaled: return clock_.Time() >= wait.deadline;
        case Kind::Unscaled: return clock_.UnscaledTime() >= wait.deadline;
        case Kind::Until: return !wait.condition || wait.condition();
        case Kind::Child:
        case Kind::EndOfFrame: return false;
    }
    return false;
}

// When the innermost routine finishes, its parent resumes in the same pass, and so on upward until
// one waits again or the root ends.
void RoutineRunner::Advance(Routine& root, Phase phase) {
    Routine* current = &Innermost(root);
    if (!Ready(current->handle().promise().wait, phase)) return;
    while (true) {
        current->handle().resume();
        if (!current->Done()) {
            Arm(root);
            return;
        }
        Routine* parent = ParentOf(root, *current);
        if (!parent) return;
        // This destroys the routine current points to, so the parent has to be found first and
        // current reassigned afterwards.
        parent->handle().promise().child.reset();
        parent->handle().promise().wait = {};
        current = parent;
    }
}

void RoutineRunner::Tick(Phase phase) {
    ++walking_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* owner = entries_[i].owner.Get();
        if (!owner || entries_[i].stopped || entries_[i].routine.Done()) continue;
        // Routines of inactive objects are held, not dropped; a deadline that passes meanwhile is
        // met at the first Frame tick after reactivation.
        if (!owner->gameObject().activeInHierarchy()) continue;
        // Resuming may start routines, which may grow the list; take the routine out while it runs.
        Routine routine = std::move(entries_[i].routine);
        Advance(routine, phase);
        // The entry is indexed afresh because the list may have been reallocated. If it was
        // stopped meanwhile, the local routine is destroyed at the end of this iteration instead.
        if (!entries_[i].stopped) entries_[i].routine = std::move(routine);
    }
    --walking_;
    Compact();
}

void RoutineRunner::Drop(Entry& entry) {
    entry.stopped = true;
    entry.routine = Routine();
}

void RoutineRunner::Compact() {
    // During a walk, erasing would shift the indexes Tick uses, and the running routine's emptied
    // entry would count as done and be removed.
    if (walking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped || e.routine.Done() || !e.owner; });
}

std::size_t RoutineRunner::Count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped && !e.routine.Done(); });
}

}  // namespace platform
