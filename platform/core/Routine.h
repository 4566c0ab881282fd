#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine
// once per frame, after the frame updates (end-of-frame waits resume after the
// frame is drawn). A routine waits with co_await on one of the waits below,
// or on another Routine, which then runs as its child until it finishes.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5};
//       co_await WaitUntil{[this] { return ready; }};
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

struct WaitForNextFrame {};
struct WaitForSeconds { double seconds; };          // scaled clock
struct WaitForSecondsRealtime { double seconds; };  // unscaled clock: runs while paused
struct WaitForEndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, NextFrame, Scaled, Unscaled, EndOfFrame, Until, Child };
        Kind kind = Kind::None;
        double duration = 0;
        double deadline = 0;
        long frame = 0;
        bool armed = false;
        std::function<bool()> condition;  // for Until: resume when true

        static Wait Of(Kind kind, double duration = 0, std::function<bool()> condition = {}) {
            Wait w;
            w.kind = kind;
            w.duration = duration;
            w.condition = std::move(condition);
            return w;
        }
    };

    struct promise_type {
        Wait wait;
        std::unique_ptr<Routine> child;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForNextFrame) { return Set(Wait::Of(Wait::Kind::NextFrame)); }
        std::suspend_always await_transform(WaitForSeconds w) { return Set(Wait::Of(Wait::Kind::Scaled, w.seconds)); }
        std::suspend_always await_transform(WaitForSecondsRealtime w) { return Set(Wait::Of(Wait::Kind::Unscaled, w.seconds)); }
        std::suspend_always await_transform(WaitForEndOfFrame) { return Set(Wait::Of(Wait::Kind::EndOfFrame)); }
        std::suspend_always await_transform(WaitUntil w) {
            return Set(Wait::Of(Wait::Kind::Until, 0, std::move(w.condition)));
        }
        std::suspend_always await_transform(WaitWhile w) {
            return Set(Wait::Of(Wait::Kind::Until, 0, [c = std::move(w.condition)] { return !c(); }));
        }
        struct ChildAwaiter {
            promise_type& parent;
            bool await_ready() const noexcept { return false; }
            // Runs the child at once up to its first wait; the parent goes on
            // without suspending when the child finishes straight away.
            bool await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);

    private:
        std::suspend_always Set(Wait w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace platform
