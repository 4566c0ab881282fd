#pragma once
// The start-up component of the first scene: brings the game's services up in
// a fixed order when it starts, which is once per instance. Every service it
// touches makes itself only once per engine, so a second instance (the scene
// loaded again) does no harm.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Engine;
}

namespace quendar {

class InitSystemsAtStartOfApp : public platform::Component {
public:
    void Start() override;

    // The names of the steps this instance ran, in order.
    const std::vector<std::string>& StepsRun() const { return stepsRun_; }

    // Runs every start-up step in order; the names of the steps run, in order.
    static std::vector<std::string> SetupAtGameOpen(platform::Engine& engine);

private:
    std::vector<std::string> stepsRun_;
};

}  // namespace quendar
