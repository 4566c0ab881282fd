#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"

using namespace platform;

namespace {
// Writes each callback it receives into a shared journal.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { journal_->push_back(id_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string id_;
};

std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& line : journal)
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    return out;
}
}  // namespace

TEST(Lifecycle, WakeEnableThenStartBeforeFirstUpdate) {
    std::vector<std::string> journal;  // outlives the engine, which reports to it while tearing down
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Recorder>(&journal, "a");
    o->AddComponent<Recorder>(&journal, "b");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                                 "b.Update"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    std::vector<std::string> journal;  // outlives the engine, which reports to it while tearing down
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = engine.CreateObject("child", parent);
    auto* r = child->AddComponent<Recorder>(&journal, "c");
    r->SetEnabled(false);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake"}));  // awake even while disabled
    r->SetEnabled(true);
    EXPECT_EQ(journal.back(), "c.OnEnable");
}

TEST(Lifecycle, ActiveInHierarchyFollowsEveryAncestorAndCallbacksOnlyOnRealChange) {
    std::vector<std::string> journal;  // outlives the engine, which reports to it while tearing down
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b", a);
    b->AddComponent<Recorder>(&journal, "b");
    journal.clear();
    b->SetActive(false);
    a->SetActive(false);  // b already inactive: nothing more
    EXPECT_EQ(journal, (std::vector<std::string>{"b.OnDisable"}));
    b->SetActive(true);  // still under an inactive parent
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_EQ(journal.size(), 1u);
    a->SetActive(true);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(journal.back(), "b.OnEnable");
}

TEST(Lifecycle, DestroyingAnotherObjectDuringUpdateIsSafeAndTakesEffectAtFrameEnd) {
    std::vector<std::string> journal;  // outlives the engine, which reports to it while tearing down
    Engine engine;
    GameObject* killer = engine.CreateObject("killer");
    GameObject* victim = engine.CreateObject("victim");
    auto* k = killer->AddComponent<Recorder>(&journal, "k");
    victim->AddComponent<Recorder>(&journal, "v");
    Weak<GameObject> handle(victim);
    k->onUpdate = [&] { engine.Destroy(handle.Get()); };
    engine.RunFrame(0.02);
    EXPECT_FALSE(handle);
    auto updates = Only(journal, ".Update");
    EXPECT_EQ(updates, (std::vector<std::string>{"k.Update"}));  // marked objects are skipped at once
    EXPECT_EQ(Only(journal, ".OnDestroy"), (std::vector<std::string>{"v.OnDestroy"}));
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, ".Update"), (std::vector<std::string>{"k.Update"}));
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> journal;  // outlives the engine, which reports to it while tearing down
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&journal, "a");
    bool added = false;
    r->onUpdate = [&] {
        if (added) return;
        added = true;
        o->AddComponent<Recorder>(&journal, "late");
    };
    engine.RunFrame(0.01);
    EXPECT_EQ(Only(journal, "late.Update").size(), 0u);
    engine.RunFrame(0.01);
    EXPECT_EQ(Only(journal, "late.Start").size(), 1u);
    EXPECT_EQ(Only(journal, "late.Update").size(), 1u);
}

TEST(Lifecycle, WeakHandleReadsNoneAfterDestroy) {
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    Weak<GameObject> h(o);
    engine.Destroy(o);
    EXPECT_TRUE(h);  // removal waits for the end of the frame
    engine.RunFrame(0.01);
    EXPECT_FALSE(h);
}

namespace {
class Chime : public Component {
public:
    int rung = 0;
    Chime() { RegisterMethod("Ring", [this] { ++rung; }); }
};
}  // namespace

