#pragma once
// An event with handlers that can be removed again: subscribe returns a
// handle, raise calls every handler in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // The handle passed to Unsubscribe.
    int Subscribe(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Unsubscribe(int handle) {
        std::erase_if(handlers_, [handle](const auto& entry) { return entry.first == handle; });
    }
    bool HasHandlers() const { return !handlers_.empty(); }

    // Walks a copy, so a handler may subscribe or unsubscribe while it runs.
    void Raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace platform
