/*
 * Lays out a canvas's tree of objects and draws it in screen pixels. TopNode turns the safe area
 * into the first node, and ChildNode derives each further node from its parent's, so position,
 * scale, alpha, input flags and clipping pass down the tree. Walk visits these nodes parent first,
 * and Render draws the graphics on them. A canvas nested in another is part of the outer walk
 * unless it overrides sorting, in which case it walks its own subtree. The live canvases of an
 * engine are kept in a list that Awake and OnDestroy maintain.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiGraphic.h"

namespace platform {
namespace {
// Accepts two opposite corners in either order, since a negative scale swaps them, and gives a
// rectangle with no negative size.
Rect Normalized(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The object's own layout from its rectangle in the parent's units: animator
// offset, scale about the pivot, canvas groups and clipping.
Canvas::Node MakeNode(const Canvas::Node& parent, GameObject& object, Rect rect) {
    Canvas::Node node;
    node.object = &object;
    node.alpha = parent.alpha;
    node.interactable = parent.interactable;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.clipped = parent.clipped;
    node.clip = parent.clip;
    // Clipping starts with the children: the node that clips is itself cut only by what lies above
    // it. Nested clips narrow each other through the intersection.
    if (parent.clipsChildren) {
        node.clip = parent.clipped ? UiGeometry::Intersect(parent.clip, parent.screenRect) : parent.screenRect;
        node.clipped = true;
    }
    auto* rt = object.GetComponent<RectTransform>();
    node.clipsChildren = rt && rt->clipsChildren;
    Vec2 scale = object.transform().localScale();
    if (auto* animator = object.GetComponent<UiAnimator>(); animator && animator->IsActiveAndEnabled()) {
        const UiAnimator::Visual& visual = animator->visual();
        // The shifted rectangle becomes node.rect, in which the children are laid out, so they
        // move along.
        rect.x += visual.offset.x;
        rect.y += visual.offset.y;
        scale = {scale.x * visual.scale.x, scale.y * visual.scale.y};
        node.alpha *= visual.alpha;
    }
    // Over the components in place: laying out a node must not allocate.
    for (const auto& component : object.components()) {
        auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (!group || !group->IsActiveAndEnabled()) continue;
        node.alpha *= group->alpha;
        // A group can switch these flags off for everything below it, but no group further down
        // can switch them on again.
        node.interactable = node.interactable && group->interactable;
        node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
    }
    node.rect = rect;
    const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivotAt{rect.x + rect.w * pivot.x, rect.y + rect.h * pivot.y};
    // parent.space after a scale about the pivot: offset + s * (p + k * (u - p)).
    const Vec2 s = parent.space.scale;
    // With a parent scale of 2, no offset, a pivot at 100 and an own scale of 0.5, the scale is 1
    // and the offset 2 * 100 * 0.5 = 100. The pivot lands at 100 + 100 = 200, just where the
    // parent puts it.
    node.space.scale = {s.x * scale.x, s.y * scale.y};
    node.space.offset = {parent.space.offset.x + s.x * pivotAt.x * (1 - scale.x),
                         parent.space.offset.y + s.y * pivotAt.y * (1 - scale.y)};
    node.screenRect = node.space.ToScreen(rect);
    return node;
}

struct LiveCanvases;
std::vector<AnyLife<Canvas>>& CanvasesOf(Engine& engine) {
    return SlotValue<std::vector<AnyLife<Canvas>>, LiveCanvases>(engine);
}

// Looks at the animator's own alpha alone, so a walk can skip a subtree before laying it out.
bool IsHiddenByAnimator(const GameObject& object) {
    auto* animator = object.GetComponent<UiAnimator>();
    return animator && animator->IsActiveAndEnabled() && animator->visual().alpha <= 0;
}
}  // namespace

Vec2 Canvas::Space::FromScreen(Vec2 screen) const {
    // An axis scaled to nearly zero has no inverse; it gives 0 instead of dividing.
    auto inverse = [](float v, float off, float k) { return std::fabs(k) > 1e-9f ? (v - off) / k : 0.f; };
    return {inverse(screen.x, offset.x, scale.x), inverse(screen.y, offset.y, scale.y)};
}

Rect Canvas::Space::ToScreen(const Rect& local) const {
    return Normalized(ToScreen(local.Min()), ToScreen(local.Max()));
}

float Canvas::Node::PixelScale() const { return (std::fabs(space.scale.x) + std::fabs(space.scale.y)) / 2; }

void Canvas::VisitSettings(SettingsVisitor& s) {
    s("sortOrder", sortOrder);
    s("overrideSorting", overrideSorting);
    s("raycastsEnabled", raycastsEnabled);
    s("scaleWithScreenSize", scaleWithScreenSize);
    s("referenceResolution", referenceResolution);
    s("matchWidthOrHeight", matchWidthOrHeight);
    s("scaleFactor", scaleFactor);
    s("safeArea", safeArea);
    // Runs after the visitor, so a value it has changed is brought into range as well.
    matchWidthOrHeight = Clamp01(matchWidthOrHeight);
}

void Canvas::Awake() { CanvasesOf(engine()).emplace_back(this); }

void Canvas::OnDestroy() {
    // Also sweeps out entries whose canvas is already gone.
    std::erase_if(CanvasesOf(engine()), [this](const AnyLife<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

const std::vector<AnyLife<Canvas>>& Canvas::All(Engine& engine) { return CanvasesOf(engine); }

EventSystem& Canvas::Events() { return EventSystem::Cached(events_, engine()); }

void Canvas::Update() { Events().Process(); }

Vec2 Canvas::ScreenSize() const {
    if (Renderer* renderer = engine().renderer()) return renderer->OutputSize();
    // The camera search walks the scene, so headless runs ask once a frame.
    const long frame = engine().clock().FrameCount();
    if (frame != screenFrame_) {
        screenFrame_ = frame;
        screenSize_ = engine().mainCamera().Viewport();
    }
    return screenSize_;
}

float Canvas::ScaleFactor() const {
    // TopNode divides by the result, so a zero or negative setting counts as 1.
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1;
    const Vec2 screen = ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending the logarithms makes doubling and halving weigh the same. A 3840x1080 screen with a
    // 1920x1080 reference gives logs 1 and 0: matching width yields 2, height 1, and halfway
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Rect Canvas::SafeAreaPixels() const {
    const Vec2 screen = ScreenSize();
    // safeArea holds fractions of the screen, so 0.1 of a 1920 pixel width is 192 pixels.
    return {safeArea.x * screen.x, safeArea.y * screen.y, safeArea.w * screen.x, safeArea.h * screen.y};
}

Canvas* Canvas::ParentCanvas() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

bool Canvas::IsDrawingRoot() const { return overrideSorting || !ParentCanvas(); }

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    // A disabled canvas hides the canvases nested in it, including those that override sorting.
    for (Canvas* above = ParentCanvas(); above; above = above->ParentCanvas())
        if (!above->enabled()) return false;
    return true;
}

// The rank is negated for the depth: rank 3 gives -3 and so lies in front of rank 1 at -1.
DrawKey Canvas::Key() const {
    DrawKey key;
    key.sortingLayer = SortingLayers::IndexOf("UI");
    key.order = sortOrder;
    key.space = DrawSpace::Screen;
    // Within one order, canvases later in the hierarchy draw on top (higher depth is further back).
    if (auto* events = EventSystem::Find(engine())) key.depth = -static_cast<float>(events->CanvasRank(*this));
    return key;
}

Canvas::Node Canvas::TopNode() const {
    const float s = ScaleFactor();
    const Rect safe = SafeAreaPixels();
    Node screen;
    screen.rect = {safe.x / s, safe.y / s, safe.w / s, safe.h / s};
    screen.space.scale = {s, s};
    screen.screenRect = safe;
    return MakeNode(screen, gameObject(), screen.rect);
}

Canvas::Node Canvas::ChildNode(const Node& parent, GameObject& child) {
    auto* rt = child.GetComponent<RectTransform>();
    // An object without a RectTransform takes over its parent's whole rectangle.
    return MakeNode(parent, child, rt ? rt->RectIn(parent.rect) : parent.rect);
}

std::optional<Canvas::Node> Canvas::NodeOf(GameObject& object) {
    Canvas* top = nullptr;  // the outermost canvas above (or on) the object
    for (GameObject* o = &object; o; o = o->parent())
        if (auto* canvas = o->GetComponent<Canvas>()) top = canvas;
    if (!top) return std::nullopt;
    std::vector<GameObject*> chain;  // the object and its parents below the top canvas
    for (GameObject* o = &object; o != &top->gameObject(); o = o->parent()) chain.push_back(o);
    Node node = top->TopNode();
    // The chain was gathered from the object upwards, so it is read backwards: a node can be
    // computed only from its parent's finished one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = ChildNode(node, **it);
    return node;
}

void Canvas::Walk(const std::function<bool(const Node&)>& visit) const {
    if (!IsDrawingRoot()) return;
    if (IsHiddenByAnimator(gameObject())) return;
    const bool top = !ParentCanvas();
    // A nested canvas that overrides sorting is still placed from the outermost canvas down, so it
    // keeps the scale, alpha and clipping it inherits.
    std::optional<Node> node = top ? std::optional<Node>(TopNode()) : NodeOf(gameObject());
    if (node) WalkFrom(*node, visit);
}

void Canvas::WalkFrom(const Node& node, const std::function<bool(const Node&)>& visit) const {
    // A visitor that returns false ends the walk for this node's whole subtree, not for its
    // siblings.
    if (!visit(node)) return;
    for (GameObject* child : node.object->children()) {
        if (!child->activeInHierarchy() || IsHiddenByAnimator(*child)) continue;
        // A disabled inner canvas drops out with all its children; one that overrides sorting is
        // left to its own Walk, or it would be visited twice.
        if (auto* inner = child->GetComponent<Canvas>(); inner && (!inner->enabled() || inner->overrideSorting))
            continue;
        WalkFrom(ChildNode(node, *child), visit);
    }
}

void Canvas::Render(DrawList& list) {
    if (!IsDrawingRoot() || !IsShown()) return;
    const DrawKey key = Key();
    Walk([&](const Node& node) {
        // Alpha is multiplied down the tree, so nothing below a fully transparent node could show.
        if (node.alpha <= 0) return false;
        for (const auto& component : node.object->components())
            if (auto* graphic = dynamic_cast<const UiGraphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
                graphic->Draw(list, key, node);
        return true;
    });
}

}  // namespace platform
