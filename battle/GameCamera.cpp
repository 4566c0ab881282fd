/*
 * Scrolls the battle view along x by keeping a normalised scroll position from 0 to 1 and mapping
 * it onto the camera's bounds. Start works out the bounds and then places the camera. Each frame
 * ReadDrag turns pointer movement into scroll steps and a speed, and Glide carries that speed on
 * when no drag is active. Both go through SetScrollNormalizedPosition, which reports a changed
 * position to MoveCamera; SetCameraPosition goes the other way, from a world x to a scroll
 * position.
 */
#include "battle/GameCamera.h"

#include <cmath>

#include "battle/GameController.h"
#include "battle/ScreenEdge.h"
#include "battle/UserInterface.h"
#include "battle/BattleLevel.h"
#include "platform/core/Camera.h"
#include "platform/core/CameraComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace quendar {

using platform::Vec2;

namespace {
// Below this glide speed (normalised units per second) the scroll view stops.
constexpr float kStopSpeed = 1e-3f;

// Gives the side of an end object that faces the field: the left object's largest x or the right
// object's smallest. An object that is gone or has no ScreenEdge gives the fallback.
float EdgeBound(const platform::Weak<platform::GameObject>& edge, bool rightSide, float fallback) {
    const platform::GameObject* object = edge.Get();
    const ScreenEdge* box = object ? object->GetComponent<ScreenEdge>() : nullptr;
    if (!box) return fallback;
    const Bounds b = box->WorldBounds();
    return rightSide ? b.Min().x : b.Max().x;
}
}  // namespace

void GameCamera::VisitSettings(platform::SettingsVisitor& s) { s("scrollDecelerationRate", scrollDecelerationRate); }

void GameCamera::Awake() {
    _gameController = GameController::Instance(engine()) ? GameController::Instance(engine())
                                               : engine().FindObjectOfType<GameController>();
    auto* own = gameObject().GetComponent<platform::CameraComponent>();
    _camera = own ? own : engine().FindObjectOfType<platform::CameraComponent>();
}

void GameCamera::Start() {
    // The bounds must be set first, because SetCameraPosition clamps the x it is given to them.
    SetUpScrollRect();
    GameController* controller = _gameController.Get();
    const platform::GameObject* left = controller ? controller->screenEdgeLeft.Get() : nullptr;
    SetCameraPosition(left ? left->transform().Position().x : CameraX(), 1);
}

void GameCamera::Update() {
    ReadDrag();
    if (!dragging_) Glide();
}

platform::Camera& GameCamera::camera() const {
    platform::CameraComponent* component = _camera.Get();
    return component ? component->camera : engine().mainCamera();
}

float GameCamera::CameraX() const { return transform().Position().x; }

float GameCamera::ScreenWidth() const {
    const platform::Camera& view = camera();
    return 2 * view.OrthographicSize() * view.Aspect();
}

void GameCamera::SetCameraPosition(float x, float lerp) {
    lerp = platform::Clamp01(lerp);
    x = CameraX() + (x - CameraX()) * lerp;
    if (x > _cameraBounds.Max().x)
        x = _cameraBounds.Max().x;
    else if (x < _cameraBounds.Min().x)
        x = _cameraBounds.Min().x;
    // A field no wider than the view leaves no span to scroll: the position stays at 0.
    const float span = ScrollSpan();
    // A changed position reaches MoveCamera, which does nothing while a unit is selected or once a
    // team has won. The direct write of x below places the camera in those cases too, and when the
    // scroll position did not change.
    SetScrollNormalizedPosition({span > 0 ? (x - _cameraBounds.Min().x) / span : 0, scrollNormalized_.y});
    platform::Vec3 p = transform().Position();
    p.x = x;
    transform().SetPosition(p);
}

bool GameCamera::IsOnScreen(platform::Vec3 position) const {
    const float half = ScreenWidth() / 2;
    return CameraX() - half < position.x && position.x < CameraX() + half;
}

void GameCamera::ScrollRectMove(Vec2 position) { MoveCamera(position); }

