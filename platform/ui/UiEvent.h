#pragma once
// A UI event: listeners added in code, called in the order they were added.
#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Walks a copy, so a listener may add or remove listeners; the change
    // applies from the next Invoke.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = listeners_;
        for (const auto& listener : listeners) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace platform
