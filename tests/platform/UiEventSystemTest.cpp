/*
 * Plays touches and mouse moves into a UI scene and checks which object receives each press,
 * click, drag and hover. Pointer input is injected between the input's BeginFrame and the scene's
 * Frame, either directly or through helpers such as Down, MoveTo, Up and Tap. Results are read
 * from click counters, button states, the scroll view's drag flag and the event system itself. The
 * cases cover what blocks a pointer, when a press turns into a drag, how events are handed on to
 * objects beneath, and how canvases are ordered.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiText.h"
#include "tests/platform/UiTestScene.h"

namespace platform {
namespace {
using testing::UiTestScene;

// Passes every pointer event it gets on to what lies beneath, counting them.
class PassThrough : public Component,
                    public IPointerDownHandler,
                    public IPointerClickHandler,
                    public IBeginDragHandler,
                    public IDragHandler {
public:
    // Counted to show that this object did get the event before handing it on, and that the event
    // didn't simply miss it.
    int downs = 0, drags = 0;
    void OnPointerDown(PointerEvent& e) override {
        ++downs;
        e.PassThrough();
    }
    // Not counted but still passed on: the tests below expect a button to get its click, and a
    // scroll view its drag, through this object.
    void OnPointerClick(PointerEvent& e) override { e.PassThrough(); }
    void OnBeginDrag(PointerEvent& e) override { e.PassThrough(); }
    void OnDrag(PointerEvent& e) override {
        ++drags;
        e.PassThrough();
    }
};

// One popup setup and the clicks expected on each button. The popup is made after the back button
// and lies over it.
struct GroupCase {
    bool blocksRaycasts;
    bool frontIsButton;
    int frontClicks, backClicks;
};

class UiBlockingGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(UiBlockingGroup, DecidesWhetherAClickReachesTheButtonBehind) {
    const GroupCase c = GetParam();
    UiTestScene ui;
    int back = 0, front = 0;
    ui.AddButton("Back", nullptr, {100, 100, 300, 200}, &back);
    GameObject* popup = ui.Place("Popup", nullptr, {0, 0, 1920, 1080});
    popup->AddComponent<CanvasGroup>()->blocksRaycasts = c.blocksRaycasts;
    if (c.frontIsButton)
        ui.AddButton("Front", popup, {150, 150, 300, 200}, &front);
    else
        ui.Panel("Backdrop", popup, {0, 0, 1920, 1080});
    // Inside both buttons: Back spans 100..400 by 100..300 and Front 150..450 by 150..350. Which
    // one counts the click therefore depends on the group and not on the position.
    ui.Tap(0, {200, 200});
    EXPECT_EQ(front, c.frontClicks);
    EXPECT_EQ(back, c.backClicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, UiBlockingGroup,
                         ::testing::Values(GroupCase{true, true, 1, 0},    // the front button takes it
                                           GroupCase{true, false, 0, 0},   // a plain backdrop shields the button
                                           GroupCase{false, true, 0, 1},   // the pointer passes through the group
                                           GroupCase{false, false, 0, 1}));

TEST(UiEventSystem, TwoTouchesPressTwoButtonsAtOnce) {
    UiTestScene ui;
    int leftClicks = 0, rightClicks = 0;
    Button* left = ui.AddButton("Attack", nullptr, {100, 800, 200, 200}, &leftClicks);
    Button* right = ui.AddButton("Block", nullptr, {1600, 800, 200, 200}, &rightClicks);
    // Both presses are injected before a single Frame, so they arrive together. The Down helper
    // would take them one after the other.
    ui.engine.input().BeginFrame();
    ui.engine.input().InjectPointerDown(0, {150, 850});
    ui.engine.input().InjectPointerDown(1, {1700, 900});
    ui.Frame();
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    // Lifting one finger must release its own button alone; the other stays pressed until its
    // pointer goes up.
    ui.Up(0, {150, 850});
    EXPECT_FALSE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    ui.Up(1, {1700, 900});
    EXPECT_FALSE(right->IsPressed());
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 1);
}

TEST(UiEventSystem, TheMouseClicksAndHovers) {
    UiTestScene ui;
    int clicks = 0;
    Button* button = ui.AddButton("Play", nullptr, {800, 400, 320, 120}, &clicks);
    ui.engine.input().BeginFrame();
    // A move without a press: hovering alone must highlight the button.
    ui.engine.input().InjectPointerMove(Input::kMousePointer, {900, 450});
    ui.Frame();
    EXPECT_EQ(button->CurrentState(), Selectable::State::Highlighted);
    ui.Tap(Input::kMousePointer, {900, 450});
    EXPECT_EQ(clicks, 1);
    // Moving off is its own frame, since the button's state is read after the event system has
    // seen the new position.
    ui.engine.input().BeginFrame();
    ui.engine.input().InjectPointerMove(Input::kMousePointer, {10, 10});
    ui.Frame();
    EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
}

TEST(UiEventSystem, ANonInteractableButtonRefusesClicksAndStillShieldsWhatIsBehind) {
    UiTestScene ui;
    int back = 0, front = 0;
    ui.AddButton("Back", nullptr, {100, 100, 300, 200}, &back);
    // Covers Back exactly and is made later, so a tap at (200, 200) would reach Back only if the
    // disabled button let it through.
    Button* own = ui.AddButton("Own", nullptr, {100, 100, 300, 200}, &front);
    own->interactable = false;
    ui.Tap(0, {200, 200});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(own->CurrentState(), Selectable::State::Disabled);

    // The button's own flag is on again, so the refusal below comes from the group alone. Both
    // must allow interaction for the click to count.
    own->interactable = true;
    own->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    ui.Tap(0, {200, 200});
    EXPECT_EQ(front, 0);
    own->gameObject().GetComponent<CanvasGroup>()->interactable = true;
    ui.Tap(0, {200, 200});
    EXPECT_EQ(front, 1);
}

TEST(UiEventSystem, OverUiIsAnsweredPerPointer) {
    UiTestScene ui;
    ui.AddButton("Button", nullptr, {0, 0, 400, 400}, nullptr);
    GameObject* label = ui.Place("Label", nullptr, {1000, 0, 400, 400});
    label->AddComponent<UiText>()->text = "Gold";  // texts let the pointer through by default
    // Three fingers in one frame, over a button, a text and nothing, so the answers can't come
    // from one shared flag.
    ui.engine.input().BeginFrame();
    ui.engine.input().InjectPointerDown(0, {100, 100});
    ui.engine.input().InjectPointerDown(1, {1100, 100});
    ui.engine.input().InjectPointerDown(2, {1800, 900});
    ui.Frame();
    EventSystem& events = ui.events();
    EXPECT_TRUE(events.IsPointerOverUi(0));
    EXPECT_FALSE(events.IsPointerOverUi(1));
    EXPECT_FALSE(events.IsPointerOverUi(2));
    EXPECT_FALSE(events.IsPointerOverUi(7));  // no such touch
    // The mouse hasn't been moved yet, so the touch on the button must not count for it.
    EXPECT_FALSE(events.IsPointerOverUi(Input::kMousePointer));
    ui.engine.input().BeginFrame();
    ui.engine.input().InjectPointerMove(Input::kMousePointer, {50, 50});
    ui.Frame();
    EXPECT_TRUE(events.IsPointerOverUi(Input::kMousePointer));
}

TEST(UiEventSystem, ADragPastTheThresholdIsNotAClick) {
    struct Case {
        float move;
        int clicks;
    };
    // The bounds sit on both sides of the default threshold: a move of 9 is still a click, while a
    // move of exactly 10 is already a drag.
    for (Case c : {Case{9, 1}, Case{10, 0}, Case{40, 0}}) {
        UiTestScene ui;
        int clicks = 0;
        ui.AddButton("Button", nullptr, {0, 0, 400, 400}, &clicks);
        ui.Down(0, {100, 100});
        // The pointer stays inside the 400-wide button even after 40, so a lost click is due to
        // the drag and not to leaving the button.
        ui.MoveTo(0, {100 + c.move, 100});
        ui.Up(0, {100 + c.move, 100});
        EXPECT_EQ(clicks, c.clicks) << "moved " << c.move;
    }
}

TEST(UiEventSystem, ReleasingOverSomethingElseClicksNothing) {
    UiTestScene ui;
    int a = 0, b = 0;
    ui.AddButton("A", nullptr, {0, 0, 100, 100}, &a);
    ui.AddButton("B", nullptr, {105, 0, 100, 100}, &b);
    // The release is 100 away from the press, which would pass the default threshold and hide what
    // is tested. B spans 105..205, so the release at 150 lies on it, yet B never had the press.
    ui.events().dragThreshold = 1000;  // not a drag, only a release elsewhere
    ui.Down(0, {50, 50});
    ui.Up(0, {150, 50});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST(UiEventSystem, ADragPassedOnReachesTheScrollViewBelow) {
    UiTestScene ui;
    // The battlefield's scroll view, and an overlay above it that hands events on.
    GameObject* field = ui.Panel("Field", nullptr, {0, 0, 1920, 1080});
    auto* scroll = field->AddComponent<ScrollView>();
    // With vertical movement and inertia off, the content's offset comes from the drag alone and
    // stays put after the release.
    scroll->vertical = false;
    scroll->inertia = false;
    GameObject* content = ui.Place("Content", field, {0, 0, 3840, 1080});
    scroll->SetContent(content->GetComponent<RectTransform>());
    auto* pass = ui.Panel("Overlay", nullptr, {0, 0, 1920, 1080})->AddComponent<PassThrough>();
    ui.Down(0, {1000, 500});
    // One move of 100, well past the threshold, begins the drag and delivers it in the same frame,
    // so one drag is counted and the content shifts from 0 to -100.
    ui.MoveTo(0, {900, 500});
    EXPECT_TRUE(scroll->IsDragging());
    ui.Up(0, {900, 500});
    EXPECT_EQ(pass->downs, 1);
    EXPECT_EQ(pass->drags, 1);
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition.x, -100);
}

TEST(UiEventSystem, APressAndClickPassedOnReachTheButtonBelow) {
    UiTestScene ui;
    int clicks = 0;
    Button* button = ui.AddButton("Build", nullptr, {100, 100, 200, 200}, &clicks);
    // Made after the button and covering the whole screen, so the overlay gets the press first.
    // The button can be pressed only if the event is handed on.
    auto* pass = ui.Panel("Overlay", nullptr, {0, 0, 1920, 1080})->AddComponent<PassThrough>();
    ui.Down(0, {150, 150});
    EXPECT_TRUE(button->IsPressed());
    ui.Up(0, {150, 150});
    EXPECT_EQ(pass->downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(UiEventSystem, AHigherSortOrderCanvasIsHitFirst) {
    UiTestScene ui;
    int low = 0, high = 0;
    GameObject* top = ui.engine.CreateObject("Top");
    auto* topCanvas = top->AddComponent<Canvas>();
    // Top is made before Later, so the sort order and the hierarchy disagree about which of the
    // two buttons is in front.
    topCanvas->sortOrder = 5;
    GameObject* later = ui.engine.CreateObject("Later");  // hierarchy order alone would put it on top
    later->AddComponent<Canvas>();
    ui.AddButton("High", top, {0, 0, 200, 200}, &high);
    ui.AddButton("Low", later, {0, 0, 200, 200}, &low);
    ui.Tap(0, {100, 100});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // A disabled canvas must drop out of hit testing, which lets the same tap fall to the button
    // it covered.
    topCanvas->SetEnabled(false);
    ui.Tap(0, {100, 100});
    EXPECT_EQ(low, 1);
}

TEST(UiEventSystem, CanvasesRankBySortOrderThenHierarchyAndFollowChanges) {
    UiTestScene ui;
    GameObject* a = ui.engine.CreateObject("A");
    Canvas* first = a->AddComponent<Canvas>();
    Canvas* inner = ui.engine.CreateObject("Inner", a)->AddComponent<Canvas>();  // drawn by its parent canvas
    Canvas* own = ui.engine.CreateObject("Own", a)->AddComponent<Canvas>();
    // A nested canvas is normally drawn by its parent. This flag makes it a drawing root with a
    // place of its own in the ranking.
    own->overrideSorting = true;
    GameObject* b = ui.engine.CreateObject("B");
    Canvas* last = b->AddComponent<Canvas>();
    // Runs a frame before reading, so each expectation describes the list after the change has
    // been picked up. The lambda returns a copy, which later frames can't alter.
    auto ranked = [&] {
        ui.Frame();
        return ui.events().Canvases();
    };
    // From back to front. The sort orders are equal here, so the hierarchy decides: the scene's
    // canvas, then A, its child Own, then B.
    EXPECT_EQ(ranked(), (std::vector<Canvas*>{ui.canvas, first, own, last}));
    // Rank 0 is also the rank of the rearmost root, so this value alone doesn't tell the two
    // apart.
    EXPECT_EQ(ui.events().CanvasRank(*inner), 0);  // not a drawing root
    last->sortOrder = -1;
    EXPECT_EQ(ranked(), (std::vector<Canvas*>{last, ui.canvas, first, own}));
    // Turning off A takes Own with it, since Own sits beneath A, even though it sorts by itself.
    a->SetActive(false);
    EXPECT_EQ(ranked(), (std::vector<Canvas*>{last, ui.canvas}));
    a->SetActive(true);
    last->sortOrder = 0;
    Canvas* newest = ui.engine.CreateObject("C")->AddComponent<Canvas>();
    EXPECT_EQ(ranked(), (std::vector<Canvas*>{ui.canvas, first, own, last, newest}));
    // Ranks are positions in the list counted from 0, so the fifth canvas has rank 4.
    EXPECT_EQ(ui.events().CanvasRank(*newest), 4);
    b->SetParent(a);  // now drawn by the canvas above it
    ui.engine.Destroy(&newest->gameObject());
    EXPECT_EQ(ranked(), (std::vector<Canvas*>{ui.canvas, first, own}));
    // B must leave A before A is destroyed, because destroying an object takes its children along,
    // as the missing Own shows. Being a root again, B's canvas returns to the list.
    b->SetParent(nullptr);
    ui.engine.Destroy(a);
    EXPECT_EQ(ranked(), (std::vector<Canvas*>{ui.canvas, last}));
    EXPECT_EQ(ui.events().CanvasRank(*last), 1);
}

TEST(UiEventSystem, AButtonInAScrollViewComesUpWhenTheViewTakesTheDrag) {
    UiTestScene ui;
    int clicks = 0;
    GameObject* view = ui.Panel("List", nullptr, {0, 0, 600, 600});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->horizontal = false;
    // Taller than the 600-high view, so there is something to scroll vertically.
    GameObject* content = ui.Place("Content", view, {0, 0, 600, 2000});
    scroll->SetContent(content->GetComponent<RectTransform>());
    Button* item = ui.AddButton("Item", content, {0, 0, 600, 200}, &clicks);
    ui.Down(0, {300, 100});
    EXPECT_TRUE(item->IsPressed());
    // 40 up is past the drag threshold yet still over the item, which spans 0..200 and moves along
    // with the content. The button comes up because the view took the drag, not because the
    // pointer slid off it, and the release over the item clicks nothing.
    ui.MoveTo(0, {300, 60});
    EXPECT_FALSE(item->IsPressed());
    EXPECT_TRUE(scroll->IsDragging());
    ui.Up(0, {300, 60});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
}

}  // namespace
}  // namespace platform
