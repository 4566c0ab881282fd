/*
 * Builds a jagged line between two points and redraws it with fresh random kinks as it flickers.
 * SetEnds and Strike fix the ends and shape; Update then counts down the branches, the flicker and
 * the bolt's own life, and Render draws the stored points. Branches hang on kinks by index, so
 * Reshape carries them along when the kinks move.
 */
#include "battle/LightningBolt.h"

#include <algorithm>
#include <vector>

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
    s("lifeTime", lifeTime);
}

void LightningBolt::SetEnds(platform::Vec3 from, platform::Vec3 to) {
    start = from;
    end = to;
    Reshape();
}

void LightningBolt::Strike(platform::Vec3 from, platform::Vec3 to, float branchChance, float maxBranchLife) {
    SetEnds(from, to);
    branches_.clear();
    auto& random = engine().random();
    // Skips both end points: 8 segments make 9 points, so kinks 1 to 7 may fork.
    for (std::size_t i = 1; i + 1 < shape_.size(); ++i)
        if (random.Value() < branchChance) branches_.push_back(MakeBranch(i, random.Range(0.f, maxBranchLife)));
}

LightningBolt::Branch LightningBolt::MakeBranch(std::size_t kink, float life) {
    constexpr int kBranchSegments = 3;
    constexpr float kBranchStep = 0.45f;
    auto& random = engine().random();
    // Picked once per branch, so the fork keeps to one side instead of doubling back.
    const float side = random.Value() < 0.5f ? -1.f : 1.f;
    Vec2 point = shape_[kink];
    Branch branch{kink, {point}, life};
    for (int i = 0; i < kBranchSegments; ++i) {
        // Normalising makes each step 0.45 long whatever the random slant, so three steps reach at
        // most 1.35 from the kink.
        point = point + Vec2{side * random.Range(0.2f, 1.f), -random.Range(0.3f, 1.f)}.Normalized() * kBranchStep;
        branch.shape.push_back(point);
    }
    return branch;
}

void LightningBolt::Reshape() {
    sinceReshape_ = 0;
    shape_.clear();
    const Vec2 a = start.xy(), b = end.xy();
    const Vec2 across = Vec2{-(b - a).y, (b - a).x}.Normalized();
    auto& random = engine().random();
    for (int i = 0; i <= segments; ++i) {
        // The max avoids dividing by zero: with 0 segments a single point results, which Render
        // skips.
        const float along = static_cast<float>(i) / static_cast<float>(std::max(segments, 1));
        const bool isEnd = i == 0 || i == segments;
        // The ends get no jitter, so the bolt stays attached to its two points.
        shape_.push_back(Vec2::Lerp(a, b, along) + across * (isEnd ? 0.f : random.Range(-jitter, jitter)));
    }
    // The branches stay on their kinks as the bolt flickers.
    for (Branch& branch : branches_) {
        // The kink may be gone if segments was lowered since the strike.
        if (branch.kink >= shape_.size()) continue;
        // The branch's first point is where its kink stood before this reshape, so the difference
        // is the kink's shift.
        const Vec2 moved = shape_[branch.kink] - branch.shape.front();
        for (Vec2& point : branch.shape) point = point + moved;
    }
}

void LightningBolt::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    sinceReshape_ += dt;
    if (sinceReshape_ >= flickerPeriod) Reshape();
    for (Branch& branch : branches_) branch.lifeLeft -= dt;
    std::erase_if(branches_, [](const Branch& branch) { return branch.lifeLeft <= 0; });
    age_ += dt;
    // Age runs from the component's first update and is not reset by a new strike.
    if (lifeTime > 0 && age_ >= lifeTime) engine().Destroy(&gameObject());
}

void LightningBolt::Render(platform::DrawList& list) {
    if (shape_.size() < 2) return;
    const platform::DrawKey key{platform::SortingLayers::IndexOf("Foreground"), 0, start.z, platform::DrawSpace::World};
    // The wide glow goes in before the narrow core under the same key.
    list.Polyline(key, shape_, width * 4, glow);
    list.Polyline(key, shape_, width, core);
    for (const Branch& branch : branches_) {
        list.Polyline(key, branch.shape, width * 2, glow);
        list.Polyline(key, branch.shape, width * 0.5f, core);
    }
}

}  // namespace quendar
