// 200 animated figures a frame: the skeleton runtime alone (advance, pose,
// world transforms, draw into a list), and the same through the engine's
// SkeletonAnimation components with the null renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/core/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"

namespace {

using platform::json;

constexpr int kFigures = 200;
constexpr float kFrame = 1.f / 60;

// A figure of a unit's size: 13 bones, a capsule or polygon on each, a run with
// five keys on every limb and footstep events, and a shorter swing.
std::shared_ptr<const platform::SkeletonData> FigureData() {
    // One bone, tied to its parent by name. In the table below a parent stands before its
    // children, and x, y and rotation place the bone relative to that parent.
    struct Limb {
        const char* name;
        const char* parent;
        float x, y, rotation;
    };
    const std::vector<Limb> limbs = {
        {"hip", "root", 0, 0.9f, 0},        {"torso", "hip", 0, 0.1f, 90},       {"head", "torso", 0.6f, 0, 0},
        {"upperarmL", "torso", 0.5f, 0.1f, 180}, {"forearmL", "upperarmL", 0.3f, 0, 20}, {"handL", "forearmL", 0.3f, 0, 0},
        {"upperarmR", "torso", 0.5f, -0.1f, 180}, {"forearmR", "upperarmR", 0.3f, 0, 20}, {"weapon", "forearmR", 0.3f, 0, 0},
        {"thighL", "hip", 0, 0.05f, -90},   {"shinL", "thighL", 0.45f, 0, 0},   {"thighR", "hip", 0, -0.05f, -90},
        {"shinR", "thighR", 0.45f, 0, 0}};
    // The root is added by hand because the table names it only as a parent; it gets no slot,
    // shape or keys.
    json bones = json::array({{{"name", "root"}}});
    json slots = json::array();
    json skin = json::object();
    json run = json::object();
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        const Limb& limb = limbs[i];
        bones.push_back({{"name", limb.name}, {"parent", limb.parent}, {"x", limb.x}, {"y", limb.y},
                         {"rotation", limb.rotation}});
        // Slot and bone both carry the limb's name, so the same name also serves as the key into
        // the skin and into the run's bone tracks.
        slots.push_back({{"name", limb.name}, {"bone", limb.name}, {"attachment", "shape"}});
        const bool isBody = std::string(limb.name) == "torso";
        skin[limb.name]["shape"] =
            isBody ? json{{"type", "polygon"}, {"points", {{0, -0.2}, {0.6, -0.25}, {0.6, 0.25}, {0, 0.2}}},
                          {"fill", "#4682b4"}, {"outline", "#2a4e6c"}}
                   : json{{"type", "capsule"}, {"a", {0, 0}}, {"b", {0.3, 0}}, {"radius", 0.07},
                          {"fill", "#c0c0c0"}, {"outline", "#808080"}};
        json keys = json::array();
        // Keys fall at 0, 0.2, 0.4, 0.6 and 0.8 s with alternating sign. The first and last are
        // equal, so the 0.8 s loop closes without a jump. The swing varies with i % 3: about 8.3
        // degrees for the hip (i = 0), 16.7 for the torso, 25 for the head.
        for (int k = 0; k <= 4; ++k)
            keys.push_back({{"time", 0.2 * k}, {"angle", (k % 2 ? 25.0 : -25.0) * (i % 3 + 1) / 3}});
        run[limb.name]["rotate"] = keys;
    }
    // Joins the hip's rotate keys from the loop above: a bob up to 0.05 at 0.4 s, the moment of
    // the second footstep, and back to 0 at the loop's end.
    run["hip"]["translate"] = json::array({{{"time", 0}, {"y", 0}}, {{"time", 0.4}, {"y", 0.05}}, {{"time", 0.8}, {"y", 0}}});
    // Swing keys only the right upper arm, so layered over Run it leaves the other limbs running.
    // Its 0.5 s against Run's 0.8 s makes the two drift through different combinations instead of
    // repeating together each loop.
    const json rig = {
        {"bones", bones},
        {"slots", slots},
        {"skins", {{"default", skin}}},
        {"events", {{"Sound", {{"string", "Step"}}}, {"Hit", json::object()}}},
        {"animations",
         {{"Run", {{"duration", 0.8}, {"bones", run},
                   {"events", {{{"time", 0}, {"name", "Sound"}}, {{"time", 0.4}, {"name", "Sound"}}}}}},
          {"Swing", {{"duration", 0.5}, {"bones", {{"upperarmR", {{"rotate", {{{"time", 0}, {"angle", 0}},
                                                                            {{"time", 0.25}, {"angle", 120}}}}}}}},
                     {"events", {{{"time", 0.25}, {"name", "Hit"}}}}}}}},
        {"defaultMix", 0.1}};
    return platform::SkeletonData::Parse(rig, "BenchFigure");
}

