#include "menus/TitlePlaceholder.h"

#include "platform/core/DrawList.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"

namespace quendar {

using namespace platform;

void TitlePlaceholder::Render(DrawList& list) {
    DrawKey back{SortingLayers::IndexOf("Background"), 0, 0, DrawSpace::World};
    list.Rectangle(back, Rect{-20, -6, 40, 12}, Color::Rgb(120, 170, 220));
    back.order = 1;
    list.Polygon(back, {{-20, -6}, {20, -6}, {20, -1}, {10, 0.5f}, {0, -1.5f}, {-10, 0}, {-20, -1}},
                 Color::Rgb(90, 130, 90), Color::Rgb(60, 95, 60));
    DrawKey ui{SortingLayers::IndexOf("UI"), 0, 0, DrawSpace::Screen};
    const Vec2 size = engine().mainCamera().Viewport();
    list.Text(ui, {size.x / 2, size.y * 0.3f}, "Quendar", size.y * 0.12f, Color::White(), TextAlign::Center);
}

}  // namespace quendar
