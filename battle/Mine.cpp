/*
 * Tracks the gold left in a mine and which miners hold its places. Holders are weak handles in
 * order of reservation, and stale ones are dropped when space is asked for or a place is given up,
 * not when a miner dies. Awake records the starting gold and picture scale that ScaleGold later
 * works from. Start creates the holder list, so reservations fail before it has run.
 */
#include "battle/Mine.h"

#include <algorithm>

#include "battle/BattlefieldPresenter.h"
#include "battle/Combatant.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"

namespace quendar {

using platform::GameObject;
using platform::Vec3;

void Mine::VisitSettings(platform::SettingsVisitor& s) {
    s("gold", gold);
    s("rocksSprite", rocksSpritePath);
    s("goldSprite", goldSpritePath);
    s("goldToScale", goldToScalePath);
}

void Mine::Awake() {
    auto find = [this](const std::string& path) { return platform::ObjectPath::Find(gameObject(), path); };
    if (GameObject* rocks = find(rocksSpritePath)) rocksSprite = rocks->GetComponent<ShapeRenderer>();
    if (GameObject* goldPicture = find(goldSpritePath))
        goldSprite = goldPicture->GetComponentInChildren<ShapeRenderer>(true);
    goldToScale = find(goldToScalePath);
    _startingGold = gold;
    // Only x is recorded; ScaleGold applies the result to both axes, so the picture is taken to be
    // scaled evenly.
    _startingScale = goldToScale ? goldToScale->transform().localScale().x : 1;
}

void Mine::Start() {
    for (ShapeRenderer* sprite : {rocksSprite.Get(), goldSprite.Get()})
        if (sprite) sprite->sortingLayer = "Stage";
    const float y = transform().Position().y;
    RenderLayer::SetRenderLayer(gameObject(), y);
    miners.emplace();
    transform().SetLocalScale(transform().localScale() * BattlefieldPresenter::BattlefieldScale(y));
    ScaleGold();
}

float Mine::GoalScale() const {
    return _startingGold > 0 ? static_cast<float>(gold) / static_cast<float>(_startingGold) : 0.f;
}

int Mine::ExtractGold(int amount) {
    // The inner max keeps the upper bound from falling below 0, which clamp requires. With 30 gold
    // left, asking for 50 takes 30 and asking for -5 takes 0.
    const int taken = std::clamp(amount, 0, std::max(gold, 0));
    gold -= taken;
    ScaleGold();
    if (gold <= 0) gameObject().SetActive(false);
    return taken;
}

bool Mine::HasSpaceForMiner(const Combatant& miner) {
    if (!miners) return false;
    // Stale holders must go before the count, or a dead miner would keep a place occupied.
    UpdateMiners();
    return static_cast<int>(miners->size()) < MAX_MINERS_PER_MINE || MinerAlreadyHasSpot(miner);
}

bool Mine::MinerAlreadyHasSpot(const Combatant& miner) const {
    if (!miners) return false;
    return std::any_of(miners->begin(), miners->end(), [&](const auto& held) { return held.Get() == &miner; });
}

bool Mine::ReserveSpotForMiner(Combatant& miner) {
    // HasSpaceForMiner is also true for a miner that already holds a place, so the second test is
    // what keeps duplicates out of the list.
    if (!HasSpaceForMiner(miner) || MinerAlreadyHasSpot(miner)) return false;
    miners->push_back(&miner);
    return true;
}

void Mine::RelinquishSpotForMiner(const Combatant& miner) {
    if (!miners) return;
    UpdateMiners();
    std::erase_if(*miners, [&](const auto& held) { return held.Get() == &miner; });
}

Vec3 Mine::GetMiningSpotForMiner(const Combatant& miner) const {
    int index = -1;
    if (miners)
        for (int i = 0; i < static_cast<int>(miners->size()); ++i)
            if (const Combatant* held = (*miners)[i].Get(); held && held->id == miner.id) index = i;
    // A miner without a place keeps index -1 and gets the far side too. With the centre at x 20
    // and team direction 1, the first holder stands at 19 and the others at 21; direction -1 swaps
    // them.
    const float side = index == 0 ? -1.f : 1.f;
    const Vec3 centre = transform().Position();
    return {centre.x + side * MINING_OFFSET * miner.TeamDirection(), centre.y, centre.z};
}

bool Mine::IsStillWorkingHere(const Combatant* miner) const {
    if (!miner || miner->IsDead()) return false;
    const UnitAi* ai = miner->GetAi();
    return ai && ai->CurrentMine() == this;
}

void Mine::UpdateMiners() {
    if (!miners) return;
    // Removing in one pass keeps the holders' order.
    std::erase_if(*miners, [this](const auto& held) { return !IsStillWorkingHere(held.Get()); });
}

void Mine::ScaleGold() {
    GameObject* picture = goldToScale.Get();
    if (!picture) return;
    // With 1000 of 2500 gold left and a starting scale of 1.5, this gives 0.4 * 1.5 = 0.6.
    const float s = GoalScale() * _startingScale;
    picture->transform().SetLocalScale({s, s});
}

}  // namespace quendar
