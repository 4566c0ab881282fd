#pragma once
// Keeps the running routines and resumes each one when its wait is over.
// Resumes walk a snapshot, so a routine started during the pass first runs
// up to its first wait and is then left for the next pass.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
class GameClock;
class GameObject;

class RoutineRunner {
public:
    enum class Phase { Frame, EndOfFrame };

    explicit RoutineRunner(const GameClock& clock) : clock_(clock) {}

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component& owner);
    void StopOwnedBy(const GameObject& object);
    void Tick(Phase phase);
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        AnyLife<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;  // set while the routine may be running: it is dropped once it suspends
    };
    // Arms the innermost wait of a routine just resumed or started.
    void Arm(Routine& routine);
    bool Ready(const Routine::Wait& wait, Phase phase) const;
    // Resumes the innermost routine whose wait is over; finished children hand back to their parents.
    void Advance(Routine& routine, Phase phase);
    void Drop(Entry& entry);
    void Compact();

    const GameClock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int walking_ = 0;
};

}  // namespace platform
