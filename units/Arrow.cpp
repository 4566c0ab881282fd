#include "units/Arrow.h"

#include "battle/BattleRegistry.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "services/SoundManager.h"
#include "units/Unit.h"
#include "battle/UnitAi.h"

namespace quendar {

using platform::Vec2;

int Arrow::NumArrowsActive(platform::Engine& engine) { return BattleRegistry::Of(engine).arrowsActive; }

namespace {
constexpr float kLane = 0.4f;
constexpr float kTargetLane = 1;
constexpr float kWidestLane = 5;
}  // namespace

void Arrow::VisitSettings(platform::SettingsVisitor& s) {
    s("projectileSpeed", projectileSpeed);
    s("canApplyDamageToBack", canApplyDamageToBack);
    s("doesStickIn", doesStickIn);
    s("causesHeadShotAnimation", causesHeadShotAnimation);
    s("poisonAmount", poisonAmount);
    s("hasReducedDamageToStatue", hasReducedDamageToStatue);
}

void Arrow::OnEnable() { ++BattleRegistry::Of(engine()).arrowsActive; }

void Arrow::OnDisable() {
    --BattleRegistry::Of(engine()).arrowsActive;
    // The teams go with the controller: a projectile switched off as the scene ends counts for nobody.
    const GameController* controller = GameController::Instance(engine());
    if (countedFor_ && controller && (countedFor_ == controller->FriendlyTeam() || countedFor_ == controller->EnemyTeam()))
        --countedFor_->NumActiveArrows;
    countedFor_ = nullptr;
    // Lodged in a body that was switched off (a removed corpse): it goes back to the pool with
    // the body instead of riding it, still stuck, into the next unit made from that body.
    const platform::GameObject* holder = gameObject().parent();
    if (hasStopped && gameObject().activeSelf() && holder && !holder->activeInHierarchy() && !gameObject().IsDestroyed())
        SetInActive();
}

void Arrow::Init(Vec2 arrowVector, float drawPower, Unit* shooter) {
    hasStopped = false;
    if (!rigidbody2d) rigidbody2d = gameObject().GetComponent<platform::Rigidbody>();
    if (team && !countedFor_) {
        countedFor_ = team;
        ++team->NumActiveArrows;
    }
    SetFade(1);
    gameObject().SetParent(nullptr, true);
    if (platform::Rigidbody* body = rigidbody2d.Get()) {
        body->SetBodyType(platform::BodyType::Dynamic);
        body->SetSimulated(true);
        body->SetFreezeRotation(false);
        body->SetVelocity(arrowVector.Normalized() * drawPower * projectileSpeed);
    }
    if (auto* own = gameObject().GetComponent<platform::Collider>()) own->SetEnabled(true);
    inflictor = shooter;
    SetEnabled(true);
    if (originalScale == Vec2{}) originalScale = transform().localScale();
    transform().SetLocalScale(originalScale * BattlefieldPresenter::BattlefieldScale(launchY));
    RenderLayer::SetRenderLayer(gameObject(), shooter ? shooter->Position().y : launchY);
    UpdateRotation();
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

float Arrow::CalculateArrowWidth(const Unit& unit) const {
    const Unit* shooter = inflictor.Get();
    const UnitAi* aim = shooter ? shooter->GetAi() : nullptr;
    const float lane = aim && aim->target.Get() == &unit ? kTargetLane : kLane;
    return std::min(lane, kWidestLane);
}

bool Arrow::IsHittable(const Unit& unit) const {
    if (unit.IsDead()) return false;
    if (unit.type == Unit::Type::BARRICADE) return true;
    if (!unit.team || unit.team == team) return false;
    if (CalculateArrowWidth(unit) <= std::fabs(unit.Position().y - launchY)) return false;
    // Garrisoned units behind their own wall are never hit.
    const platform::GameObject* wall = unit.team->wall.Get();
    const float d = unit.TeamDirection();
    return !wall || unit.Position().x * d > wall->transform().Position().x * d;
}

float Arrow::DamageAgainst(const Unit& unit, bool isCrit, bool isHead) const {
    float amount = damage;
    if (hasReducedDamageToStatue && unit.type == Unit::Type::STATUE) amount *= DAMAGE_REDUCTION_TO_STATUE;
    if (isCrit) return amount + static_cast<float>(unit.critBonusDamageInflictedToSelf);
    if (!isHead) return amount;
    const Unit* shooter = inflictor.Get();
    const float bonus = shooter ? shooter->headShotBonusDamage : 0;
    return amount + bonus * (const_cast<Unit&>(unit).IsMassive() ? DAMAGE_REDUCTION_TO_MASSIVE : 1.f);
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
    StopProjectile(&other.gameObject(), unit, !(isHead && unit->IsDead()));
}

void Arrow::StopProjectile(platform::GameObject* stuckInto, Unit* unit, bool shouldLodge) {
    if (hasStopped) return;
    hasStopped = true;
    if (platform::Rigidbody* body = rigidbody2d.Get()) {
        body->SetVelocity({});
        body->SetBodyType(platform::BodyType::Kinematic);
        body->SetSimulated(false);
        body->SetFreezeRotation(true);
    }
    if (auto* own = gameObject().GetComponent<platform::Collider>()) own->SetEnabled(false);
    if (stuckInto) {
        gameObject().SetParent(stuckInto, true);
        if (unit) unit->SetArrowWasStuckIn();
    } else {
        SoundManager::PlayRandomSound(engine(), "ArrowImpact", transform().Position(), 1, true, 200,
                                      SoundManager::MIXER_GROUP::DUCK2);
    }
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
