#pragma once
// One value an engine keeps for a piece of the game, made on first use: the
// live instance of a scene-wide component, a catalogue read once. It is an
// engine system, so two engines never share it. Tag tells apart two pieces
// that keep a value of the same type.
#include "platform/core/Engine.h"

namespace platform {

template <class T, class Tag>
class EngineSlot final : public EngineSystem {
public:
    explicit EngineSlot(Engine&) {}
    T value{};
};

// The engine's value for Tag; a default T until set.
template <class T, class Tag>
T& SlotValue(Engine& engine) {
    return engine.GetOrCreateSystem<EngineSlot<T, Tag>>().value;
}

}  // namespace platform
