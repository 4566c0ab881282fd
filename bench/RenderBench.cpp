// What a battle's worth of figures costs to tessellate and to draw offscreen.
#include <benchmark/benchmark.h>

#include "platform/render/SoftwareRenderer.h"
#include "platform/core/Tessellator.h"

namespace {

using namespace platform;

// Figures of the size units have on a 1280x720 field: four limbs, a torso, a head and a weapon.
DrawList Figures(int count) {
    DrawList list;
    const Color body = Color::Rgb(70, 110, 170), skin = Color::Rgb(230, 200, 170);
    for (int i = 0; i < count; ++i) {
        // Thirty figures to a row: for i = 31 the column is 1 and the row is 1, which puts the
        // figure at x = -7.45, y = -3.5.
        const float x = -8 + static_cast<float>(i % 30) * 0.55f;
        const float y = -4 + static_cast<float>(i / 30) * 0.5f;
        // All shapes of a figure share this key, with the height of its feet as depth, so rows
        // differ in depth while figures within a row tie.
        const DrawKey key{SortingLayers::IndexOf("Stage"), 0, y, DrawSpace::World};
        // One pass for each side of the body: a leg at x ± 0.15 and an arm sloping outward from x
        // ± 0.3 to x ± 0.45.
        for (float side : {-0.15f, 0.15f}) {
            list.Capsule(key, {x + side, y}, {x + side, y + 0.8f}, 0.12f, body.Darker(), body.Darker(0.5f));
            list.Capsule(key, {x + side * 2, y + 1.5f}, {x + side * 3, y + 0.9f}, 0.1f, body, body.Darker(0.5f));
        }
        list.Polygon(key, {{x - 0.3f, y + 0.8f}, {x + 0.3f, y + 0.8f}, {x + 0.2f, y + 1.6f}, {x - 0.2f, y + 1.6f}},
                     body, body.Darker(0.5f));
        list.Circle(key, {x, y + 1.9f}, 0.25f, skin, skin.Darker(0.5f));
        list.Polyline(key, {{x + 0.4f, y + 1.2f}, {x + 1.2f, y + 2}}, 0.06f, Color::Rgb(200, 200, 210));
    }
    // Sorted once while building, so the timed loop draws a finished list and pays nothing for
    // ordering it.
    list.Sort();
    return list;
}

void BM_SoftwareRendererFigures(benchmark::State& state) {
    const DrawList list = Figures(static_cast<int>(state.range(0)));
    auto renderer = SoftwareRenderer::Create(1280, 720);
    const Camera camera({0, 0}, 5, {1280, 720});
    for (auto _ : state) renderer->Render(list, camera, Color::Rgb(140, 180, 220));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.Size()));
}
// 50 figures fill one row and 20 places of a second; 150 fill five rows.
BENCHMARK(BM_SoftwareRendererFigures)->Arg(50)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_TessellateCircle(benchmark::State& state) {
    Tessellator tessellator;
    std::vector<Vec2> outline, triangles;
    for (auto _ : state) {
        // clear() keeps the capacity, so after the first pass the vector need not grow again and
        // allocation hardly enters the timing.
        triangles.clear();
        tessellator.CircleOutline({0, 0}, static_cast<float>(state.range(0)), outline);
        tessellator.Polygon(outline, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(BM_TessellateCircle)->Arg(10)->Arg(100);

}  // namespace
