#pragma once
// Scrolls a content rectangle inside a viewport by dragging (and the mouse
// wheel), with inertia and an elastic or clamped edge, on the unscaled clock.
// The content is a direct child of the viewport; the viewport clips it.
//
// normalizedPosition: x 0 shows the content's left end, 1 its right end; y 0
// shows its bottom, 1 its top. Each axis is 0 when the content is no larger
// than the viewport. velocity is in the viewport's units per second (y down).
// onValueChanged reports the normalised position in the late update of any
// frame in which the content moved, whoever moved it.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    std::string content = "Content";  // see ObjectPath
    std::string viewport;             // "" the scroll view's own object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds the content takes to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // viewport units per wheel step
    Vec2 velocity;
    UiEvent<Vec2> onValueChanged;

    void VisitSettings(SettingsVisitor& settings) override;
    void Awake() override;
    void LateUpdate() override;

    RectTransform* Content();
    GameObject* Viewport();
    void SetContent(RectTransform* contentRect);

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return dragPointer_.has_value(); }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    // The movement move would need to keep the content over the viewport (0 when it stays).
    Vec2 OffsetFor(Vec2 move);

private:
    struct Bounds {
        Rect view;     // viewport, in its own units
        Rect content;  // content, in the same units, at least as large as the view
    };
    bool ComputeBounds(Bounds& out);
    void SetContentPosition(Vec2 position);

    Weak<RectTransform> content_;
    Weak<GameObject> viewport_;
    bool viewportLooked_ = false;
    bool contentLooked_ = false;
    std::optional<int> dragPointer_;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 previousPosition_;
    std::optional<Vec2> reported_;
};

}  // namespace platform
