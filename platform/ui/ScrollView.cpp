/*
 * Scrolls by writing the content's anchoredPosition, from drags, wheel steps and the glide or
 * spring run in LateUpdate. ComputeBounds measures content and viewport in the same units, and
 * OffsetFor turns that into the correction that brings a proposed move back to the edge;
 * movementType decides how much of it is applied. A drag places the content relative to the start
 * saved in OnBeginDrag, while LateUpdate measures the velocity that carries on after release.
 * LateUpdate also compares the normalized position with the last one reported, which is how moves
 * made by other code get noticed.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {
const EnumNames<ScrollMovement> kMovements = {{ScrollMovement::Unrestricted, "Unrestricted"},
                                              {ScrollMovement::Elastic, "Elastic"},
                                              {ScrollMovement::Clamped, "Clamped"}};
constexpr float kStopSpeed = 1;       // units per second below which a glide stops
constexpr float kVelocityBlend = 10;  // how quickly a drag's velocity follows the pointer, per second

// How far past the edge a drag shows for a given overstretch: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but does not reach it: an overstretch of 100 in a view of 200
    // gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretching);
}

// A critically damped spring toward target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps the division below defined when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // The polynomial approximates exp(x), so decay stays between 0 and 1 even after a long frame
    // and the step cannot blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Catches a step that passes the target from either side and lands it there at rest, so the
    // spring does not swing back.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = 0;
    }
    return result;
}

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }
}  // namespace

void ScrollView::VisitSettings(SettingsVisitor& s) {
    s("content", content);
    s("viewport", viewport);
    s("horizontal", horizontal);
    s("vertical", vertical);
    VisitEnumSetting(s, "movementType", movementType, kMovements);
    s("elasticity", elasticity);
    s("inertia", inertia);
    s("decelerationRate", decelerationRate);
    s("scrollSensitivity", scrollSensitivity);
}

void ScrollView::Awake() { Viewport(); }

GameObject* ScrollView::Viewport() {
    if (!viewportLooked_) {
        // Set before the lookup, so a bad path is searched and logged once.
        viewportLooked_ = true;
        GameObject* view = ObjectPath::Find(gameObject(), viewport);
        if (!view) {
            Log::Warning("ScrollView \"" + gameObject().name() + "\": no viewport at \"" + viewport +
                         "\"; using its own object");
            view = &gameObject();
        }
        viewport_ = view;
        // Clipping is switched on here whatever the viewport's own setting says.
        if (auto* rt = view->GetComponent<RectTransform>()) rt->clipsChildren = true;
    }
    return viewport_.Get();
}

RectTransform* ScrollView::Content() {
    // Looked up on first use, so that code building the tree can add the content after the view.
    if (!contentLooked_) {
        // A failed lookup is not repeated either: content added after it must be handed over
        // through SetContent.
        contentLooked_ = true;
        GameObject* object = ObjectPath::Find(gameObject(), content);
        content_ = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!content_)
            Log::Error("ScrollView \"" + gameObject().name() + "\": no RectTransform at \"" + content + "\" to scroll");
    }
    return content_.Get();
}

void ScrollView::SetContent(RectTransform* contentRect) {
    contentLooked_ = true;
    content_ = contentRect;
}

bool ScrollView::ComputeBounds(Bounds& out) {
    RectTransform* rt = Content();
    GameObject* view = Viewport();
    if (!rt || !view) return false;
    auto node = Canvas::NodeOf(*view);
    if (!node) return false;
    out.view = node->rect;
    // Computed from the current anchoredPosition rather than read from the content's node, so a
    // move made earlier in the frame already counts.
    Rect c = rt->RectIn(node->rect);
    const Vec2 scale = rt->transform().localScale();
    const Vec2 pivotAt{c.x + c.w * rt->pivot.x, c.y + c.h * rt->pivot.y};
    // Scaling keeps the pivot point fixed: x 0, width 100, pivot 0.5 and scale 2 give x -50 and
    // width 200.
    c = {pivotAt.x + (c.x - pivotAt.x) * scale.x, pivotAt.y + (c.y - pivotAt.y) * scale.y, c.w * scale.x, c.h * scale.y};
    // Content smaller than the view counts as the view's size, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = SizeOf(out.view, axis) - SizeOf(c, axis);
        if (excess <= 0) continue;
        // The padding goes on the side away from the pivot. For a view 300 high and content 100
        // high at y 0, pivot 0 gives centre 50 + 100 = 150, so the padded content spans 0 to 300
        // and needs no correction.
        const float centre = MinOf(c, axis) + SizeOf(c, axis) / 2 - excess * (AxisOf(rt->pivot, axis) - 0.5f);
        const float size = SizeOf(out.view, axis);
        if (axis == 0)
            c = {centre - size / 2, c.y, size, c.h};
        else
            c = {c.x, centre - size / 2, c.w, size};
    }
    out.content = c;
    return true;
}

Vec2 ScrollView::OffsetFor(Vec2 move) {
    Bounds b;
    Vec2 offset;
    if (movementType == ScrollMovement::Unrestricted || !ComputeBounds(b)) return offset;
    const bool moves[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        const float lo = MinOf(b.content, axis) + AxisOf(move, axis);
        const float hi = lo + SizeOf(b.content, axis);
        const float viewLo = MinOf(b.view, axis), viewHi = viewLo + SizeOf(b.view, axis);
        // ComputeBounds makes the content at least as large as the view, so a gap can open on one
        // side only. With a view of 0 to 100 and content from -50 to 150, a move of 70 puts the
        // low edge at 20 and the offset is -20.
        if (lo > viewLo)
            Axis(offset, axis) = viewLo - lo;
        else if (hi < viewHi)
            Axis(offset, axis) = viewHi - hi;
    }
    return offset;
}

void ScrollView::SetContentPosition(Vec2 position) {
    RectTransform* rt = Content();
    if (!rt) return;
    // A locked axis keeps its current value, whatever the caller worked out for it.
    if (!horizontal) position.x = rt->anchoredPosition.x;
    if (!vertical) position.y = rt->anchoredPosition.y;
    rt->anchoredPosition = position;
}

Vec2 ScrollView::NormalizedPosition() {
    Bounds b;
    if (!ComputeBounds(b)) return {};
    const float hiddenX = b.content.w - b.view.w;
    const float hiddenY = b.content.h - b.view.h;
    // y is down on screen; 1 shows the top, as players read a list.
    const float x = hiddenX > 0.001f ? (b.view.x - b.content.x) / hiddenX : 0;
    // For a view of 0 to 100 and content from -50 to 250, 150 of the 200 hidden units lie below,
    // which gives 0.75.
    const float y = hiddenY > 0.001f ? ((b.content.y + b.content.h) - (b.view.y + b.view.h)) / hiddenY : 0;
    return {x, y};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Bounds b;
    RectTransform* rt = Content();
    if (!rt || !ComputeBounds(b)) return;
    Vec2 target = rt->anchoredPosition;
    const float hiddenX = b.content.w - b.view.w;
    const float hiddenY = b.content.h - b.view.h;
    // The inverse of NormalizedPosition: the wanted edge minus the present edge is the distance to
    // add to anchoredPosition. The input is not clamped, so values outside 0 to 1 place the
    // content past its edge.
    target.x += (b.view.x - position.x * hiddenX) - b.content.x;
    target.y += (b.view.y + b.view.h + position.y * hiddenY) - (b.content.y + b.content.h);
    // Each axis is set on its own, so an axis that does not scroll keeps its place.
    const Vec2 before = rt->anchoredPosition;
    rt->anchoredPosition = {hiddenX > 0 ? target.x : before.x, hiddenY > 0 ? target.y : before.y};
}

// The other axis is read and handed back, so that it stays where it is.
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollView::OnBeginDrag(PointerEvent& event) {
    RectTransform* rt = Content();
    GameObject* view = Viewport();
    // The first pointer to drag owns the view; others are ignored until it ends its drag.
    if (!rt || !view || dragPointer_) return;
    auto node = Canvas::NodeOf(*view);
    if (!node) return;
    dragPointer_ = event.pointerId;
    // Taking hold of gliding content stops the glide.
    velocity = {};
    // From where the pointer went down, so the content keeps to the finger through the threshold.
    pointerStart_ = node->space.FromScreen(event.pressPosition);
    contentStart_ = rt->anchoredPosition;
}

void ScrollView::OnDrag(PointerEvent& event) {
    RectTransform* rt = Content();
    GameObject* view = Viewport();
    if (!rt || !view || dragPointer_ != event.pointerId) return;
    auto node = Canvas::NodeOf(*view);
    if (!node) return;
    // Measured from the drag's start rather than from the last frame, so edge corrections do not
    // pile up.
    Vec2 position = contentStart_ + (node->space.FromScreen(event.position) - pointerStart_);
    const Vec2 offset = OffsetFor(position - rt->anchoredPosition);
    // Pins the content to the edge first; the elastic case below then lets it out again by the
    // damped amount. The offset points back inside, so subtracting its rubber value moves
    // outwards: a pull 100 past the edge of a 200 view shows about 43.
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        Bounds b;
        ComputeBounds(b);
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.w);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.h);
    }
    SetContentPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    // The velocity is left alone here, so LateUpdate can carry it on as a glide.
    if (dragPointer_ == event.pointerId) dragPointer_.reset();
}

void ScrollView::OnScroll(PointerEvent& event) {
    RectTransform* rt = Content();
    if (!rt) return;
    // Wheel up shows what is above: the content moves down (or right, for a sideways-only view).
    Vec2 step = vertical ? Vec2{0, event.scrollDelta * scrollSensitivity} : Vec2{event.scrollDelta * scrollSensitivity, 0};
    Vec2 position = rt->anchoredPosition + step;
    // Only Clamped stops at the edge here; an elastic view may overshoot and is pulled back by
    // LateUpdate.
    if (movementType == ScrollMovement::Clamped) position += OffsetFor(position - rt->anchoredPosition);
    SetContentPosition(position);
}

void ScrollView::LateUpdate() {
    RectTransform* rt = Content();
    if (!rt) return;
    const float dt = static_cast<float>(engine().clock().UnscaledDeltaTime());
    const Vec2 offset = OffsetFor({});
    if (!dragPointer_ && dt > 0 && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 position = rt->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity, axis);
            float& at = Axis(position, axis);
            // The spring takes precedence over the glide on an axis that is past its edge, and it
            // starts from the glide's speed.
            if (movementType == ScrollMovement::Elastic && AxisOf(offset, axis) != 0) {
                at = SmoothDamp(at, at + AxisOf(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: two steps
                // of half a second keep 0.367 each, together the same 0.135 as one full second.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0;
                at += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped) position += OffsetFor(position - rt->anchoredPosition);
        SetContentPosition(position);
    }
    if (dragPointer_ && inertia && dt > 0) {
        // Uses the distance the content really moved, so resistance at an edge lowers the speed
        // too. At 60 frames per second each frame blends in about a sixth; the cap at 1 keeps long
        // frames from overshooting.
        const Vec2 dragVelocity = (rt->anchoredPosition - previousPosition_) / dt;
        velocity = Vec2::Lerp(velocity, dragVelocity, std::min(1.f, dt * kVelocityBlend));
    }
    // Updated on frames without a drag as well, so a new drag does not count earlier movement as
    // its own speed.
    previousPosition_ = rt->anchoredPosition;
    const Vec2 now = NormalizedPosition();
    if (!reported_ || *reported_ != now) {
        // Stored before the call, so if a listener moves the content, the next late update reports
        // that as a new change. While it is still empty, the starting position is reported.
        reported_ = now;
        onValueChanged.Invoke(now);
    }
}

}  // namespace platform
