#include "units/Arrow.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleRegistry.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/EffectsSpawner.h"
#include "battle/GameController.h"
#include "battle/ParticleSystem.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/SetInActiveAfterTimeOnDemand.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "battle/UnitAi.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "units/Archer.h"
#include "units/Unit.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

int Arrow::NumArrowsActive(platform::Engine& engine) { return BattleRegistry::Of(engine).arrowsActive; }

namespace {
constexpr float kLane = 0.4f;
constexpr float kTargetLane = 1;
constexpr float kWidestLane = 5;
constexpr float kImpactAhead = 0.3f;
constexpr float kInFrontOfPart = -0.02f, kBehindPart = 0.02f;

void SetShown(const platform::Weak<GameObject>& picture, bool shown) {
    if (GameObject* object = picture.Get(); object && object->activeSelf() != shown) object->SetActive(shown);
}
}  // namespace

void Arrow::VisitSettings(platform::SettingsVisitor& s) {
    s("projectileSpeed", projectileSpeed);
    s("canApplyDamageToBack", canApplyDamageToBack);
    s("doesStickIn", doesStickIn);
    s("causesHeadShotAnimation", causesHeadShotAnimation);
    s("poisonAmount", poisonAmount);
    s("hasReducedDamageToStatue", hasReducedDamageToStatue);
    s("inFlightArrow", inFlightArrowPath);
    s("inGroundArrows", inGroundArrowPaths);
}

void Arrow::Awake() {
    if (!inFlightArrowPath.empty()) inFlightArrow = platform::ObjectPath::Find(gameObject(), inFlightArrowPath);
    for (const std::string& path : inGroundArrowPaths)
        if (GameObject* picture = platform::ObjectPath::Find(gameObject(), path)) inGroundArrows.emplace_back(picture);
}

void Arrow::OnEnable() { ++BattleRegistry::Of(engine()).arrowsActive; }

void Arrow::OnDisable() {
    --BattleRegistry::Of(engine()).arrowsActive;
    CountAsFlying(false);
    // Lodged in a body that was switched off (a removed corpse): it goes back to the pool with
    // the body instead of riding it, still stuck, into the next unit made from that body.
    const GameObject* holder = gameObject().parent();
    if (hasStopped && gameObject().activeSelf() && holder && !holder->activeInHierarchy() && !gameObject().IsDestroyed())
        SetInActive();
}

void Arrow::CountAsFlying(bool flying) {
    if (flying) {
        if (team && !countedFor_) {
            countedFor_ = team;
            ++team->NumActiveArrows;
        }
        return;
    }
    // The teams go with the controller: a projectile switched off as the scene ends counts for nobody.
    const GameController* controller = GameController::Instance(engine());
    if (countedFor_ && controller && (countedFor_ == controller->FriendlyTeam() || countedFor_ == controller->EnemyTeam()))
        --countedFor_->NumActiveArrows;
    countedFor_ = nullptr;
}

float Arrow::LaunchAngle(platform::Engine& engine, float distance, float h, float v, bool& isAbleToHitTarget) {
    const float g = platform::PhysicsWorld::Of(engine).gravity().y;
    isAbleToHitTarget = true;
    if (distance == 0) return 0;
    const float v2 = v * v;
    const float c = v2 * v2 - g * (g * distance * distance + h * v2);
    if (c < 0) {
        isAbleToHitTarget = false;
        return 0;
    }
    return std::atan2(g * distance, v2 - std::sqrt(c)) * -platform::kRad2Deg - 90;
}

void Arrow::Init(Vec2 arrowVector, float drawPower, Unit* shooter) {
    hasStopped = false;
    if (!rigidbody2d) rigidbody2d = gameObject().GetComponent<platform::Rigidbody>();
    CountAsFlying(true);
    SetSpriteRendererForInGround();
    SetFade(1);
    if (platform::Rigidbody* body = rigidbody2d.Get()) {
        body->SetBodyType(platform::BodyType::Dynamic);
        body->SetSimulated(true);
        body->SetFreezeRotation(false);
    }
    if (auto* own = gameObject().GetComponent<platform::Collider>()) own->SetEnabled(true);
    gameObject().SetParent(nullptr, true);
    if (platform::Rigidbody* body = rigidbody2d.Get()) body->SetVelocity(arrowVector.Normalized() * drawPower * projectileSpeed);
    inflictor = shooter;
    SetEnabled(true);
    if (originalScale == Vec2{}) originalScale = transform().localScale();
    transform().SetLocalScale(originalScale * BattlefieldPresenter::BattlefieldScale(launchY));
    RenderLayer::SetRenderLayer(gameObject(), shooter ? shooter->Position().y : launchY);
    UpdateRotation();
}

