#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
// root -> mid -> leaf, and a second root to move things under.
struct Chain {
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* mid = engine.CreateObject("mid", root);
    GameObject* leaf = engine.CreateObject("leaf", mid);
    GameObject* other = engine.CreateObject("other");
    Chain() {
        root->transform().SetLocalPosition({10, 2, 1});
        mid->transform().SetLocalPosition({1, 1, 2});
        mid->transform().SetLocalRotation(90);
        leaf->transform().SetLocalPosition({2, 0, 3});
        other->transform().SetLocalPosition({-5, -5, 4});
    }
    // The leaf's world rotation and scale worked out through the chain as it stands now.
    float LeafRotationByTheChain() const {
        float degrees = 0;
        for (const GameObject* o = leaf; o; o = o->parent()) degrees += o->transform().localRotation();
        return degrees;
    }
    Vec2 LeafScaleByTheChain() const {
        Vec2 scale{1, 1};
        for (const GameObject* o = leaf; o; o = o->parent())
            scale = {scale.x * o->transform().localScale().x, scale.y * o->transform().localScale().y};
        return scale;
    }
    // The leaf's world position worked out through the chain as it stands now.
    Vec3 LeafByTheChain() const {
        float z = 0;
        for (const GameObject* o = leaf; o; o = o->parent()) z += o->transform().localPosition().z;
        const Vec2 local = leaf->transform().localPosition().xy();
        const Vec2 xy = leaf->parent() ? leaf->parent()->transform().TransformPoint(local) : local;
        return {xy, z};
    }
};

struct Change {
    const char* what;
    std::function<void(Chain&)> apply;
};
}  // namespace

TEST(Transform, AKeptWorldPlacementFollowsEveryChangeAboveIt) {
    const Change changes[] = {
        {"the root moved", [](Chain& c) { c.root->transform().SetLocalPosition({3, 4, 5}); }},
        {"the root turned", [](Chain& c) { c.root->transform().SetLocalRotation(30); }},
        {"the root scaled", [](Chain& c) { c.root->transform().SetLocalScale({-2, 0.5f}); }},
        {"the middle placed in the world", [](Chain& c) { c.mid->transform().SetPosition(Vec3{0, 0, 0}); }},
        {"the leaf moved", [](Chain& c) { c.leaf->transform().SetLocalPosition({0, 1, 0}); }},
        {"the middle moved under another", [](Chain& c) { c.mid->SetParent(c.other, false); }},
        {"the leaf made a root", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
        // Set to what they hold: the kept placements stay right.
        {"the middle set as it is",
         [](Chain& c) {
             c.mid->transform().SetLocalPosition({1, 1, 2});
             c.mid->transform().SetLocalRotation(90);
             c.mid->transform().SetLocalScale({1, 1});
         }},
    };
    for (const Change& change : changes) {
        Chain chain;
        (void)chain.leaf->transform().Position();  // kept from here on
        (void)chain.mid->transform().Position();
        (void)chain.leaf->transform().Rotation();
        change.apply(chain);
        EXPECT_EQ(chain.leaf->transform().Position(), chain.LeafByTheChain()) << change.what;
        EXPECT_FLOAT_EQ(chain.leaf->transform().WorldZ(), chain.LeafByTheChain().z) << change.what;
        EXPECT_FLOAT_EQ(chain.leaf->transform().Rotation(), chain.LeafRotationByTheChain()) << change.what;
        EXPECT_EQ(chain.leaf->transform().LossyScale(), chain.LeafScaleByTheChain()) << change.what;
    }
}

// A value equal to the one held but for the sign of a zero is a change: sums downstream keep that sign.
TEST(Transform, AZeroOfTheOtherSignIsAChange) {
    Chain chain;
    chain.other->transform().SetLocalPosition({0, 0, 0});
    ASSERT_FALSE(std::signbit(chain.other->transform().Position().x));
    chain.other->transform().SetLocalPosition({-0.f, 0, 0});
    EXPECT_TRUE(std::signbit(chain.other->transform().Position().x));
}

TEST(Transform, MovingUnderAnotherParentKeepsTheWorldPositionWhenAsked) {
    Chain chain;
    const Vec3 before = chain.leaf->transform().Position();
    chain.leaf->SetParent(chain.other);
    EXPECT_NEAR(chain.leaf->transform().Position().x, before.x, 1e-5f);
    EXPECT_NEAR(chain.leaf->transform().Position().y, before.y, 1e-5f);
    EXPECT_FLOAT_EQ(chain.leaf->transform().Position().z, before.z);
    chain.other->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(chain.leaf->transform().Position(), chain.LeafByTheChain());
}

// The count of local changes moves with each placement or parent that changes,
// and not for a placement set to the bits it has or for a change above.
TEST(Transform, LocalChangesCountWhatMovesThePlacementRelativeToItsParent) {
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* other = engine.CreateObject("other");
    GameObject* child = engine.CreateObject("child", parent);
    Transform& t = child->transform();
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool counts;
    };
    const Step steps[] = {
        {"a new position", [&] { t.SetLocalPosition({1, 2, 3}); }, true},
        {"the same position", [&] { t.SetLocalPosition({1, 2, 3}); }, false},
        {"a new rotation", [&] { t.SetLocalRotation(30); }, true},
        {"the same rotation", [&] { t.SetLocalRotation(30); }, false},
        {"a new scale", [&] { t.SetLocalScale({2, 2}); }, true},
        {"the parent moved", [&] { parent->transform().SetLocalPosition({5, 0, 0}); }, false},
        {"another parent", [&] { child->SetParent(other, false); }, true},
        {"the same parent", [&] { child->SetParent(other, false); }, false},
    };
    for (const Step& step : steps) {
        const auto before = t.localChanges();
        step.apply();
        EXPECT_EQ(t.localChanges() != before, step.counts) << step.what;
    }
}
