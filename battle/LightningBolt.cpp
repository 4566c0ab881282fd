#include "battle/LightningBolt.h"

#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

using platform::Vec2;

void LightningBolt::VisitSettings(platform::SettingsVisitor& s) {
    s("segments", segments);
    s("jitter", jitter);
    s("flickerPeriod", flickerPeriod);
    s("width", width);
    s("core", core);
    s("glow", glow);
}

void LightningBolt::SetEnds(platform::Vec3 from, platform::Vec3 to) {
    start = from;
    end = to;
    Reshape();
}

void LightningBolt::Reshape() {
    sinceReshape_ = 0;
    shape_.clear();
    const Vec2 a = start.xy(), b = end.xy();
    const Vec2 across = Vec2{-(b - a).y, (b - a).x}.Normalized();
    auto& random = engine().random();
    for (int i = 0; i <= segments; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(std::max(segments, 1));
        const bool isEnd = i == 0 || i == segments;
        shape_.push_back(Vec2::Lerp(a, b, along) + across * (isEnd ? 0.f : random.Range(-jitter, jitter)));
    }
}

void LightningBolt::Update() {
    sinceReshape_ += static_cast<float>(engine().clock().DeltaTime());
    if (sinceReshape_ >= flickerPeriod) Reshape();
}

void LightningBolt::Render(platform::DrawList& list) {
    if (shape_.size() < 2) return;
    const platform::DrawKey key{platform::SortingLayers::IndexOf("Foreground"), 0, start.z, platform::DrawSpace::World};
    list.Polyline(key, shape_, width * 4, glow);
    list.Polyline(key, shape_, width, core);
}

}  // namespace quendar
