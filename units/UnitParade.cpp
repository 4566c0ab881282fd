#include "units/UnitParade.h"

#include <algorithm>
#include <vector>

#include "platform/core/CameraComponent.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/animation/SkeletonAnimation.h"
#include "units/Archer.h"
#include "units/Unit.h"

namespace quendar {

using platform::Vec2;

namespace {
constexpr float kFigureGap = 1.5f;  // between the three figures of a cell, at scale 1
constexpr float kCellGap = 0.9f;
constexpr float kFigureHeight = 1.45f;
constexpr float kLabelGap = 0.35f;

// A template's size: the scale of its skeleton object.
float TemplateScale(platform::Engine& engine, const std::string& prefab) {
    const platform::json* node = engine.templates().Get(prefab);
    if (!node || !node->contains("children")) return 1;
    for (const auto& child : (*node)["children"])
        if (child.value("name", "") == "Skeleton" && child.contains("scale")) return child["scale"][0].get<float>();
    return 1;
}

Unit* MakeFigure(platform::Engine& engine, const std::string& prefab, Vec2 at, UnitParade::Move move,
                 platform::GameObject* parent) {
    platform::GameObject* object = engine.Instantiate(prefab, platform::Vec3{at, 0}, parent);
    Unit* unit = object ? object->GetComponent<Unit>() : nullptr;
    if (!unit) return nullptr;
    unit->Init(nullptr);
    if (!unit->Skeleton() || !unit->Skeleton()->skeleton()) return nullptr;
    // Off the battlefield band: every figure at its template's own size.
    unit->Skeleton()->transform().SetLocalScale(unit->originalScale);
    if (move == UnitParade::Move::Run) {
        if (!unit->enemySkin.empty()) unit->Skeleton()->skeleton()->SetSkin(unit->enemySkin);
        unit->directionFacing = -1;
        unit->Skeleton()->flipX = true;
    }
    return unit;
}

float CellWidth(const UnitParade::Cell& cell) { return 2 * kFigureGap * cell.scale + 1.4f * cell.scale; }

// Places the cells left to right in rows no wider than rowWidth (a cell wider
// than that has a row of its own), each row as tall as its tallest cell, from
// the top down; returns the world rectangle they fill.
platform::Rect LayOut(std::vector<UnitParade::Cell>& cells, float rowWidth) {
    float x = 0, rowTop = 0, rowHeight = 0, width = 0;
    std::size_t rowStart = 0;
    auto closeRow = [&](std::size_t end) {
        for (std::size_t i = rowStart; i < end; ++i) cells[i].origin.y = rowTop - rowHeight;
        rowTop -= rowHeight + kLabelGap + kCellGap;
        rowStart = end;
        x = 0;
        rowHeight = 0;
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float cellWidth = CellWidth(cells[i]);
        if (x > 0 && x + cellWidth > rowWidth) closeRow(i);
        cells[i].origin.x = x + 0.4f * cells[i].scale;
        x += cellWidth + kCellGap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, kFigureHeight * cells[i].scale);
    }
    closeRow(cells.size());
    return {-0.5f, rowTop, width, 1.2f - rowTop};  // room above for raised weapons
}

// The height of world a 16:9 picture needs to show the rectangle.
float ViewHeight(const platform::Rect& r) { return std::max(r.h, r.w * 9 / 16); }

}  // namespace

UnitParade* UnitParade::Build(platform::Engine& engine, const std::string& prefix) {
    std::vector<std::string> found = engine.templates().List("Units");
    std::erase_if(found, [&prefix](const std::string& path) { return !path.starts_with("Units/" + prefix); });
    if (found.empty()) {
        platform::Log::Error("UnitParade: there are no unit templates named Units/" + prefix + "...");
        return nullptr;
    }
    auto* parade = engine.CreateObject("UnitParade")->AddComponent<UnitParade>();
    for (const std::string& prefab : found) parade->cells.push_back({prefab, {}, TemplateScale(engine, prefab), {}});
    // The row width that shows the figures largest on a 16:9 picture.
    float best = kRowWidth;
    for (float rowWidth = 1; rowWidth < kRowWidth; rowWidth += 1)
        if (ViewHeight(LayOut(parade->cells, rowWidth)) < ViewHeight(LayOut(parade->cells, best))) best = rowWidth;
    parade->bounds = LayOut(parade->cells, best);
    for (Cell& cell : parade->cells) {
        for (int m = 0; m < kMoveCount; ++m) {
            const Vec2 at = cell.origin + Vec2{m * kFigureGap * cell.scale, 0};
            if (Unit* unit = MakeFigure(engine, cell.prefab, at, static_cast<Move>(m), &parade->gameObject()))
                cell.figures.emplace_back(unit);
        }
    }
    auto* camera = engine.CreateObject("ParadeCamera")->AddComponent<platform::CameraComponent>();
    const Vec2 centre = parade->bounds.Center();
    camera->gameObject().transform().SetLocalPosition({centre.x, centre.y, 0});
    camera->camera.SetOrthographicSize(ViewHeight(parade->bounds) / 2 + 0.3f);
    return parade;
}

void UnitParade::Update() {
    for (Cell& cell : cells)
        for (std::size_t m = 0; m < cell.figures.size(); ++m) {
            Unit* unit = cell.figures[m].Get();
            if (!unit) continue;
            switch (static_cast<Move>(m)) {
                case Move::Stand:
                    unit->PlayAnimation(unit->StandAnimations().front(), true, 1, Unit::kBodyTrack);
                    break;
                case Move::Run:
                    unit->PlayAnimation(unit->runAnimations.front(), true, unit->GetRunModifier(), Unit::kBodyTrack);
                    break;
                case Move::Attack:
                    // An archer's attack is its bow held drawn (track 1); the others swing on the body.
                    if (auto* archer = dynamic_cast<Archer*>(unit)) {
                        archer->DrawBow(1);
                        break;
                    }
                    if (unit->IsAttacking(false)) break;
                    unit->Attack();
                    // A caster's attack waits for a target or a ready cast: the parade shows its blow all the same.
                    if (!unit->IsAttacking(false) && !unit->attackAnimations.empty())
                        unit->PlayAnimation(unit->attackAnimations.front(), false, 1, Unit::kBodyTrack);
                    break;
            }
        }
}

void UnitParade::Render(platform::DrawList& list) {
    platform::DrawKey key;
    key.sortingLayer = platform::SortingLayers::IndexOf("Foreground");
    for (const Cell& cell : cells) {
        const std::string name = cell.prefab.substr(cell.prefab.find('/') + 1);
        list.Text(key, cell.origin + Vec2{kFigureGap * cell.scale, -kLabelGap * 0.6f}, name, 0.24f,
                  platform::Color::Rgb(250, 250, 240), platform::TextAlign::Center);
    }
}

}  // namespace quendar
