#pragma once
// The engine's makers of unit Ai, one per kind of Ai a unit asks for. ai/
// registers them (AiMakers::Register); a unit whose kind has no maker gets no Ai.
#include <functional>
#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "battle/UnitAi.h"

namespace quendar {

class Unit;

class UnitAiMakers final : public platform::EngineSystem {
public:
    using Maker = std::function<std::unique_ptr<UnitAi>(Unit&)>;

    explicit UnitAiMakers(platform::Engine&) {}
    // The engine's makers.
    static UnitAiMakers& Of(platform::Engine& engine);

    // Makes kind's Ai for the unit with the maker set for it.
    void Set(AiKind kind, Maker maker);
    // A new Ai of that kind for the unit; nullptr when no maker is set.
    std::unique_ptr<UnitAi> Make(AiKind kind, Unit& unit) const;

private:
    std::map<AiKind, Maker> makers_;
};

}  // namespace quendar