// Each figure has its own skeleton and animation state, while all share one parsed data object, so
// parsing stays outside the timed loop.
void BM_SkeletonRuntime(benchmark::State& bench) {
    auto data = FigureData();
    std::vector<std::unique_ptr<platform::Skeleton>> skeletons;
    std::vector<std::unique_ptr<platform::AnimationState>> states;
    int events = 0;
    for (int i = 0; i < kFigures; ++i) {
        skeletons.push_back(std::make_unique<platform::Skeleton>(data));
        skeletons.back()->SetPosition({i * 0.3f, (i % 7) * 0.2f});
        skeletons.back()->SetFlipX(i % 2 == 1);
        states.push_back(std::make_unique<platform::AnimationState>(data));
        platform::AnimationListener counter;
        counter.onEvent = [&events](platform::TrackEntry&, const platform::EventData&) { ++events; };
        states.back()->AddListener(std::move(counter));
        // The start times are staggered by 0.01 s so that the figures hold different poses and
        // their events spread over the frames. The last one starts at 1.99 s, which is 0.39 s into
        // its third loop.
        states.back()->SetAnimation(0, "Run", true)->trackTime = i * 0.01f;
        // Every fourth figure, 50 in all, also plays the swing on a second track, so mixing two
        // tracks is part of the cost.
        if (i % 4 == 0) states.back()->SetAnimation(1, "Swing", true);
    }
    platform::DrawList list;
    platform::NullRenderer renderer;
    platform::Camera camera;
    for (auto _ : bench) {
        // Without this the list would grow by another 200 figures each iteration.
        list.Clear();
        for (int i = 0; i < kFigures; ++i) {
            // The order matters: Update advances the time, Apply poses the bones for that time,
            // UpdateWorldTransform carries the pose down the bone chain, and Draw needs the
            // result. Swapping steps would draw a stale pose.
            states[i]->Update(kFrame);
            states[i]->Apply(*skeletons[i]);
            skeletons[i]->UpdateWorldTransform();
            skeletons[i]->Draw(list, platform::DrawKey{2, 0, skeletons[i]->position().y});
        }
        list.Sort();
        renderer.Render(list, camera, platform::Color::Black());
        benchmark::DoNotOptimize(list.Size());
    }
    // Averaged over the iterations, this reads as events per frame. By the rig's timings that is
    // about 10: 200 runs with 2 events per 0.8 s and 50 swings with 1 per 0.5 s make 600 a second,
    // over 60 frames.
    bench.counters["events"] = benchmark::Counter(events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SkeletonRuntime)->Unit(benchmark::kMicrosecond);

// Here the engine's frame drives the figures through their components. They stand where the
// runtime benchmark puts them, but play only Run, with no staggered start and no listener, so the
// two results differ by more than the engine's overhead.
void BM_SkeletonAnimationFrames(benchmark::State& bench) {
    auto data = FigureData();
    platform::Engine engine;
    platform::NullRenderer renderer;
    engine.SetRenderer(&renderer);
    for (int i = 0; i < kFigures; ++i) {
        platform::GameObject* figure = engine.CreateObject("figure");
        figure->transform().SetLocalPosition({i * 0.3f, (i % 7) * 0.2f, 0});
        // Odd figures are mirrored by a negative x scale, where the runtime benchmark uses
        // SetFlipX.
        figure->transform().SetLocalScale({i % 2 ? -1.f : 1.f, 1});
        auto* animation = figure->AddComponent<platform::SkeletonAnimation>();
        animation->sortingLayer = "Stage";
        animation->animation = "Run";
        animation->SetSkeletonData(data);
    }
    for (auto _ : bench) engine.RunFrame(kFrame);
}
BENCHMARK(BM_SkeletonAnimationFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
