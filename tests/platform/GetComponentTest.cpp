/*
 * Checks that looking up a component by type, through its own class, a component base or a base
 * that is no component, gives back the very object AddComponent returned.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
class Shape : public Component {};
class Square : public Shape {};
class Circle : public Shape {};
// A second base before the component's, so that reaching it shifts the pointer.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Labelled : public Tagged, public Component {};
}  // namespace

TEST(GetComponent, FindsTheFirstComponentOfTheClassOrDerivedFromItInTheOrderOfMaking) {
    Engine engine;
    GameObject* object = engine.CreateObject("shapes");
    Circle* circle = object->AddComponent<Circle>();
    Square* square = object->AddComponent<Square>();
    Labelled* labelled = object->AddComponent<Labelled>();
    for (int ask = 0; ask < 2; ++ask) {  // the second time from what the engine has learnt
        // The circle was added before the square, so it is the answer for their shared base, and
        // the list form returns both in that same order.
        EXPECT_EQ(object->GetComponent<Shape>(), circle);
        EXPECT_EQ(object->GetComponent<Square>(), square);
        EXPECT_EQ(object->GetComponent<Circle>(), circle);
        EXPECT_EQ(object->GetComponent<Labelled>(), labelled);
        EXPECT_EQ(object->GetComponent<Tagged>(), static_cast<Tagged*>(labelled));
        // Reading 7 shows that the pointer reaches the real Tagged part.
        EXPECT_EQ(object->GetComponent<Tagged>()->tag, 7);
        EXPECT_EQ(object->GetComponents<Shape>(), (std::vector<Shape*>{circle, square}));
    }
    EXPECT_EQ(engine.CreateObject("plain")->GetComponent<Shape>(), nullptr);
}
