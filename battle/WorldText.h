#pragma once
// A short text standing in the battlefield (the "+25" of paid gold): it rises
// and fades from the moment it is enabled. Its object's lifetime is its template's.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class WorldText : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void OnEnable() override;
    void Update() override;
    void Render(platform::DrawList& list) override;

    // The colour's alpha after the fade so far.
    float Alpha() const;

    std::string text;
    float size = 0.45f;  // letter height in world units
    platform::Color color = platform::Color::Rgb(255, 214, 64);
    platform::Color shadow = platform::Color::Rgb(60, 40, 10, 200);
    float riseSpeed = 0.6f;  // world units per second
    float fadeAfter = 0.6f;
    float fadeOver = 0.5f;
    std::string sortingLayer = "Foreground";

private:
    float age_ = 0;
};

}  // namespace quendar
