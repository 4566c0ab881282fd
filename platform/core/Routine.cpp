/*
 * Lets one coroutine wait on another: awaiting a Routine stores it in the parent's promise and
 * resumes it at once, and the parent suspends only if that child has not finished. An exception
 * leaving a routine is logged here rather than reaching whoever resumed it.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine stopped with an exception: ") + e.what());
    } catch (...) {
        Log::Error("a routine stopped with an unknown exception");
    }
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    wait = Wait::Of(Wait::Kind::Child);
    this->child = std::make_unique<Routine>(std::move(child));
    return ChildAwaiter{*this};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    Routine& child = *parent.child;
    if (!child.Done()) child.handle().resume();
    if (child.Done()) {
        // Dropping the finished child makes the parent the innermost routine again; returning
        // false then continues it without a suspension.
        parent.child.reset();
        parent.wait = {};
        return false;
    }
    return true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace platform
