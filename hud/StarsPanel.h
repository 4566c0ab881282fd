#pragma once
// The win screen's stars-to-chest panel: the stars toward the next chest as
// "7/20" and a bar filled by the same share, kept up to date each frame.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class UiImage;
}  // namespace platform

namespace quendar {

class StarsPanel : public platform::Component {
public:
    void Start() override;
    void Update() override;

    platform::Weak<platform::GameObject> currentStars;
    platform::Weak<platform::UiImage> currentStarsBar;

private:
    void ShowStars();
};

}  // namespace quendar