// A new life ends every Weak taken in the last one, in the whole tree, while
// AnyLife handles and the engine's own bookkeeping (a pending timed call) go on.
TEST(Lifecycle, ANewLifeEndsWeakHandlesButNotAnyLifeOnes) {
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* child = engine.CreateObject("child", root);
    auto* chime = child->AddComponent<Chime>();
    chime->Invoke("Ring", 0.05);
    const Weak<GameObject> weakRoot(root), weakChild(child);
    const Weak<Chime> weakChime(chime);
    const AnyLife<GameObject> anyRoot(root);
    const AnyLife<Chime> anyChime(chime);

    root->BeginNewLife();

    EXPECT_FALSE(weakRoot);
    EXPECT_FALSE(weakChild);
    EXPECT_FALSE(weakChime);
    EXPECT_EQ(anyRoot.Get(), root);
    EXPECT_EQ(anyChime.Get(), chime);
    EXPECT_EQ(root->Generation(), 1u);
    EXPECT_EQ(Weak<Chime>(anyChime).Get(), chime) << "a Weak made now belongs to the new life";
    for (int i = 0; i < 6; ++i) engine.RunFrame(0.02);
    EXPECT_EQ(chime->rung, 1);

    engine.Destroy(root);
    engine.RunFrame(0.02);
    EXPECT_FALSE(anyRoot);
    EXPECT_FALSE(anyChime);
}

namespace {
// Does nothing in any pass: the engine stops visiting it.
class Idle : public Component {};
}  // namespace

TEST(Lifecycle, PassesKeepTheOrderOfMakingWhileIdleAndDestroyedComponentsDropOut) {
    std::vector<std::string> journal;  // outlives the engine, which reports to it while tearing down
    Engine engine;
    GameObject* first = engine.CreateObject("first");
    first->AddComponent<Recorder>(&journal, "a");
    first->AddComponent<Idle>();
    engine.CreateObject("second")->AddComponent<Recorder>(&journal, "b");
    engine.RunFrame(0.02);
    engine.Destroy(first);
    engine.RunFrame(0.02);
    engine.CreateObject("third")->AddComponent<Recorder>(&journal, "c");
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(0.02);  // the lists close their gaps meanwhile
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, "Update"), (std::vector<std::string>{"b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update"}));
}

TEST(Lifecycle, AnObjectTurnedOnAgainIsCalledInItsOldPlaceAndOneTurnedOffAheadIsNot) {
    std::vector<std::string> journal;
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    auto* first = a->AddComponent<Recorder>(&journal, "a");
    GameObject* b = engine.CreateObject("b");
    b->AddComponent<Recorder>(&journal, "b");
    GameObject* c = engine.CreateObject("c");
    c->AddComponent<Recorder>(&journal, "c");
    engine.RunFrame(0.02);
    b->SetActive(false);
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, ".Update"), (std::vector<std::string>{"a.Update", "c.Update"}));
    first->onUpdate = [&] {
        b->SetActive(true);
        c->SetActive(false);
    };
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, ".Update"), (std::vector<std::string>{"a.Update", "b.Update"}));
    first->onUpdate = nullptr;
    c->SetActive(true);
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, ".Update"), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

// Past the first few: the passes keep their live marks 64 to a word, so a list
// of a few hundred, mostly idle, with gaps closed, crosses several words.
TEST(Lifecycle, ALongListCallsTheLiveOnesInOrderAcrossItsWords) {
    std::vector<std::string> journal;
    Engine engine;
    constexpr int kObjects = 200;
    std::vector<GameObject*> objects;
    std::vector<Recorder*> recorders;
    for (int i = 0; i < kObjects; ++i) {
        objects.push_back(engine.CreateObject("o" + std::to_string(i)));
        recorders.push_back(objects.back()->AddComponent<Recorder>(&journal, std::to_string(i)));
    }
    engine.RunFrame(0.02);
    for (int i = 0; i < kObjects; ++i)
        if (i != 0 && i != 63 && i != 64 && i != 127 && i != 130 && i != 199) objects[i]->SetActive(false);
    engine.Destroy(objects[64]);  // a gap the next frames close, moving the rest a place down
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(0.02);
    // During the walk the first switches on one further on and off one further on.
    recorders[0]->onUpdate = [&] {
        objects[128]->SetActive(true);
        objects[130]->SetActive(false);
    };
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, ".Update"),
              (std::vector<std::string>{"0.Update", "63.Update", "127.Update", "128.Update", "199.Update"}));
    recorders[0]->onUpdate = nullptr;
    GameObject* added = engine.CreateObject("added");
    added->AddComponent<Recorder>(&journal, "added");
    engine.RunFrame(0.02);
    journal.clear();
    engine.RunFrame(0.02);
    EXPECT_EQ(Only(journal, ".Update"), (std::vector<std::string>{"0.Update", "63.Update", "127.Update",
                                                                  "128.Update", "199.Update", "added.Update"}));
}
