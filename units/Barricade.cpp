#include "units/Barricade.h"

#include "battle/Barricades.h"
#include "battle/EffectsSpawner.h"
#include "battle/GameController.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/ParticleSystem.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "battle/StoneParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/SoundManager.h"
#include "units/HealthBar.h"

namespace quendar {

using platform::GameObject;
using platform::Vec3;

namespace {
// The bar over a barricade: this far above its picture, at this share of a unit bar's size.
constexpr float kHealthBarLift = 2.5f;
constexpr float kHealthBarScale = 0.6f;
// How far the bar eases toward the health share each frame.
constexpr float kBarEasing = 0.1f;
}  // namespace

void Barricade::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("renderer", rendererObject);
}

void Barricade::Init(Team* teamToServe) {
    ai = MakeAi(AiKind::BARRICADE);
    team = teamToServe;
    SetEnabled(true);
    height = 1;
    health = MaxHealth();
    type = Type::BARRICADE;
    if (!renderer) {
        GameObject* pictureObject = rendererObject.empty() ? nullptr : gameObject().FindDescendant(rendererObject);
        renderer = pictureObject ? pictureObject->GetComponent<ShapeRenderer>()
                                 : gameObject().GetComponentInChildren<ShapeRenderer>(true);
    }
    if (ShapeRenderer* picture = renderer.Get()) {
        picture->SetEnabled(true);
        picture->gameObject().SetActive(true);
        RenderLayer::SetRenderLayer(picture->gameObject(), Position().y);
    }
    // A pooled barricade keeps the bar of its first life.
    if (!healthBar) CreateHealthBar();
    HealthBar* bar = healthBar.Get();
    if (!bar) return;
    RenderLayer::SetRenderLayer(bar->gameObject(), &gameObject(), -1);
    bar->bar.color = bar->badColor;
}

void Barricade::CreateHealthBar() {
    GameObject* object = engine().Instantiate(healthBarCanvas, &gameObject());
    if (!object) {
        platform::Log::Error("Barricade: no health bar (\"" + healthBarCanvas + "\" is missing)");
        return;
    }
    const auto* collider = gameObject().GetComponentInChildren<platform::Collider>(true);
    const ShapeRenderer* picture = renderer.Get();
    const float x = collider ? collider->WorldBounds().Center().x : Position().x;
    const float top = picture ? picture->WorldBounds().Max().y : Position().y;
    object->transform().SetPosition(Vec3{x, top + kHealthBarLift, 0});
    object->transform().SetLocalScale(object->transform().localScale() * kHealthBarScale);
    originalHealthBarScale = object->transform().localScale();
    healthBar = gameObject().GetComponentInChildren<HealthBar>(true);
    object->SetActive(false);
}

void Barricade::UpdateFrame() {
    HealthBar* bar = healthBar.Get();
    if (!bar) return;
    if (IsDead()) {
        HideHealthBar();
    } else if (health != MaxHealth() && !bar->gameObject().activeSelf()) {
        bar->gameObject().SetActive(true);
    } else {
        bar->SetBarAmount(health / MaxHealth(), kBarEasing);
    }
}

void Barricade::HideHealthBar() {
    if (HealthBar* bar = healthBar.Get()) bar->gameObject().SetActive(false);
}

// ---- Work a barricade does not do ----------------------------------------

void Barricade::UpdateStep() {}
void Barricade::Poison(int amount) {}
void Barricade::Freeze() {}
void Barricade::Slow() {}
void Barricade::Burn(float burnAmount) {}

// ---- Death ---------------------------------------------------------------

void Barricade::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    GameController* controller = GameController::Instance(engine());
    if (Barricades* barricades = controller ? controller->GetBarricades() : nullptr) barricades->Remove(this);
    HideHealthBar();
    gameObject().SetActive(false);
    const Vec3 position = transform().Position();
    SoundManager::PlayRandomSound(engine(), "BarricadeDestroy", position, 1, true, 128, SoundManager::MIXER_GROUP::DEFAULT);
    EffectsSpawner::SpawnEffect(engine(), "BarricadeDestroySmoke", position, "Foreground");
    ThrowStones();
}

void Barricade::ThrowStones() {
    StoneParticleSystem* stones = StoneParticleSystem::Instance(engine());
    ParticleSystem* emitter = stones ? stones->particleSystem.Get() : nullptr;
    if (!emitter) return;
    platform::Random& random = engine().random();
    constexpr float middle = BattlefieldPresenter::BattlefieldTop +
                             (BattlefieldPresenter::BattlefieldBottom - BattlefieldPresenter::BattlefieldTop) * 0.5f;
    const float x = Position().x;
    for (int i = 0; i < kDestroyStoneBursts; ++i) {
        const float stoneX = x - 0.5f + random.Value();
        emitter->transform().SetPosition(Vec3{stoneX, middle, -0.5f - 6 * random.Value()});
        emitter->Emit(random.Range(1, 3));
    }
}

}  // namespace quendar
