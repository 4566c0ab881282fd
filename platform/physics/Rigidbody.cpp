#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/Box2dConvert.h"
#include "platform/physics/Collider.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
const EnumNames<BodyType> kBodyTypes = {
    {BodyType::Dynamic, "Dynamic"}, {BodyType::Kinematic, "Kinematic"}, {BodyType::Static, "Static"}};
}  // namespace

namespace {
// Out of line and cold, so that the setters game code calls every step keep no
// string-building frame of their own.
[[gnu::cold, gnu::noinline]] void ReportRefused(const GameObject& object, const char* rule, float value) {
    Log::Error(object.name() + ": a body's " + rule + ", not " + std::to_string(value));
}
}  // namespace

const char* Rigidbody::BodyTypeName(BodyType type) { return EnumName(type, kBodyTypes, "Dynamic"); }

void Rigidbody::VisitSettings(SettingsVisitor& settings) {
    std::string type = BodyTypeName(bodyType_);
    settings("bodyType", type);
    if (settings.mode() == SettingsVisitor::Mode::Read && !EnumFromName(type, kBodyTypes, bodyType_))
        badBodyType_ = type;
    settings("mass", mass_);
    settings("gravityScale", gravityScale_);
    settings("linearDrag", linearDrag_);
    settings("freezeRotation", freezeRotation_);
    settings("simulated", simulated_);
}

std::string Rigidbody::CheckSettings() const {
    if (!badBodyType_.empty()) return "unknown bodyType \"" + badBodyType_ + "\" (Dynamic, Kinematic or Static)";
    if (!(mass_ > 0)) return "mass must be above 0";
    if (!(linearDrag_ >= 0)) return "linearDrag must not be negative";
    return {};
}

void Rigidbody::Awake() {
    world_ = &PhysicsWorld::Of(engine());
    world_->Apply(*this, [this] {
        Body();
        AdoptCollidersBelow();
    });
}

void Rigidbody::OnEnable() {
    live_ = true;
    ApplyEnabled();
}

void Rigidbody::OnDisable() {
    live_ = false;
    ApplyEnabled();
}

void Rigidbody::OnDestroy() {
    if (!body_) return;
    // The fixtures go with the body.
    for (Collider* collider : std::vector<Collider*>(colliders_)) collider->ReleaseFixture();
    colliders_.clear();
    world_->RemoveRigidbody(*this);
    world_->DestroyBody(body_);
    body_ = nullptr;
}

b2Body* Rigidbody::Body() {
    if (body_) return body_;
    if (!world_) world_ = &PhysicsWorld::Of(engine());
    BodyDesc desc;
    desc.type = bodyType_;
    desc.position = transform().Position().xy();
    desc.rotation = transform().Rotation();
    desc.gravityScale = gravityScale_;
    desc.linearDrag = linearDrag_;
    desc.freezeRotation = freezeRotation_;
    desc.enabled = live_ && simulated_;
    desc.velocity = velocity_;
    desc.owner = this;
    body_ = world_->CreateBody(desc);
    placed_ = &transform();
    UpdateMass();
    NoteSyncedPose();
    world_->AddRigidbody(*this);
    return body_;
}

void Rigidbody::AdoptCollidersBelow() {
    // Colliders that were enabled before this body woke belong to it now.
    std::vector<Collider*> below;
    gameObject().GetComponentsInChildren<Collider>(below);
    for (Collider* collider : below)
        if (collider->HasFixture() && collider->attachedRigidbody() != this &&
            collider->gameObject().GetComponentInParent<Rigidbody>() == this)
            collider->Reattach();
}

void Rigidbody::ApplyEnabled() {
    world_->Apply(*this, [this] {
        if (!body_) return;
        const bool on = live_ && simulated_;
        if (on == body_->IsEnabled()) return;
        // An object moved while it was inactive: the body comes back where the object is.
        if (on) FollowTransform();
        body_->SetEnabled(on);
    });
}

void Rigidbody::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (!body_) return;
    world_->Apply(*this, [this] {
        body_->SetType(ToB2(bodyType_));
        UpdateMass();
    });
}

void Rigidbody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (world_) ApplyEnabled();
}

