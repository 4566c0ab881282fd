#include "platform/physics/Collider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/physics/Box2dConvert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {
Vec2 Scaled(Vec2 v, Vec2 scale) { return {v.x * scale.x, v.y * scale.y}; }
float LargerScale(Vec2 scale) { return std::max(std::fabs(scale.x), std::fabs(scale.y)); }

// The axis-aligned box around points, each side taken as the first of equal values.
template <std::size_t N>
Rect Spanning(const std::array<Vec2, N>& points) {
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec2& point : points) {
        lo = {std::min(lo.x, point.x), std::min(lo.y, point.y)};
        hi = {std::max(hi.x, point.x), std::max(hi.y, point.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The world bounds of a box of half sizes h about the offset on the object.
Rect WorldBoxBounds(const GameObject& object, Vec2 offset, Vec2 h) {
    // The corners climb the parent chain together, each level applied to each as
    // Transform::TransformPoint applies it, so the chain is walked once, not four times.
    // While no level turns, each coordinate moves on its own, so the corners share
    // their x and y values two by two: only the lowest and highest corner are worked
    // out, until the first turned level spreads them to four. With no turned level at
    // all, those two span what the four would.
    Vec2 low = offset + Vec2{-h.x, -h.y}, high = offset + Vec2{h.x, h.y};
    const GameObject* o = &object;
    for (; o && o->transform().localRotation() == 0; o = o->parent()) {
        const Transform& level = o->transform();
        low = Scaled(low, level.localScale()) + level.localPosition().xy();
        high = Scaled(high, level.localScale()) + level.localPosition().xy();
    }
    if (!o) return Spanning(std::array<Vec2, 2>{low, high});
    // In the order (-x,-y), (-x,+y), (+x,-y), (+x,+y).
    std::array<Vec2, 4> corners = {low, Vec2{low.x, high.y}, Vec2{high.x, low.y}, high};
    for (; o; o = o->parent()) {
        const Transform& level = o->transform();
        for (Vec2& corner : corners)
            corner = RotateDegrees(Scaled(corner, level.localScale()), level.localRotation()) + level.localPosition().xy();
    }
    return Spanning(corners);
}
}  // namespace

void Collider::VisitSettings(SettingsVisitor& settings) {
    settings("isTrigger", isTrigger_);
    settings("offset", offset_);
}

int Collider::layer() const { return gameObject().layer(); }

const std::string& Collider::tag() const { return gameObject().tag(); }

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Box2D keeps a touching contact when only the sensor flag changes; a new fixture starts clean.
    if (fixture_) Reattach();
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    placementSourceKept_ = false;
    if (!fixture_) return;
    world_->Apply(*this, [this] {
        SyncToTransform();
        if (!attached_) return;
        attached_->RefitIfShapesChanged();
        attached_->UpdateMassIfShapesChanged();
    });
}

Rect Collider::WorldBounds() const {
    const Shape shape = LocalShape();
    const Transform& t = transform();
    if (shape.circle) {
        const Vec2 centre = t.TransformPoint(offset_);
        const float r = std::fabs(shape.radius) * LargerScale(t.LossyScale());
        return {centre.x - r, centre.y - r, 2 * r, 2 * r};
    }
    return WorldBoxBounds(gameObject(), offset_, shape.halfSize);
}

void Collider::OnEnable() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Apply(*this, [this] { CreateFixture(); });
}

void Collider::OnDisable() {
    // The touches end without an exit callback; they enter again once it is back.
    world_->Apply(*this, [this] { DestroyFixture(); });
}

bool Collider::PlacementIn(const GameObject& bodyObject, Placement& placement) const {
    // Through the local transforms up to the body's object, so that a moving body changes nothing here.
    Vec2 centre = offset_;
    float angle = 0;
    Vec2 scale{1, 1};
    const GameObject* o = &gameObject();
    for (; o && o != &bodyObject; o = o->parent()) {
        const Transform& t = o->transform();
        centre = RotateDegrees(Scaled(centre, t.localScale()), t.localRotation()) + t.localPosition().xy();
        angle += t.localRotation();
        scale = Scaled(scale, t.localScale());
    }
    if (!o) return false;
    const Vec2 bodyScale = bodyObject.transform().LossyScale();
    centre = Scaled(centre, bodyScale);
    scale = Scaled(scale, bodyScale);
    const Shape shape = LocalShape();
    placement.circle = shape.circle;
    placement.center = centre;
    placement.angle = angle;
    // Box2D refuses boxes without area.
    placement.halfSize = {std::max(std::fabs(shape.halfSize.x * scale.x), b2_linearSlop),
                          std::max(std::fabs(shape.halfSize.y * scale.y), b2_linearSlop)};
    placement.radius = std::fabs(shape.radius) * LargerScale(scale);
    return true;
}

bool Collider::PlacementSourceHolds(const GameObject& bodyObject) const {
    if (!placementSourceKept_) return false;
    // A link's count also counts its changes of parent: while each count holds, its
    // parent is the next kept link and the last one's is the body's object, so the kept
    // links are read in turn, not found again up the parents.
    for (std::size_t link = 0; link < placedLinks_; ++link)
        if (placedFrom_[link].transform->localChanges() != placedFrom_[link].changes) return false;
    const Vec2 bodyScale = bodyObject.transform().LossyScale();
    return SameBits(bodyScale.x, placedBodyScale_.x) && SameBits(bodyScale.y, placedBodyScale_.y);
}

