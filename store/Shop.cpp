#include "store/Shop.h"

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace quendar {

Shop* Shop::Instance = nullptr;
bool Shop::IsReadyButtonRedirectingToArmoryForEndlessUndead = false;
std::function<void()> Shop::OnBackToBattle;

void Shop::Awake() { Instance = this; }

void Shop::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Shop::Back() {
    if (OnBackToBattle) OnBackToBattle();
    engine().Destroy(&gameObject());
    if (Instance == this) Instance = nullptr;
}

void Shop::Update() {
    for (const auto& pointer : engine().input().Pointers())
        if (pointer.phase == platform::PointerPhase::Ended) {
            Back();
            return;
        }
}

void Shop::Render(platform::DrawList& list) {
    const platform::Vec2 view = engine().mainCamera().Viewport();
    const int ui = platform::SortingLayers::IndexOf("UI");
    list.Rectangle(platform::DrawKey{ui, 50, 0, platform::DrawSpace::Screen}, platform::Rect{0, 0, view.x, view.y},
                   platform::Color::Rgb(28, 32, 44));
    list.Text(platform::DrawKey{ui, 51, 0, platform::DrawSpace::Screen}, view * 0.5f, "Shop - tap to return",
              view.y * 0.06f, platform::Color::White(), platform::TextAlign::Center);
}

}  // namespace quendar
