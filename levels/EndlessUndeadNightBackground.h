#pragma once
// Marks the night background of the Endless Undead level; its stars are the
// shapes under its child named by `stars`, faded out as the night runs.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class ShapeRenderer;

class EndlessUndeadNightBackground : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;

    // Every shape under the stars object, inactive ones included; none without it.
    std::vector<ShapeRenderer*> StarRenderers() const;

    std::string stars = "Stars";  // child name
};

}  // namespace quendar