void Rigidbody::SetMass(float mass) {
    if (!(mass > 0)) {
        ReportRefused(gameObject(), "mass must be above 0", mass);
        return;
    }
    mass_ = mass;
    if (body_) world_->Apply(*this, [this] { UpdateMass(); });
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody::ChangeLinearDrag(float drag) {
    if (!(drag >= 0)) {
        ReportRefused(gameObject(), "drag must not be negative", drag);
        return;
    }
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    world_->Apply(*this, [this] {
        body_->SetFixedRotation(freezeRotation_);
        UpdateMass();
    });
}

Vec2 Rigidbody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
    if (!body_) return;
    // A push too small to move the body past Box2D's resting speed within a step
    // acts on a moving body but leaves a resting one asleep: units standing in
    // formation keep being nudged toward their exact spots, and waking them all
    // for that would keep every one of them in the step's work. An awake body takes
    // every push whatever the wake flag says, so only a resting one needs the test.
    auto speedChange = [&] {
        return force.Length() / mass_ *
               (mode == ForceMode::Impulse ? 1.f : static_cast<float>(engine().clock().FixedDeltaTime()));
    };
    const bool wake = !body_->IsAwake() && speedChange() > b2_linearSleepTolerance;
    if (mode == ForceMode::Impulse)
        body_->ApplyLinearImpulseToCenter(ToB2(force), wake);
    else
        body_->ApplyForceToCenter(ToB2(force), wake);
}

Vec2 Rigidbody::position() const { return body_ ? FromB2(body_->GetPosition()) : transform().Position().xy(); }

float Rigidbody::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().Rotation(); }

void Rigidbody::SetPosition(Vec2 position) {
    transform().SetPosition(position);
    if (body_) world_->Apply(*this, [this] { FollowTransform(); });
}

void Rigidbody::SetRotation(float degrees) {
    Transform& t = transform();
    t.SetLocalRotation(t.localRotation() + (degrees - t.Rotation()));
    if (body_) world_->Apply(*this, [this] { FollowTransform(); });
}

void Rigidbody::AttachCollider(Collider& collider) {
    colliders_.push_back(&collider);
    UpdateMass();
}

void Rigidbody::DetachCollider(Collider& collider) {
    std::erase(colliders_, &collider);
    UpdateMass();
}

void Rigidbody::Refit() {
    if (!body_) return;
    refitPending_ = false;
    // Setting the body where it is makes Box2D refit every fixture's broad-phase box.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
}

void Rigidbody::UpdateMass() {
    shapesChanged_ = false;
    if (!body_ || bodyType_ != BodyType::Dynamic) return;
    // Box2D places the centre and the inertia from the fixtures at density 1; we scale them to our mass.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float centreTerm = b2Dot(data.center, data.center);
    const float inertiaAboutCentre = data.I - data.mass * centreTerm;
    data.I = inertiaAboutCentre * (mass_ / data.mass) + mass_ * centreTerm;
    data.mass = mass_;
    body_->SetMassData(&data);
}

void Rigidbody::FollowTransform() {
    if (!body_) return;
    const Transform& t = *placed_;
    const Vec2 position = t.Position().xy();
    const float rotation = t.Rotation();
    if (position == syncedPosition_ && rotation == syncedRotation_) return;
    body_->SetTransform(ToB2(position), rotation * kDeg2Rad);
    body_->SetAwake(true);
    NoteSyncedPose();
}

void Rigidbody::WriteBackPose() {
    if (!body_ || !body_->IsEnabled() || bodyType_ == BodyType::Static) return;
    const Vec2 position = FromB2(body_->GetPosition());
    const float angle = body_->GetAngle();
    if (position == syncedBodyPosition_ && angle == syncedBodyAngle_) return;
    Transform& t = *placed_;
    t.SetPosition(position);
    if (angle != syncedBodyAngle_) t.SetLocalRotation(t.localRotation() + (angle * kRad2Deg - t.Rotation()));
    NoteSyncedPose();
}

void Rigidbody::NoteSyncedPose() {
    const Transform& t = *placed_;
    syncedPosition_ = t.Position().xy();
    syncedRotation_ = t.Rotation();
    syncedBodyPosition_ = FromB2(body_->GetPosition());
    syncedBodyAngle_ = body_->GetAngle();
}

}  // namespace platform
