/*
 * Poses a rising mine from a clock of its own, _t: Awake hides the gold and the rocks and keeps
 * their rest values, and Step works out every pose afresh from those values and _t. Start and
 * LateUpdate share Step, which switches the component off once the rise is over or cannot run.
 */
#include "ai/MineRiseAnimation.h"

#include <algorithm>
#include <cmath>

#include "battle/Mine.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace quendar {

namespace {
// The rocks are at full size this many seconds into the rise.
constexpr float kRockGrowTime = 0.1f;
}  // namespace

void MineRiseAnimation::VisitSettings(platform::SettingsVisitor& s) {
    s("animationLength", animationLength);
    s("shakeFrequency", shakeFrequency);
    s("shakeAmplitude", shakeAmplitude);
}

void MineRiseAnimation::Awake() {
    _mine = gameObject().GetComponent<Mine>();
    if (!_mine) return;
    if (ShapeRenderer* rocks = _mine->rocksSprite.Get()) {
        // Read before the scale is zeroed: Step multiplies by this value, so a 0 here would keep
        // the rocks hidden.
        _originalRockScale = rocks->transform().localScale().x;
        rocks->transform().SetLocalScale({0, 0});
    }
    if (platform::GameObject* gold = _mine->goldToScale.Get()) {
        goldRestPosition_ = gold->transform().localPosition();
        gold->transform().SetLocalScale({0, 0});
    }
}

void MineRiseAnimation::Start() { Step(); }

void MineRiseAnimation::LateUpdate() { Step(); }

void MineRiseAnimation::Step() {
    if (!_mine || animationLength <= 0) return SetEnabled(false);
    const float progress = _t / animationLength;
    // Grown to the share of gold the mine holds, as Mine::ScaleGold sizes it afterwards.
    const float goldScale = std::pow(std::clamp(progress, 0.f, 1.f), 0.2f) * _mine->GoalScale() * _mine->_startingScale;
    // The swing fades linearly: halfway through, with amplitude 0.08, the gold strays at most 0.04
    // from its rest.
    const float shake = (1 - progress) * shakeAmplitude * std::sin(_t * shakeFrequency);
    if (platform::GameObject* gold = _mine->goldToScale.Get()) {
        gold->transform().SetLocalScale({goldScale, goldScale});
        gold->transform().SetLocalPosition(goldRestPosition_ - platform::Vec3{shake, 0, 0});
    }
    if (ShapeRenderer* rocks = _mine->rocksSprite.Get()) {
        const float rockScale = _originalRockScale * std::clamp(std::pow(_t / kRockGrowTime, 0.3f), 0.f, 1.f);
        rocks->transform().SetLocalScale({rockScale, rockScale});
    }
    // Tested after posing, so the first frame past the end still shows the gold at full size. The
    // shake need not be 0 there, hence the return to the rest position.
    if (_t > animationLength) {
        if (platform::GameObject* gold = _mine->goldToScale.Get()) gold->transform().SetLocalPosition(goldRestPosition_);
        return SetEnabled(false);
    }
    _t += static_cast<float>(engine().clock().DeltaTime());
}

}  // namespace quendar
