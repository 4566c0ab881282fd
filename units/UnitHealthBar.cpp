#include "units/UnitHealthBar.h"

#include <algorithm>
#include <bit>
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

namespace {
// The bar sits just before its unit.
constexpr float kBarDepthOffset = -0.01f;
// Equal to the bit, as a placement from equal inputs gives equal bits.
bool SameBits(float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); }
}  // namespace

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
    const HealthBar* bar = unit_.healthBar.Get();
    const platform::BoxCollider* box = unit_.boxCollider2d.Get();
    if (!bar || !box) return;
    // A standing unit's bar: nothing has changed since a placement that changed nothing.
    if (!isFirst && settled_ && CountsAsPlaced(ReadCounts(*box, *bar)) && OthersAsPlaced(*box)) return;
    // A unit on the move is placed at once, with nothing read to compare: it is
    // the unit's own position that moves in a battle, mostly every frame.
    const platform::Vec3 unitAt = unit_.gameObject().transform().localPosition();
    const bool moved = !(SameBits(unitAt.x, unitAt_.x) && SameBits(unitAt.y, unitAt_.y) && SameBits(unitAt.z, unitAt_.z));
    unitAt_ = unitAt;
    if (!isFirst && settled_ && !moved && InputsAsPlaced()) return;
    Place(isFirst);
    if (moved) {
        settled_ = placedKnown_ = false;
        return;
    }
    // Only a placement moves the bar, so two in a row that leave everything alike
    // mean the second found the first's result and kept it: from these inputs a
    // placement changes nothing (a first one centres the bar afresh).
    PlacementInputs left;
    const bool readable = ReadPlacementInputs(left);
    settled_ = readable && placedKnown_ && !isFirst && left == placedFrom_;
    placedKnown_ = readable;
    placedFrom_ = left;
    countsAtPlaced_ = ReadCounts(*box, *bar);
}

bool UnitHealthBar::InputsAsPlaced() {
    PlacementInputs now;
    if (!ReadPlacementInputs(now) || now != placedFrom_) return false;
    // Changed and changed back: the new counts stand for the same placements.
    countsAtPlaced_ = ReadCounts(*unit_.boxCollider2d.Get(), *unit_.healthBar.Get());
    return true;
}

UnitHealthBar::TransformCounts UnitHealthBar::ReadCounts(const platform::BoxCollider& box, const HealthBar& bar) const {
    const platform::Transform& boxTransform = box.gameObject().transform();
    const platform::Transform& barTransform = bar.gameObject().transform();
    return {&boxTransform, &barTransform, unit_.gameObject().transform().localChanges(), boxTransform.localChanges(),
            barTransform.localChanges()};
}

bool UnitHealthBar::CountsAsPlaced(const TransformCounts& counts) const { return counts == countsAtPlaced_; }

bool UnitHealthBar::OthersAsPlaced(const platform::BoxCollider& box) const {
    const std::uint32_t* placed = placedFrom_.data();
    const OtherInputs others = ReadOtherInputs(box);
    for (std::size_t i = 0; i < kOtherInputs; ++i)
        if (others[i] != placed[i]) return false;
    return true;
}

UnitHealthBar::OtherInputs UnitHealthBar::ReadOtherInputs(const platform::BoxCollider& box) const {
    auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    return {bits(box.size().x),
            bits(box.size().y),
            bits(box.offset().x),
            bits(box.offset().y),
            bits(unit_.originalHealthBarScale.x),
            bits(unit_.originalHealthBarScale.y),
            bits(unit_.healthBarHeadOffset)};
}

bool UnitHealthBar::ReadPlacementInputs(PlacementInputs& inputs) const {
    const platform::GameObject& unitObject = unit_.gameObject();
    const platform::GameObject& barObject = unit_.healthBar.Get()->gameObject();
    const platform::BoxCollider& box = *unit_.boxCollider2d.Get();
    const platform::GameObject& boxObject = box.gameObject();
    const bool boxOnUnit = &boxObject == &unitObject || boxObject.parent() == &unitObject;
    if (unitObject.parent() || barObject.parent() != &unitObject || !boxOnUnit) return false;
    const OtherInputs others = ReadOtherInputs(box);
    std::copy(others.begin(), others.end(), inputs.begin());
    std::size_t next = kOtherInputs;
    auto put = [&](float value) { inputs[next++] = std::bit_cast<std::uint32_t>(value); };
    auto putPlacement = [&](const platform::Transform& t) {
        put(t.localPosition().x), put(t.localPosition().y), put(t.localPosition().z);
        put(t.localRotation()), put(t.localScale().x), put(t.localScale().y);
    };
    putPlacement(unitObject.transform());
    putPlacement(boxObject.transform());
    putPlacement(barObject.transform());
    return next == kPlacementInputs;
}

