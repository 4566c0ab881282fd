#pragma once
// The root of a UI tree on screen. The canvas lays its tree out against a
// reference resolution, scaled to the screen, inside its safe area, and draws
// it in the "UI" sorting layer in Screen space: parents before children,
// earlier siblings before later ones, the canvas's sort order as the draw
// order (canvases of equal order in hierarchy order).
//
// Scaler: with scaleWithScreenSize the scale factor (pixels per reference unit)
// blends the width ratio and the height ratio of screen to reference
// geometrically, by matchWidthOrHeight (0: width only, 1: height only);
// otherwise it is the constant scaleFactor. The safe area is a fraction of the
// screen (0..1 rectangle, y down); the canvas's tree is laid out in it.
//
// A canvas inside another canvas's tree is laid out like any UI object. It
// hides its subtree while disabled; with overrideSorting it draws its subtree
// itself at its own sort order, otherwise its parent canvas draws it in place.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DrawList.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class EventSystem;

class Canvas : public Component {
public:
    // Maps an object's own units to screen pixels: screen = offset + scale * local.
    struct Space {
        Vec2 offset;
        Vec2 scale{1, 1};
        Vec2 ToScreen(Vec2 local) const { return {offset.x + scale.x * local.x, offset.y + scale.y * local.y}; }
        Vec2 FromScreen(Vec2 screen) const;
        Rect ToScreen(const Rect& local) const;
    };

    // One object of a canvas's tree as laid out this moment.
    struct Node {
        GameObject* object = nullptr;
        Rect rect;        // in the parent's units (reference units, y down)
        Space space;      // the object's own units to screen
        Rect screenRect;  // pixels
        float alpha = 1;  // canvas groups' and animators' opacity, multiplied down the tree
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;  // drawn and hit only inside clip (pixels)
        Rect clip;
        bool clipsChildren = false;
        // Pixels per reference unit here, for sizes such as radii and fonts.
        float PixelScale() const;
    };

    int sortOrder = 0;
    bool overrideSorting = false;  // only for a canvas inside another's tree
    // The canvas's graphics catch the pointer (switch off to make the whole canvas ignore it).
    bool raycastsEnabled = true;
    bool scaleWithScreenSize = true;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  // used when not scaling with the screen size
    Rect safeArea{0, 0, 1, 1};

    void VisitSettings(SettingsVisitor& settings) override;
    // Joins the engine's list of canvases (All), so that ranking them need not search the scene.
    void Awake() override;
    void OnDestroy() override;
    // Runs the event system's processing for this frame (see EventSystem.h).
    void Update() override;
    void Render(DrawList& list) override;

    // Pixels per reference unit for the current screen.
    float ScaleFactor() const;
    // The output size: the renderer's, else the main camera's viewport (headless).
    Vec2 ScreenSize() const;
    Rect SafeAreaPixels() const;

    // Every awoken canvas of the engine, in no order; a destroyed one's entry reads as none.
    static const std::vector<AnyLife<Canvas>>& All(Engine& engine);

    // The nearest canvas above this one's object, or nullptr.
    Canvas* ParentCanvas() const;
    // Draws its own subtree: a top canvas, or an inner one with overrideSorting.
    bool IsDrawingRoot() const;
    // Enabled and active, and every canvas above it enabled.
    bool IsShown() const;
    DrawKey Key() const;

    // The layout of any object under a canvas; nothing when it is under none.
    static std::optional<Node> NodeOf(GameObject& object);
    // The layout of a child from its parent's.
    static Node ChildNode(const Node& parent, GameObject& child);
    // Walks the subtree this canvas draws in drawing order, skipping inactive
    // objects, objects an animator hides, disabled inner canvases and the trees
    // of inner canvases that draw themselves. visit returns false to skip a node's children.
    void Walk(const std::function<bool(const Node&)>& visit) const;

private:
    Node TopNode() const;  // the layout of a top canvas's own object
    void WalkFrom(const Node& node, const std::function<bool(const Node&)>& visit) const;
    EventSystem& Events();

    Weak<EventSystem> events_;
    mutable long screenFrame_ = -1;
    mutable Vec2 screenSize_;
};

}  // namespace platform
