/*
 * Checks how a pool hands out and reuses game objects, how a set of pools is built from an asset
 * cache's lists, and what both answer when something is missing. The first tests drive one pool
 * directly, without a cache. The later ones depend on order: the cache must be active with its
 * lists read before a Pools component is added, because the pools are made from those lists.
 * Lookups then go through static calls that find the instance belonging to the engine.
 */
#include <gtest/gtest.h>

#include "battle/AssetCache.h"
#include "battle/ObjectPool.h"
#include "battle/Pools.h"
#include "menus/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {
namespace {

using platform::json;

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override { GameSetup::RegisterComponents(); }
    // An asset cache with the given lists, made before any Pools wakes.
    void MakeAssetCache(const json& settings) {
        platform::GameObject* object = engine.CreateObject("AssetCache");
        // Kept inactive until its settings are read, so the cache does not become active with
        // empty lists.
        object->SetActive(false);
        auto* cache = object->AddComponent<AssetCache>();
        auto reader = platform::SettingsVisitor::Reader(settings, "test");
        cache->VisitSettings(reader);
        object->SetActive(true);
    }
    platform::Engine engine;
};

TEST_F(PoolsTest, APoolReusesTheFirstFreeInstanceAndGrowsWhenAllAreInUse) {
    ObjectPool pool(engine, "Tests/PoolProbe", 0);
    EXPECT_EQ(pool.Size(), 0u);
    platform::GameObject* first = pool.Get();
    platform::GameObject* second = pool.Get();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.Size(), 2u);
    EXPECT_TRUE(first->activeSelf());

    // Freed in the opposite order to their making: getting the first one back shows that the
    // search follows the pool's order, not the order of release.
    second->SetActive(false);
    first->SetActive(false);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Size(), 2u);

    // Hidden only by its parent (a canvas its user switched off): still in use,
    // so the pool grows rather than take it away from its user.
    platform::GameObject* holder = engine.CreateObject("Holder");
    first->SetParent(holder);
    second->SetActive(false);
    holder->SetActive(false);
    // Only the second has its own active flag off, so it is the one free instance; the next call
    // finds none and makes a third.
    EXPECT_EQ(pool.Get(), second);
    platform::GameObject* third = pool.Get();
    EXPECT_NE(third, first);
    EXPECT_EQ(pool.Size(), 3u);
    holder->SetActive(true);
    EXPECT_TRUE(first->activeInHierarchy());
}

TEST_F(PoolsTest, AnInstanceHandedOutAgainBeginsANewLife) {
    ObjectPool pool(engine, "Tests/PoolProbe", 0);
    platform::GameObject* instance = pool.Get();
    ASSERT_NE(instance, nullptr);
    const platform::Weak<platform::GameObject> firstLife(instance);
    instance->SetActive(false);
    EXPECT_TRUE(firstLife) << "a free instance is still in its last life";
    EXPECT_EQ(pool.Get(), instance);
    // A weak handle taken in one life goes empty at the next hand-out, not at the switch-off, so
    // an earlier user cannot mistake the reused object for its own.
    EXPECT_FALSE(firstLife);
    const platform::Weak<platform::GameObject> secondLife(instance);
    instance->SetActive(false);
    EXPECT_EQ(pool.Get(), instance) << "the pool's own list holds it in every life";
    EXPECT_FALSE(secondLife);
    EXPECT_EQ(pool.Size(), 1u);
}

TEST_F(PoolsTest, AnInitialSizeMakesInactiveInstances) {
    ObjectPool pool(engine, "Tests/PoolProbe", 2);
    EXPECT_EQ(pool.Size(), 2u);
    // The search finds no component, so both new instances are inactive; the Get below takes one
    // of them and the size stays 2.
    EXPECT_EQ(engine.FindObjectsOfType<platform::Component>().size(), 0u);
    pool.Get();
    EXPECT_EQ(pool.Size(), 2u);
}

TEST_F(PoolsTest, EffectsComeFromTheirPoolByName) {
    // The key is the last part of the prefab's path: Tests/PoolProbe is asked for as PoolProbe.
    MakeAssetCache({{"effectPrefabs", {"Tests/PoolProbe"}}});
    engine.CreateObject("Pools")->AddComponent<Pools>();
    platform::GameObject* a = Pools::GetEffect(engine, "PoolProbe");
    platform::GameObject* b = Pools::GetEffect(engine, "PoolProbe");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->SetActive(false);
    EXPECT_EQ(Pools::GetEffect(engine, "PoolProbe"), a);
    EXPECT_EQ(Pools::Instance(engine)->EffectPools().at("PoolProbe").Size(), 2u);
}

TEST_F(PoolsTest, AMissingKeyIsALoggedErrorThatGivesNone) {
    MakeAssetCache({{"effectPrefabs", {"Tests/PoolProbe"}}});
    engine.CreateObject("Pools")->AddComponent<Pools>();
    platform::LogCapture log;
    EXPECT_EQ(Pools::GetEffect(engine, "Nothing"), nullptr);
    EXPECT_EQ(Pools::GetUnit(engine, UnitType::GIANT), nullptr);
    EXPECT_TRUE(log.Contains("Nothing"));
    EXPECT_TRUE(log.Contains("GIANT"));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

TEST_F(PoolsTest, ADuplicateKeyMakesNoPoolsAtAll) {
    // The repeated path comes last, after two good ones, yet the whole map stays empty: even
    // TestLevel, listed once, gets no pool.
    MakeAssetCache({{"effectPrefabs", {"Tests/PoolProbe", "Levels/Tests/TestLevel", "Tests/PoolProbe"}}});
    platform::LogCapture log;
    engine.CreateObject("Pools")->AddComponent<Pools>();
    EXPECT_TRUE(log.Contains("PoolProbe"));
    EXPECT_TRUE(Pools::Instance(engine)->IsSetup());
    EXPECT_TRUE(Pools::Instance(engine)->EffectPools().empty());
    EXPECT_EQ(Pools::GetEffect(engine, "TestLevel"), nullptr);
}

TEST_F(PoolsTest, WithoutPoolsNothingIsHandedOut) {
    EXPECT_EQ(Pools::GetEffect(engine, "PoolProbe"), nullptr);
    EXPECT_EQ(Pools::GetUnit(engine, UnitType::MINER), nullptr);
}

TEST_F(PoolsTest, ASecondAssetCacheDestroysItself) {
    MakeAssetCache({{"effectPrefabs", {"Tests/PoolProbe"}}});
    AssetCache* first = AssetCache::Instance(engine);
    // The second cache has no lists, so a list that still holds one entry shows that the first
    // cache kept its place.
    MakeAssetCache(json::object());
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(AssetCache::Instance(engine), first);
    EXPECT_EQ(engine.FindObjectsOfType<AssetCache>().size(), 1u);
    EXPECT_EQ(AssetCache::EffectsPrefabsList(engine).size(), 1u);
}

TEST_F(PoolsTest, SpellsAreFoundByTheirItem) {
    // Two entries share HEAL and the first wins; an item or unit without an entry gives an empty
    // path.
    MakeAssetCache({{"spells", {{{"item", "HEAL"}, {"prefab", "Spells/Heal"}}, {{"item", "HEAL"}, {"prefab", "Spells/Other"}}}}});
    EXPECT_EQ(AssetCache::GetSpellPrefab(engine, Item::HEAL), "Spells/Heal");
    EXPECT_EQ(AssetCache::GetSpellPrefab(engine, Item::STATUE_TURRET), "");
    EXPECT_EQ(AssetCache::GetUnitPrefab(engine, UnitType::MINER), "");
}

}  // namespace
}  // namespace quendar