float UnitHealthBar::BarWorldX(const platform::GameObject& barObject) const {
    const platform::Transform& barTransform = barObject.transform();
    if (barObject.parent() != &unit_.gameObject()) return barTransform.Position().x;
    // The very sum the bar's transform makes for its world place, without the
    // rotation and scale it would work out along with it.
    return unit_.gameObject().transform().TransformPoint(barTransform.localPosition().xy()).x;
}

void UnitHealthBar::Place(bool isFirst) {
    auto* bar = unit_.healthBar.Get();
    auto* box = unit_.boxCollider2d.Get();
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
    float x, base, boxHeight;
    if (isFirst) {
        const platform::Rect bounds = box->WorldBounds();
        x = bounds.Center().x, base = bounds.y, boxHeight = bounds.h;
    } else {
        x = BarWorldX(bar->gameObject()), base = unit_.Position().y, boxHeight = BoxHeight(*box);
    }
    // Straight to its depth just before the unit, in the one write: a second write for the
    // depth alone would work the bar's world place out and back once more.
    const float z = RenderLayer::DepthOf(unit_.gameObject(), kBarDepthOffset);
    barTransform.SetPosition(Vec3{x, base + (boxHeight + unit_.healthBarHeadOffset + 0.25f) * s, z});
    unit_.height = boxHeight * 0.9f;
    if (isFirst) box->SetEnabled(wasEnabled);
}

float UnitHealthBar::BoxHeight(const platform::BoxCollider& box) {
    HeightInputs now;
    const bool readable = ReadHeightInputs(box, now);
    if (readable && heightKnown_ && now == heightFrom_) return boxHeight_;
    boxHeight_ = box.WorldBounds().h;
    heightKnown_ = readable;
    heightFrom_ = now;
    return boxHeight_;
}

bool UnitHealthBar::ReadHeightInputs(const platform::BoxCollider& box, HeightInputs& inputs) const {
    const platform::GameObject& unitObject = unit_.gameObject();
    const platform::GameObject& boxObject = box.gameObject();
    const bool boxOnUnit = &boxObject == &unitObject || boxObject.parent() == &unitObject;
    if (unitObject.parent() || !boxOnUnit) return false;
    const platform::Transform& unitTransform = unitObject.transform();
    const platform::Transform& boxTransform = boxObject.transform();
    if (unitTransform.localRotation() != 0 || boxTransform.localRotation() != 0) return false;
    auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    inputs = {bits(box.size().y),
              bits(box.offset().y),
              bits(boxTransform.localScale().y),
              bits(boxTransform.localPosition().y),
              bits(unitTransform.localScale().y),
              bits(unitTransform.localPosition().y)};
    return true;
}

void UnitHealthBar::Update() {
    auto* bar = unit_.healthBar.Get();
    if (!unit_.HasBattleInput() || !bar) return;
    // The cheap clock test first: most bars are hidden, and they need no health
    // figure and no status icon (a hidden bar is not drawn).
    const bool recent = unit_.Now() - unit_.lastHealthChange < unit_.healthBarShowTimeAfterChange;
    const float most = recent ? unit_.MaxHealth() : 0.f;
    const bool show = recent && std::abs(unit_.health - most) >= 1;
    if (show || barShown_) {
        auto& barObject = bar->gameObject();
        if (show != barObject.activeSelf()) {
            barObject.SetActive(show);
            if (show) bar->SetBarAmount(unit_.health / most, 1);
        }
        barShown_ = show;
    }
    if (show) {
        bar->UpdateStatus(unit_);
        bar->SetBarAmount(unit_.health / most, 0.1f);
    }
    unit_.SetHealthBarPosition(false);
}

}  // namespace quendar
