#pragma once
// Base of everything the engine owns (objects and components), and the weak
// handles through which code refers to what it does not own. A handle reads as
// none once its target has been destroyed.
//
// A pooled object lives several lives: each time a pool hands it out again it
// is, for the game, a new unit or effect. Two kinds of handle say which is meant:
//   Weak<T>     this life: taken in one life, it reads as none in the next. What
//               one object keeps of another (a target, an inflictor, a selection).
//   AnyLife<T>  the object whatever its life: the pool's own list, an object's
//               handles to its own parts and children, the engine's bookkeeping.
#include <cstddef>
#include <cstdint>

namespace platform {

enum class Lives { This, Any };

template <class T, Lives L>
class WeakHandle;

// The part of a handle its target knows about. The object strings its handles
// together and clears them itself when it dies or begins a new life, so reading
// a handle is reading its own pointer: handles are read on every frame's hottest
// paths, far more often than they are taken, copied or ended, and a read that
// had to visit a block beside the target cost a cache line each. The engine
// touches handles from one thread only.
class HandleLink {
protected:
    HandleLink() = default;
    ~HandleLink() { Unlink(); }
    HandleLink(const HandleLink&) = delete;
    HandleLink& operator=(const HandleLink&) = delete;

    // Joins the list that `head` starts, pointing at `target`.
    void LinkAt(HandleLink*& head, void* target) {
        target_ = target;
        next_ = head;
        if (next_) next_->back_ = &next_;
        back_ = &head;
        head = this;
    }
    // Points where `other` points, in the same list (so the same life).
    void LinkBeside(const HandleLink& other) {
        if (!other.target_) return;
        target_ = other.target_;
        next_ = other.next_;
        if (next_) next_->back_ = &next_;
        back_ = &other.next_;
        other.next_ = this;
    }
    // Takes `other`'s place in its list; `other` is left pointing at nothing.
    void TakePlaceOf(HandleLink& other) noexcept {
        target_ = other.target_;
        back_ = other.back_;
        next_ = other.next_;
        if (back_) *back_ = this;
        if (next_) next_->back_ = &next_;
        other.target_ = nullptr;
        other.back_ = nullptr;
        other.next_ = nullptr;
    }
    // Leaves its list and points at nothing.
    void Unlink() {
        if (back_) *back_ = next_;
        if (next_) next_->back_ = back_;
        target_ = nullptr;
        back_ = nullptr;
        next_ = nullptr;
    }

    // The T* of the typed handle, kept untyped so that a handle reads where T is only declared.
    void* target_ = nullptr;
    // The list's links change when a neighbour joins or leaves, also beside a const handle.
    mutable HandleLink** back_ = nullptr;  // the pointer that points at this link
    mutable HandleLink* next_ = nullptr;

private:
    friend class Object;
    // Clears every handle of the list that `head` starts and empties it.
    static void ClearAll(HandleLink*& head) {
        for (HandleLink* link = head; link;) {
            HandleLink* next = link->next_;
            link->target_ = nullptr;
            link->back_ = nullptr;
            link->next_ = nullptr;
            link = next;
        }
        head = nullptr;
    }
};

class Object {
public:
    Object() = default;
    virtual ~Object() { EndHandles(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the engine has destroyed this object (at the end of the frame of the Destroy call).
    bool IsAlive() const { return alive_; }
    // The life the object is in: 0 when made, one more each time it begins a new one.
    std::uint32_t Generation() const { return generation_; }

protected:
    void MarkDead() {
        alive_ = false;
        EndHandles();
    }
    // Ends this life for every Weak taken in it; AnyLife handles keep working.
    void AdvanceGeneration() {
        ++generation_;
        HandleLink::ClearAll(handles_[static_cast<int>(Lives::This)]);
    }

private:
    void EndHandles() {
        HandleLink::ClearAll(handles_[static_cast<int>(Lives::This)]);
        HandleLink::ClearAll(handles_[static_cast<int>(Lives::Any)]);
    }

    // The handles taken of this object, one list for each kind.
    // Mutable: taking or ending a handle of a const object joins or leaves its list.
    mutable HandleLink* handles_[2] = {nullptr, nullptr};
    std::uint32_t generation_ = 0;
    bool alive_ = true;
    template <class T, Lives L>
    friend class WeakHandle;
};

template <class T, Lives L>
class WeakHandle : private HandleLink {
public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}
    WeakHandle(T* target) {
        if (!target) return;
        const Object& object = *target;
        if (object.alive_) LinkAt(object.handles_[static_cast<int>(L)], const_cast<void*>(static_cast<const void*>(target)));
    }
    // From another handle: a Weak made this way belongs to the target's current life.
    template <class U, Lives M>
    WeakHandle(const WeakHandle<U, M>& other) : WeakHandle(static_cast<T*>(other.Get())) {}
    WeakHandle(const WeakHandle& other) { LinkBeside(other); }
    WeakHandle(WeakHandle&& other) noexcept { TakePlaceOf(other); }
    WeakHandle& operator=(const WeakHandle& other) {
        if (this == &other) return *this;
        Unlink();
        LinkBeside(other);
        return *this;
    }
    WeakHandle& operator=(WeakHandle&& other) noexcept {
        if (this == &other) return *this;
        Unlink();
        TakePlaceOf(other);
        return *this;
    }
    ~WeakHandle() = default;

    // The target; nullptr once it is destroyed, or (for Weak) once it began another life.
    T* Get() const { return static_cast<T*>(target_); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return target_ != nullptr; }
    bool operator==(const WeakHandle& other) const { return target_ == other.target_; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { Unlink(); }

private:
    template <class U, Lives M>
    friend class WeakHandle;
};

// A handle for this life of the target (see above).
template <class T>
using Weak = WeakHandle<T, Lives::This>;
// A handle for the target whatever its life (see above).
template <class T>
using AnyLife = WeakHandle<T, Lives::Any>;

}  // namespace platform