void Arrow::SetSpriteRendererForInGround() {
    SetShown(inFlightArrow, !hasStopped || inGroundArrows.empty());
    const int shown = hasStopped && !inGroundArrows.empty()
                          ? engine().random().Range(0, static_cast<int>(inGroundArrows.size()))
                          : -1;
    for (int i = 0; i < static_cast<int>(inGroundArrows.size()); ++i) SetShown(inGroundArrows[i], i == shown);
}

void Arrow::UpdateRotation() {
    platform::Rigidbody* body = rigidbody2d.Get();
    if (!body || hasStopped) return;
    const Vec2 v = body->velocity();
    if (v.SqrLength() > 0) body->SetRotation(std::atan2(v.y, v.x) * platform::kRad2Deg);
}

void Arrow::Update() {
    const float dt = static_cast<float>(engine().clock().DeltaTime());
    if (hasStopped) {
        UpdateStuck(dt);
    } else if (transform().Position().y < launchY) {
        StopProjectile(nullptr, nullptr, true);
    } else {
        UpdateRotation();
    }
}

// ---- The hit ----

float Arrow::CalculateArrowWidth(const Unit& unit) const {
    const Unit* shooter = inflictor.Get();
    const UnitAi* aim = shooter ? shooter->GetAi() : nullptr;
    float lane = aim && aim->target.Get() == &unit ? kTargetLane : kLane;
    // An archer that keeps missing widens its lane, one unit per miss after the first.
    if (const auto* archer = dynamic_cast<const Archer*>(shooter))
        lane += static_cast<float>(std::max(0, archer->NumArrowsLaunchedWithoutDamagingATarget() - 1));
    return std::min(lane, kWidestLane);
}

bool Arrow::IsHittable(const Unit& unit) const {
    if (unit.IsDead()) return false;
    if (unit.type == Unit::Type::BARRICADE) return true;
    if (!unit.team || unit.team == team) return false;
    if (CalculateArrowWidth(unit) <= std::fabs(unit.Position().y - launchY)) return false;
    // Garrisoned units behind their own wall are never hit.
    const GameObject* wall = unit.team->wall.Get();
    const float d = unit.TeamDirection();
    return !wall || unit.Position().x * d > wall->transform().Position().x * d;
}

float Arrow::DamageAgainst(const Unit& unit, bool isCrit, bool isHead) const {
    // The statue's cut applies to this hit alone; the projectile's own damage stays as the shooter set it.
    float amount = damage;
    if (hasReducedDamageToStatue && unit.type == Unit::Type::STATUE) amount *= DAMAGE_REDUCTION_TO_STATUE;
    if (isCrit) return amount + static_cast<float>(unit.critBonusDamageInflictedToSelf);
    if (!isHead) return amount;
    const Unit* shooter = inflictor.Get();
    const float bonus = shooter ? shooter->headShotBonusDamage : 0;
    return amount + bonus * (const_cast<Unit&>(unit).IsMassive() ? DAMAGE_REDUCTION_TO_MASSIVE : 1.f);
}

bool Arrow::ShouldLodgeIn(const platform::Collider& part, const Unit& unit, bool isHead) const {
    const GameObject& object = part.gameObject();
    const bool holdsArrows = unit.type == Unit::Type::STATUE || object.CompareTag(TAG_STICKY) ||
                             object.CompareTag(TAG_BODY) || object.CompareTag(TAG_HEAD);
    if (!holdsArrows) return false;
    const auto* own = gameObject().GetComponent<platform::Collider>();
    if (own && !part.WorldBounds().Overlaps(own->WorldBounds())) return false;
    return !isHead || !unit.IsDead();
}

void Arrow::OnTriggerEnter(platform::Collider& other) {
    if (hasStopped || !other.gameObject().parent()) return;
    Unit* unit = other.gameObject().GetComponentInParent<Unit>();
    if (!unit || !IsHittable(*unit)) return;
    const bool isCrit = unit->critCollider2d.Get() == &other;
    const bool isHead = unit->headShotCollider2d.Get() == &other;
    const float direction = rigidbody2d && rigidbody2d->velocity().x < 0 ? -1.f : 1.f;
    unit->Damage(DamageAgainst(*unit, isCrit, isHead), direction, inflictor.Get(), isHead && causesHeadShotAnimation,
                 true, Unit::DAMAGE_TYPE::NORMAL, isCrit, transform().Position().xy(), canApplyDamageToBack);
    if (poisonAmount > 0) unit->Poison(poisonAmount);
    StopProjectile(&other.gameObject(), unit, ShouldLodgeIn(other, *unit, isHead));
}