void Collider::KeepPlacementSource(const GameObject& bodyObject) {
    placementSourceKept_ = false;
    std::size_t link = 0;
    for (const GameObject* o = &gameObject(); o != &bodyObject; o = o->parent(), ++link) {
        if (link == kKeptLinks) return;
        placedFrom_[link] = {&o->transform(), o->transform().localChanges()};
    }
    placedLinks_ = link;
    placedBodyScale_ = bodyObject.transform().LossyScale();
    placementSourceKept_ = true;
}

int Collider::CheckedLayer() const {
    const int layer = gameObject().layer();
    if (layer >= 0 && layer < PhysicsWorld::kLayerCount) return layer;
    Log::Error(gameObject().name() + ": physics layer " + std::to_string(layer) + " is outside 0.." +
               std::to_string(PhysicsWorld::kLayerCount - 1) + "; its collider counts as layer 0");
    return 0;
}

void Collider::CreateFixture() {
    if (fixture_) return;
    Rigidbody* rigidbody = gameObject().GetComponentInParent<Rigidbody>();
    b2Body* body = nullptr;
    if (rigidbody) {
        body = rigidbody->Body();
    } else {
        BodyDesc desc;
        desc.type = BodyType::Static;
        desc.position = ownBodyPosition_ = transform().Position().xy();
        desc.rotation = ownBodyRotation_ = transform().Rotation();
        desc.owner = this;
        body = ownBody_ = world_->CreateBody(desc);
    }
    filterLayer_ = CheckedLayer();
    // Made with a stand-in of the right kind; Reshape writes the real geometry.
    b2PolygonShape box;
    box.SetAsBox(b2_linearSlop, b2_linearSlop);
    b2CircleShape circle;
    b2FixtureDef def;
    def.shape = LocalShape().circle ? static_cast<const b2Shape*>(&circle) : &box;
    def.isSensor = isTrigger_;
    def.density = 1;  // Rigidbody scales the mass to its own
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    placementSourceKept_ = false;
    Placement placement;
    PlacementIn(rigidbody ? rigidbody->gameObject() : gameObject(), placement);
    Reshape(placement);
    attached_ = rigidbody;
    ownObject_ = &gameObject();
    bodyObject_ = rigidbody ? &rigidbody->gameObject() : &gameObject();
    if (attached_) attached_->AttachCollider(*this);
    world_->AddCollider(*this);
}

void Collider::DestroyFixture() {
    if (!fixture_) return;
    world_->RemoveCollider(*this);
    b2Fixture* fixture = fixture_;
    fixture_ = nullptr;
    if (ownBody_) {
        world_->DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else {
        fixture->GetBody()->DestroyFixture(fixture);
        if (attached_) attached_->DetachCollider(*this);
    }
    attached_ = nullptr;
}

void Collider::ReleaseFixture() {
    if (!fixture_) return;
    world_->RemoveCollider(*this);
    fixture_ = nullptr;
    attached_ = nullptr;
}

void Collider::Reattach() {
    DestroyFixture();
    CreateFixture();
}

void Collider::SyncToTransform() {
    if (!fixture_) return;
    // Most colliders hold still on their bodies: the common case asks for no more than the checks.
    const bool held = PlacementSourceHolds(*bodyObject_);
    if (held && !ownBody_ && ownObject_->layer() == filterLayer_) return;
    FollowChanges(held);
}

void Collider::FollowChanges(bool held) {
    if (ownBody_) {
        // A body appeared above it (the object was moved under one).
        if (gameObject().GetComponentInParent<Rigidbody>()) return Reattach();
        FollowOwnBody();
    }
    const GameObject& bodyObject = attached_ ? attached_->gameObject() : gameObject();
    Placement now;
    if (!held && !PlacementIn(bodyObject, now)) return Reattach();  // left its body
    if (gameObject().layer() != filterLayer_) {
        filterLayer_ = CheckedLayer();
        fixture_->Refilter();
    }
    if (held) return;
    KeepPlacementSource(bodyObject);
    if (!(now == placement_)) Reshape(now);
}

void Collider::FollowOwnBody() {
    const Vec2 position = transform().Position().xy();
    const float rotation = transform().Rotation();
    if (position == ownBodyPosition_ && rotation == ownBodyRotation_) return;
    ownBody_->SetTransform(ToB2(position), rotation * kDeg2Rad);
    ownBodyPosition_ = position;
    ownBodyRotation_ = rotation;
}

void Collider::Reshape(const Placement& placement) {
    placement_ = placement;
    b2Shape* shape = fixture_->GetShape();
    if (placement.circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p = ToB2(placement.center);
        circle->m_radius = placement.radius;
    } else {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(placement.halfSize.x, placement.halfSize.y,
                                                      ToB2(placement.center), placement.angle * kDeg2Rad);
    }
    if (attached_) {
        attached_->MarkShapesChanged();  // refitted with its body's other fixtures
        return;
    }
    // Setting the body where it is makes Box2D refit the fixture's broad-phase box.
    b2Body* body = fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

}  // namespace platform
