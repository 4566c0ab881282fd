#pragma once
// A line of text on the battle screen, at a place given in reference pixels
// (1920 x 1080, scaled to the window). Shown while its object is active.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace quendar {

class HudText : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Render(platform::DrawList& list) override;

    // Sets the text of the HudText or the UI text on object; nothing when it has neither.
    static void Set(platform::GameObject* object, const std::string& text);
    static std::string Get(const platform::GameObject* object);

    std::string text;
    platform::Vec2 position{960, 540};  // reference pixels, origin top-left
    float size = 40;                    // reference pixels
    platform::Color color = platform::Color::White();
    int align = 1;  // 0 left, 1 centre, 2 right
};

}  // namespace quendar
