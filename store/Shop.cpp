#include "store/Shop.h"

#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace quendar {

namespace {

// The engine's shop screen and the battle's hook, kept per engine.
struct ShopSlot : platform::EngineSystem {
    explicit ShopSlot(platform::Engine&) {}
    Shop* shop = nullptr;
    std::function<void()> backToBattle;
};

ShopSlot& SlotOf(platform::Engine& engine) { return engine.GetOrCreateSystem<ShopSlot>(); }

}  // namespace

Shop* Shop::Instance(platform::Engine& engine) { return SlotOf(engine).shop; }

void Shop::SetBackToBattle(platform::Engine& engine, std::function<void()> backToBattle) {
    SlotOf(engine).backToBattle = std::move(backToBattle);
}

void Shop::Awake() { SlotOf(engine()).shop = this; }

void Shop::OnDestroy() { ReleaseSlot(); }

void Shop::Back() {
    if (auto& backToBattle = SlotOf(engine()).backToBattle) backToBattle();
    engine().Destroy(&gameObject());
    ReleaseSlot();
}

void Shop::ReleaseSlot() {
    ShopSlot& slot = SlotOf(engine());
    if (slot.shop == this) slot.shop = nullptr;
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
