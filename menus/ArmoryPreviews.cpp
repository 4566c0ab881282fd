/*
 * Dresses the armory's preview figures from hidden units and switches the figures on and off.
 * MakeUnits has to run before Dress, because it fills the weak unit handles that Dress reads; an
 * empty handle leaves its figure as it was. Show and ShowSash need no units: the first follows the
 * roster, the second goes straight to the statue. Scene objects are looked up by path on each
 * call, so a path that finds nothing skips that one preview.
 */
#include "menus/ArmoryPreviews.h"

#include "menus/MenuLinks.h"
#include "menus/PreviewUnit.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "units/Archer.h"
#include "units/MainStatue.h"
#include "units/Unit.h"

namespace quendar {

namespace {

using Preview = ArmoryRoster::Preview;

// Null covers both a path that finds nothing and an object without a skeleton animation, so Dress
// has a single pointer to test.
platform::SkeletonAnimation* FigureOf(platform::GameObject& from, const std::string& path) {
    platform::GameObject* object = MenuLinks::Find(from, path);
    return object ? object->GetComponentInChildren<platform::SkeletonAnimation>(true) : nullptr;
}

}  // namespace

void ArmoryPreviews::Figures::VisitSettings(platform::SettingsVisitor& s) {
    s("miner", miner);
    s("rizuvureva", rizuvureva);
    s("archer", archer);
    s("zivizuvu", zivizuvu);
    s("durozovo", durozovo);
    s("castleArcher", castleArcher);
    s("giant", giant);
    s("statue", statue);
}

void ArmoryPreviews::MakeUnits(platform::Engine& engine, platform::GameObject& holder) {
    const auto make = [&](const char* name, bool castleArcher = false) -> platform::Weak<Unit> {
        Unit* unit = PreviewUnit::Make(engine, holder, name, "armory");
        // Both archers come from the same "Archer" name and differ only by this flag, so it is set
        // as the unit is made. A null unit passes through, since dynamic_cast of null gives null.
        if (auto* archer = dynamic_cast<Archer*>(unit); archer && castleArcher) archer->isCastleArcher = true;
        return unit;
    };
    miner_ = make("Miner");
    archer_ = make("Archer");
    castleArcher_ = make("Archer", true);
    zivizuvu_ = make("Zivizuvu");
    durozovo_ = make("Durozovo");
    rizuvureva_ = make("Rizuvureva");
    giant_ = make("Giant");
}

void ArmoryPreviews::DressFigure(platform::SkeletonAnimation& figure, Unit& unit, bool isArcher) {
    platform::Skeleton* skeleton = figure.skeleton();
    if (!skeleton) return;
    // The template's skin goes on before the slots, so the slot calls have the last word on
    // whatever they change. Archers take an extra SetSlots pass ahead of the campaign data.
    PreviewUnit::WearTemplateSkin(*skeleton, unit);
    if (isArcher) unit.SetSlots(&figure);
    unit.SetSlotsFromCampaignData(&figure, true);
}

void ArmoryPreviews::Dress(platform::GameObject& from, const Figures& figures) {
    // The table holds references to the caller's paths and to the member handles, so it must not
    // outlive this call. The statue is left out because it has no hidden unit; it is handled after
    // the loop.
    const struct {
        const std::string& figure;
        const platform::Weak<Unit>& unit;
        bool isArcher;
    } order[] = {{figures.zivizuvu, zivizuvu_, false},     {figures.miner, miner_, false},
                 {figures.archer, archer_, true},          {figures.castleArcher, castleArcher_, true},
                 {figures.rizuvureva, rizuvureva_, false}, {figures.durozovo, durozovo_, false},
                 {figures.giant, giant_, false}};
    for (const auto& entry : order) {
        platform::SkeletonAnimation* figure = FigureOf(from, entry.figure);
        if (Unit* unit = entry.unit.Get(); figure && unit) DressFigure(*figure, *unit, entry.isArcher);
    }
    if (MainStatue* statue = StatueOf(from, figures)) {
        statue->SetEnabled(false);  // a picture: it earns no income and heals nothing
        statue->SetUpgrades(true);
        statue->SetScaleForUpgradeMenu();
    }
}

void ArmoryPreviews::Show(platform::GameObject& from, const Figures& figures, const ArmoryRoster& roster) {
    const std::pair<Preview, const std::string&> previews[] = {
        {Preview::MINER, figures.miner},       {Preview::ARCHER, figures.archer},
        {Preview::CASTLE_ARCHER, figures.castleArcher}, {Preview::ZIVIZUVU, figures.zivizuvu},
        {Preview::DUROZOVO, figures.durozovo}, {Preview::RIZUVUREVA, figures.rizuvureva},
        {Preview::GIANT, figures.giant},       {Preview::STATUE, figures.statue}};
    // No answer from the roster differs from false. At ForLevel(3) the archer is switched on and
    // Zivizuvu off, while the castle archer, Rizuvureva and statue have no entry and keep the
    // state they had.
    for (const auto& [preview, path] : previews)
        if (const std::optional<bool> shows = roster.Shows(preview)) MenuLinks::SetActive(from, path, *shows);
}

void ArmoryPreviews::ShowSash(platform::GameObject& from, const Figures& figures) {
    if (MainStatue* statue = StatueOf(from, figures)) statue->SetupSkinSash();
}

MainStatue* ArmoryPreviews::StatueOf(platform::GameObject& from, const Figures& figures) {
    platform::GameObject* object = MenuLinks::Find(from, figures.statue);
    return object ? object->GetComponentInChildren<MainStatue>(true) : nullptr;
}

}  // namespace quendar
