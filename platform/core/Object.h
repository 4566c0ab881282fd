#pragma once
// Base of everything the engine owns (objects and components), and the weak
// handle through which code refers to what it does not own. A handle reads as
// none once its target has been destroyed.
#include <memory>

namespace platform {

class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the engine has destroyed this object (at the end of the frame of the Destroy call).
    bool IsAlive() const { return *alive_; }

protected:
    void MarkDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_;
    template <class T> friend class Weak;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->alive_;
    }
    template <class U>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.Get())) {}

    T* Get() const {
        auto token = token_.lock();
        return token && *token ? ptr_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { ptr_ = nullptr; token_.reset(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> token_;
};

}  // namespace platform
