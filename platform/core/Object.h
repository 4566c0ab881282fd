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
#include <cstdint>
#include <utility>

namespace platform {

enum class Lives { This, Any };

template <class T, Lives L>
class WeakHandle;

class Object {
public:
    Object() : life_(new Life) {}
    virtual ~Object() { Life::Release(life_, /*owner=*/true); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the engine has destroyed this object (at the end of the frame of the Destroy call).
    bool IsAlive() const { return life_->alive; }
    // The life the object is in: 0 when made, one more each time it begins a new one.
    std::uint32_t Generation() const { return life_->generation; }

protected:
    void MarkDead() { life_->alive = false; }
    // Ends this life for every Weak taken in it; AnyLife handles keep working.
    void AdvanceGeneration() { ++life_->generation; }

private:
    // Shared by the object and its handles, so that a handle can tell after the
    // object is gone. Counted by hand rather than by a shared pointer: handles are
    // read and copied on every frame's hottest paths, and the engine touches them
    // from one thread only, so atomic counts would be pure cost.
    struct Life {
        bool alive = true;
        bool ownerGone = false;
        std::uint32_t generation = 0;
        std::uint32_t handles = 0;

        static Life* Acquire(Life* life) {
            if (life) ++life->handles;
            return life;
        }
        // Drops the object's (owner) or a handle's hold; the last one out frees the block.
        static void Release(Life* life, bool owner) {
            if (!life) return;
            if (owner) {
                life->alive = false;
                life->ownerGone = true;
            } else {
                --life->handles;
            }
            if (life->ownerGone && life->handles == 0) delete life;
        }
    };
    Life* life_;
    template <class T, Lives L>
    friend class WeakHandle;
};

template <class T, Lives L>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(std::nullptr_t) {}
    WeakHandle(T* target) : ptr_(target) {
        if (!target) return;
        const Object& object = *target;
        life_ = Object::Life::Acquire(object.life_);
        generation_ = object.life_->generation;
    }
    // From another handle: a Weak made this way belongs to the target's current life.
    template <class U, Lives M>
    WeakHandle(const WeakHandle<U, M>& other) : WeakHandle(static_cast<T*>(other.Get())) {}
    WeakHandle(const WeakHandle& other)
        : ptr_(other.ptr_), life_(Object::Life::Acquire(other.life_)), generation_(other.generation_) {}
    WeakHandle(WeakHandle&& other) noexcept : ptr_(other.ptr_), life_(other.life_), generation_(other.generation_) {
        other.ptr_ = nullptr;
        other.life_ = nullptr;
    }
    WeakHandle& operator=(WeakHandle other) noexcept {
        std::swap(ptr_, other.ptr_);
        std::swap(life_, other.life_);
        std::swap(generation_, other.generation_);
        return *this;
    }
    ~WeakHandle() { Object::Life::Release(life_, /*owner=*/false); }

    // The target; nullptr once it is destroyed, or (for Weak) once it began another life.
    T* Get() const {
        if (!life_ || !life_->alive) return nullptr;
        if (L == Lives::This && life_->generation != generation_) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakHandle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = WeakHandle(); }

private:
    T* ptr_ = nullptr;
    Object::Life* life_ = nullptr;
    std::uint32_t generation_ = 0;
};

// A handle for this life of the target (see above).
template <class T>
using Weak = WeakHandle<T, Lives::This>;
// A handle for the target whatever its life (see above).
template <class T>
using AnyLife = WeakHandle<T, Lives::Any>;

}  // namespace platform