// ---- Stopping, lodging and fading ----

void Arrow::StopProjectile(GameObject* stuckInto, Unit* unit, bool shouldLodge) {
    if (hasStopped) return;
    hasStopped = true;
    CountAsFlying(false);
    if (platform::Rigidbody* body = rigidbody2d.Get()) {
        body->SetVelocity({});
        body->SetBodyType(platform::BodyType::Kinematic);
        body->SetSimulated(false);
        body->SetFreezeRotation(true);
    }
    const bool soft = stuckInto && stuckInto->CompareTag(TAG_STICKY);
    // A projectile in a firm body part keeps its flight picture.
    if (soft || !stuckInto) SetSpriteRendererForInGround();
    if (auto* own = gameObject().GetComponent<platform::Collider>()) own->SetEnabled(false);
    if (stuckInto) {
        gameObject().SetParent(stuckInto, true);
        if (unit) unit->SetArrowWasStuckIn();
        if (const GameObject* body = stuckInto->parent(); body && body->GetComponentInChildren<ShapeRenderer>(true))
            transform().SetLocalPosition({transform().localPosition().xy(), soft ? kInFrontOfPart : kBehindPart});
    } else {
        SoundManager::PlayRandomSound(engine(), "ArrowImpact", transform().Position(), 1, true, 200,
                                      SoundManager::MIXER_GROUP::DUCK2);
    }
    PutOutFlame();
    fadeOutOver = 1;
    isFadingOut = false;
    _timePassedWhileWaitingToFadeOut = 0;
    _timePassedWhileFadingOut = 0;
    if (!shouldLodge || !doesStickIn) {
        SetInActive();
        return;
    }
    _timeToWaitUntilFadesOut = STUCK_TIME;
}

void Arrow::SetFlameEmitting(GameObject& flame, bool on) {
    auto set = [on](GameObject& object) {
        if (auto* particles = object.GetComponent<ParticleSystem>()) on ? particles->Play() : particles->Stop();
    };
    set(flame);
    if (!flame.children().empty()) set(*flame.children().front());
}

void Arrow::Light() {
    GameObject* flame = Pools::GetEffect(engine(), "ArrowFlame");
    if (!flame) return;
    SetFlameEmitting(*flame, true);
    flame->SetParent(&gameObject(), false);
    flame->transform().SetLocalPosition(Vec3{});
    flame->transform().SetLocalScale(Vec2{1, 1});
    flame->transform().SetLocalRotation(0);
    hasEffect = true;
    ArrowEffect = flame;
}

void Arrow::PutOutFlame() {
    GameObject* flame = ArrowEffect.Get();
    if (!hasEffect || !flame || !flame->activeInHierarchy()) {
        hasEffect = false;
        return;
    }
    const float angle = transform().Rotation() * platform::kDeg2Rad;
    const Vec2 ahead = transform().Position().xy() + Vec2{std::cos(angle), std::sin(angle)} * kImpactAhead;
    if (GameObject* impact = Pools::GetEffect(engine(), "ArrowImpact"))
        impact->transform().SetPosition(Vec3{ahead, transform().Position().z});
    SetFlameEmitting(*flame, false);
    flame->SetParent(nullptr, true);
    if (auto* timer = flame->GetComponent<SetInActiveAfterTimeOnDemand>()) timer->StartTimer();
    hasEffect = false;
    ArrowEffect = nullptr;
}

float Arrow::TimeToWaitAlteredForNumberOfActiveArrows() const {
    return _timeToWaitUntilFadesOut * std::clamp(1 - static_cast<float>(NumArrowsActive(engine())) / CROWDED_SKY, 0.f, 1.f);
}

void Arrow::UpdateStuck(float dt) {
    if (!isFadingOut) {
        if (TimeToWaitAlteredForNumberOfActiveArrows() < _timePassedWhileWaitingToFadeOut) isFadingOut = true;
        _timePassedWhileWaitingToFadeOut += dt;
        return;
    }
    const float t = _timePassedWhileFadingOut / fadeOutOver;
    if (t < 1)
        SetFade(1 - t);
    else
        SetInActive();
    _timePassedWhileFadingOut += dt;
}

void Arrow::SetFade(float alpha) {
    // Every picture the projectile shows fades, the flight picture of one lodged in a firm part too.
    std::vector<ShapeRenderer*> pictures;
    gameObject().GetComponentsInChildren<ShapeRenderer>(pictures, true);
    for (ShapeRenderer* picture : pictures) picture->fill.a = alpha;
}

void Arrow::SetInActive() {
    gameObject().SetActive(false);
    gameObject().SetParent(nullptr, true);
    CancelInvoke();
}

}  // namespace quendar
