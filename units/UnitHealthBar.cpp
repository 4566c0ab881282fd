#include "units/UnitHealthBar.h"

#include <cmath>

#include "battle/BattlefieldPresenter.h"
#include "units/HealthBar.h"
#include "battle/RenderLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace quendar {

using platform::Vec3;

void UnitHealthBar::Create() {
    platform::PhysicsWorld::Of(unit_.engine()).SyncTransforms();
    auto* object = unit_.engine().Instantiate(unit_.healthBarCanvas, &unit_.gameObject());
    if (!object) {
        platform::Log::Error("Unit " + unit_.gameObject().name() + ": no health bar (\"" + unit_.healthBarCanvas +
                             "\" is missing)");
        return;
    }
    object->transform().SetLocalScale(object->transform().localScale() * (0.37f * unit_.healthBarScalingRatio));
    unit_.originalHealthBarScale = object->transform().localScale();
    unit_.healthBar = object->GetComponent<HealthBar>();
    unit_.SetHealthBarPosition(true);
    object->SetActive(false);
}

void UnitHealthBar::SetPosition(bool isFirst) {
    auto* bar = unit_.healthBar.Get();
    auto* box = unit_.boxCollider2d.Get();
    if (!bar || !box) return;
    // The bounds are worked out from the transforms and need the box neither on nor synced;
    // only the first placement brings the physics world up to date, switching the box on
    // for it. Switching it every frame would remake its physics shape every frame.
    const bool wasEnabled = box->enabled();
    if (isFirst) {
        box->SetEnabled(true);
        platform::PhysicsWorld::Of(unit_.engine()).SyncTransforms();
    }
    const float s = BattlefieldPresenter::BattlefieldScale(unit_.Position().y);
    auto& barTransform = bar->gameObject().transform();
    barTransform.SetLocalScale(unit_.originalHealthBarScale * s);
    const platform::Rect bounds = box->WorldBounds();
    const float boxHeight = bounds.h;
    const float x = isFirst ? bounds.Center().x : barTransform.Position().x;
    const float base = isFirst ? bounds.y : unit_.Position().y;
    barTransform.SetPosition(Vec3{x, base + (boxHeight + unit_.healthBarHeadOffset + 0.25f) * s, -0.01f});
    unit_.height = boxHeight * 0.9f;
    RenderLayer::SetRenderLayer(bar->gameObject(), &unit_.gameObject(), -0.01f);
    if (isFirst) box->SetEnabled(wasEnabled);
}

void UnitHealthBar::Update() {
    auto* bar = unit_.healthBar.Get();
    if (!unit_.HasBattleInput() || !bar) return;
    bar->UpdateStatus(unit_);
    // The cheap clock test first: most bars are hidden, and they need no health figure.
    const bool recent = unit_.Now() - unit_.lastHealthChange < unit_.healthBarShowTimeAfterChange;
    const float most = recent ? unit_.MaxHealth() : 0.f;
    const bool show = recent && std::abs(unit_.health - most) >= 1;
    auto& barObject = bar->gameObject();
    if (show != barObject.activeSelf()) {
        barObject.SetActive(show);
        if (show) bar->SetBarAmount(unit_.health / most, 1);
    }
    if (show) bar->SetBarAmount(unit_.health / most, 0.1f);
    unit_.SetHealthBarPosition(false);
}

}  // namespace quendar