void GameCamera::MoveCamera(Vec2 position) {
    if (UserInterface::Instance(engine()) && UserInterface::Instance(engine())->UnitSelected()) return;
    if (GameController* controller = _gameController.Get(); controller && controller->WinningTeam()) return;
    platform::Vec3 p = transform().Position();
    p.x = _cameraBounds.Min().x + position.x * ScrollSpan();
    transform().SetPosition(p);
    if (BattleLevel::Instance(engine())) BattleLevel::Instance(engine())->UpdateBackgroundParallax();
}

void GameCamera::SetUpScrollRect() {
    GameController* controller = _gameController.Get();
    const float here = CameraX();
    const float left = controller ? EdgeBound(controller->screenEdgeLeft, false, here) : here;
    const float right = controller ? EdgeBound(controller->screenEdgeRight, true, here) : here;
    const float width = ScreenWidth();
    const Vec2 screen = camera().Viewport();
    backgroundViewPort = screen;
    // A field narrower than the view gives no room to move: the camera stays on its middle.
    _cameraBounds = {{(left + right) / 2, 0}, {std::max(0.f, right - left - width) / 2, 0}};
    // The field's width in pixels. With ends at -20 and 20, a view 16 units wide and a viewport of
    // 1280 pixels, this is 40 * 1280 / 16 = 3200, and the camera's x may run from -12 to 12.
    backgroundContent = {(right - left) * screen.x / width, screen.y};
}

void GameCamera::SetScrollNormalizedPosition(Vec2 position) {
    position.x = platform::Clamp01(position.x);
    if (position == scrollNormalized_) return;
    scrollNormalized_ = position;
    ScrollRectMove(position);
}

void GameCamera::ReadDrag() {
    const platform::Pointer* pointer = nullptr;
    for (const auto& p : engine().input().Pointers()) {
        pointer = &p;
        break;
    }
    // A press that went down on the HUD is the HUD's, also when it moves.
    UserInterface* input = UserInterface::Instance(engine());
    const bool mayScroll = pointer && (!input || input->IsFieldPointer(*pointer));
    if (!pointer || !mayScroll || pointer->phase == platform::PointerPhase::Ended ||
        pointer->phase == platform::PointerPhase::Canceled) {
        // The speed of the last drag step is kept, so Update can begin the glide in this same
        // frame.
        dragging_ = false;
        return;
    }
    if (pointer->phase == platform::PointerPhase::Began) {
        dragging_ = true;
        scrollVelocity_ = 0;
        return;
    }
    if (!dragging_ || ScrollSpan() <= 0) return;
    // Dragging the field to the right shows more of its left.
    const float worldDelta = pointer->delta.x / camera().PixelsPerUnit();
    // A drag of 2 world units to the right over a span of 24 gives a step of about -0.083.
    const float step = -worldDelta / ScrollSpan();
    const float dt = static_cast<float>(engine().clock().UnscaledDeltaTime());
    // The speed comes from the latest frame alone, so a pointer held still just before release
    // leaves no glide. The unscaled clock lets scrolling work while the time scale is 0.
    if (dt > 0) scrollVelocity_ = step / dt;
    SetScrollNormalizedPosition({scrollNormalized_.x + step, scrollNormalized_.y});
}

void GameCamera::Glide() {
    if (scrollVelocity_ == 0) return;
    const float dt = static_cast<float>(engine().clock().UnscaledDeltaTime());
    const float x = scrollNormalized_.x + scrollVelocity_ * dt;
    // Raising the rate to the power of dt makes the slowdown independent of the frame rate: at
    // 0.135, a speed of 1 falls to 0.135 after one second, however many frames that took.
    scrollVelocity_ *= std::pow(scrollDecelerationRate, dt);
    if (std::fabs(scrollVelocity_) < kStopSpeed || x <= 0 || x >= 1) scrollVelocity_ = 0;
    SetScrollNormalizedPosition({x, scrollNormalized_.y});
}

}  // namespace quendar
