/*
 * Carries gold from a mine to the team's wall and shows the bag's state on the way. MineGold
 * starts swings, the animation event calls Mine to fill goldInBag, and UpdateStep pays the gold
 * out through DropOffGold once the miner is near its wall. Bag capacity and swing speed start from
 * bagSize and miningRate, which Init resets and upgrades, and a gold rush raises them only while
 * it lasts, without changing the fields. Selecting the miner speeds up its swings, lowers its
 * running drag and shows the bag bar.
 */
#include "units/Miner.h"

#include <algorithm>
#include <cmath>

#include "battle/BattlefieldPresenter.h"
#include "battle/EffectsSpawner.h"
#include "battle/GameController.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/SpellBoost.h"
#include "battle/Team.h"
#include "battle/WorldText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Numeric.h"
#include "platform/core/ObjectPath.h"
#include "platform/physics/Rigidbody.h"
#include "platform/animation/SkeletonAnimation.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "units/BodyAnimationWindow.h"
#include "services/SoundManager.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using Mixer = SoundManager::MIXER_GROUP;

namespace {
constexpr float kMiningReach = 1.5f;
constexpr float kDropOffReach = 1;
constexpr float kChainSwingFrom = 0.85f;  // share of a swing after which the next one is queued
constexpr float kSwingEnd = 0.9f;
constexpr float kTournamentBagBonus = 0.1f;
constexpr float kSelectedRunningDrag = 0.75f;
constexpr float kSlowedDrag = 1.6f;
constexpr float kSparkReach = 0.8f, kSparkScale = 2.1f;
constexpr float kDropOffRise = 0.5f;
constexpr float kGoldBarGap = 0.18f;
constexpr float kGoldBarDepthOffset = -0.01f;
// The pickaxe shows the pickaxe upgrade and the bag the bag upgrade.
constexpr Unit::UpgradeSlot kUpgradeSlots[] = {{Unit::SLOT_WEAPON, "miner_pickaxe"}, {Unit::SLOT_BAG, "miner_bag"}};

void SetActive(const platform::AnyLife<GameObject>& object, bool on) {
    // Skips an object that already has the wanted state, as these calls come on each step.
    if (GameObject* o = object.Get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void Miner::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("amountMinedPerHit", amountMinedPerHit);
    s("bagSize", bagSize);
    s("userControlledMiningMultiplier", userControlledMiningMultiplier);
    s("minerBagUpgradePercentagePerLevel", minerBagUpgradePercentagePerLevel);
    s("minerMiningRateUpgradePercentagePerLevel", minerMiningRateUpgradePercentagePerLevel);
    s("miningRate", miningRate);
    s("mineAnimations", mineAnimations.Edit());
    s("hustleParticleEffect", hustleParticleEffectPath);
    s("goldCollectedBar", goldCollectedBarPath);
    s("goldBar", goldBarPath);
}

void Miner::Awake() {
    Unit::Awake();
    auto find = [this](const std::string& path) -> GameObject* {
        // An empty path counts as "not fitted" and gives null, which the code using these objects
        // checks for.
        return path.empty() ? nullptr : platform::ObjectPath::Find(gameObject(), path);
    };
    hustleParticleEffect = find(hustleParticleEffectPath);
    goldCollectedBar = find(goldCollectedBarPath);
    goldBar = find(goldBarPath);
}

bool Miner::IsBeingReaped() const { return isBeingReaped; }

void Miner::IsBeingReaped(bool value) {
    // The animation starts only on the change from off to on, so repeated calls with true don't
    // restart it.
    if (value && !isBeingReaped && !standAnimations.empty()) PlayAnimation(standAnimations.front(), true, 1, kBodyTrack);
    isBeingReaped = value;
}

// ---- Mining ----

void Miner::MineGold(quendar::Mine* mine) {
    if (!mine) return;
    // Stored before the checks below, so NearestMine has a starting point even when no swing
    // begins now.
    targetMine = mine;
    if (IsBeingReaped()) return;
    // A miner under player control keeps the facing the player gave it.
    if (!IsUserControlled()) FaceDirection(platform::Sign(mine->transform().Position().x - Position().x));
    if (IsBagFull() || mineAnimations.empty()) return;
    const std::string& swing = RandomAnimation(mineAnimations);
    const float timeScale = MiningTimeScale();
    platform::TrackEntry* current = BodyEntry();
    // Updates the running swing too, so a gold rush or a change of selection is felt at once and
    // not just from the next swing.
    if (current && current->animation().name() == swing) current->timeScale = timeScale;
    // Late in a swing, past 85% of its length but still counted as mining, the follow-up is lined
    // up so that the strokes join without a pause. For a swing one second long this starts after
    // 0.85 seconds.
    if (current && current->AnimationTime() > kChainSwingFrom * current->AnimationEnd() && IsMining()) {
        PlayAnimation(swing, false, timeScale, kBodyTrack);
        PlayAnimation(swing, false, timeScale, kBodyTrack, true);
        return;
    }
    PlayAnimation(swing, false, timeScale, kBodyTrack);
}

float Miner::MiningTimeScale() const {
    const bool selected = team && team->UnitSelected() == this;
    const std::optional<SpellBoost> rush = ActiveSpellBoost(team, Item::MINER_GOLD_RUSH);
    const float rate = miningRate + (rush ? miningRate * rush->miningSpeedIncrease : 0.f);
    // The two bonuses multiply: a rate of 1 with a rush increase of 0.5 and the selected factor of
    // 1.5 gives 2.25.
    return rate * (selected ? userControlledMiningMultiplier : 1.f);
}

// Tests for at least the capacity, not equality, because the end of a gold rush can leave more
// gold in the bag than it normally holds.
bool Miner::IsBagFull() const { return goldInBag >= BagSizeIncludingMinerHustle(); }

int Miner::BagSizeIncludingMinerHustle() const {
    const std::optional<SpellBoost> rush = ActiveSpellBoost(team, Item::MINER_GOLD_RUSH);
    if (!rush) return bagSize;
    const float bag = static_cast<float>(bagSize);
    // Rounded down to whole gold: a bag of 100 with an increase of 0.5 holds 150 during the rush.
    return platform::SaturatingCast<int>(std::floor(bag + rush->bagCapacityIncrease * bag));
}

int Miner::RoomInBag() const { return std::max(0, BagSizeIncludingMinerHustle() - goldInBag); }


Vec2 Miner::SkeletonPosition() const {
    const platform::SkeletonAnimation* skeleton = Skeleton();
    return skeleton ? skeleton->transform().Position().xy() : Position();
}

bool Miner::CanMine(const quendar::Mine& mine) const {
    // Reach is measured from the skeleton's position, the same point NearestMine uses, so both
    // judge distance alike.
    return Vec2::Distance(mine.transform().Position().xy(), SkeletonPosition()) <= kMiningReach && !IsBeingReaped();
}

bool Miner::IsMining() const {
    return BodyAnimationWindow::Before(BodyEntry(), mineAnimations, kSwingEnd);
}

quendar::Mine* Miner::NearestMine() const {
    // Without a target there is no result, even if another mine is close by. Squared distances are
    // enough for comparing, and the strict test below keeps the target on a tie.
    quendar::Mine* nearest = targetMine.Get();
    if (!nearest) return nullptr;
    const Vec2 at = SkeletonPosition();
    float best = (nearest->transform().Position().xy() - at).SqrLength();
    const Mines* mines = GameController::Instance(engine()) ? GameController::Instance(engine())->GetMines() : nullptr;
    if (!mines) return nearest;
    for (quendar::Mine* mine : mines->mines) {
        const float distance = (mine->transform().Position().xy() - at).SqrLength();
        if (distance < best) {
            best = distance;
            nearest = mine;
        }
    }
    return nearest;
}

void Miner::Mine() {
    quendar::Mine* mine = NearestMine();
    // Gold is taken only within reach: a swing that ends away from the mine finds nothing.
    if (!mine || !CanMine(*mine)) return;
    // Sound and spark come with a swing in reach even when the bag has no room left.
    PlaySwingFeedback(*mine);
    const bool wasFull = IsBagFull();
    // Asks for no more than fits and adds what the mine actually returns. With 90 of 100 in the
    // bag, the request is 10 instead of 25.
    goldInBag += mine->ExtractGold(std::min(amountMinedPerHit, RoomInBag()));
    // The tournament's bonus comes once, with the swing that fills the bag.
    if (!wasFull && IsBagFull() && IsInMinerTournament()) {
        // A bag filled to 100 earns 10 extra. The bonus goes straight to the team, so the bag
        // still holds its 100 for the wall.
        const int bonus = platform::SaturatingCast<int>(std::round(goldInBag * kTournamentBagBonus));
        team->SetGold(platform::SaturatingAdd(team->Gold(), bonus));
        ShowGoldIncomeEffect(bonus);
    }
}

void Miner::PlaySwingFeedback(const quendar::Mine& mine) {
    const Vec3 at = transform().Position();
    SoundManager::PlayRandomSound(engine(), "PickAxe", at, 0.3f, true, 200, Mixer::DUCK3);
    const float side = platform::Sign(mine.transform().Position().x - at.x);
    GameObject* spark = EffectsSpawner::SpawnEffect(engine(), "Mine Spark", at + Vec3{kSparkReach * side, 0, 0}, "Stage");
    if (!spark) return;
    const float scale = kSparkScale * BattlefieldPresenter::BattlefieldScale(at.y);
    spark->transform().SetLocalScale({scale, scale});
}

bool Miner::IsInMinerTournament() const {
    return IsFriendlyTournamentAvatar(TournamentData::AvatarType::MINER);
}

void Miner::SetMiningOverrides(float bagFactor, float rateFactor) {
    // Must run after Init: before the first one the changed values would be saved as the
    // originals, and a later one discards them.
    if (bagFactor != 0) bagSize = platform::SaturatingCast<int>(static_cast<float>(bagSize) * bagFactor);
    if (rateFactor != 0) miningRate *= rateFactor;
}

// ---- Paying at the wall ----

bool Miner::CanDropOffGold() const {
    const GameObject* wall = team ? team->wall.Get() : nullptr;
    // The check for an empty bag is what makes a delivery count once, since DropOffGold sets
    // goldInBag to 0 while the miner still stands at the wall.
    return goldInBag != 0 && wall && std::fabs(Position().x - wall->transform().Position().x) < kDropOffReach;
}

void Miner::DropOffGold() {
    const Vec3 at = transform().Position();
    EffectsSpawner::SpawnEffect(engine(), "Gold Drop Off", at + Vec3{0, kDropOffRise, 0}, "Stage");
    // Uses team without a check, so call this only after CanDropOffGold has returned true, as
    // UpdateStep does.
    team->SetGold(platform::SaturatingAdd(team->Gold(), goldInBag));
    SoundManager::PlayRandomSound(engine(), "CashGold", at, 0.4f, true, 200, Mixer::DUCK3);
    if (GameController::Instance(engine()) && team == GameController::Instance(engine())->FriendlyTeam()) ShowGoldIncomeEffect(goldInBag);
    // Cleared last, because both the payment and the income text above read it.
    goldInBag = 0;
    if (IsUserControlled()) AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::DROP_OFF_GOLD);
}

void Miner::ShowGoldIncomeEffect(int amount) {
    GameObject* effect = Pools::GetEffect(engine(), "GoldIncome");
    if (!effect) return;
    const Vec2 centre = UnitCenter();
    // Places the text above the centre by height / 3.6, which is 0.5 for a miner 1.8 high.
    const float y = centre.y + GetHeight() / 2 / 1.8f;
    effect->transform().SetPosition(Vec3{centre.x, y, 0});
    RenderLayer::SetRenderLayer(*effect, y);
    if (auto* text = effect->GetComponentInChildren<WorldText>()) {
        text->sortingLayer = "Stage";
        text->text = "+" + std::to_string(amount);
    }
}

// ---- Life cycle ----

void Miner::Init(Team* newTeam) {
    // Init can run again on the same object, so the first run saves the template values and later
    // runs restore them. Otherwise upgrades would pile up: at bag level 2 a bag of 100 becomes
    // 160, and a second Init would make it 256. The bar's scale has to be read here, before
    // PlaceGoldBar changes it.
    if (!firstInitDone_) {
        firstInitDone_ = true;
        originalBagSize = bagSize;
        originalMiningRate = miningRate;
        if (GameObject* bar = goldCollectedBar.Get()) originalMinerBarScale = bar->transform().localScale();
    } else {
        bagSize = originalBagSize;
        miningRate = originalMiningRate;
    }
    Unit::Init(newTeam);
    PlaceGoldBar(true);
    ai = MakeAi(AiKind::MINER);
    if (GameController::Instance(engine()) && newTeam == GameController::Instance(engine())->FriendlyTeam()) {
        const float bagLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("miner_bag"));
        const float pickaxeLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("miner_pickaxe"));
        // The bonus grows linearly with the level, on the base value: at 0.3 per level, level 2
        // adds 60% and not 69%.
        bagSize = platform::SaturatingCast<int>(
            std::floor(minerBagUpgradePercentagePerLevel * static_cast<float>(bagSize) * bagLevel + bagSize));
        miningRate += miningRate * minerMiningRateUpgradePercentagePerLevel * pickaxeLevel;
    }
    SetActive(goldCollectedBar, false);
    goldInBag = 0;
}

void Miner::UpdateStep() {
    Unit::UpdateStep();
    const bool goldRush = team && team->IsSpellActive(Item::MINER_GOLD_RUSH);
    SetActive(hustleParticleEffect, goldRush);
    if (GameObject* effect = hustleParticleEffect.Get(); effect && goldRush)
        RenderLayer::SetRenderLayer(*effect, &gameObject(), 0);
    // The bar is drawn before the gold is paid, so it shows the emptied bag from the next step on.
    UpdateGoldBar();
    if (CanDropOffGold()) DropOffGold();
}

void Miner::UpdateGoldBar() {
    const bool selected = team && team->UnitSelected() == this;
    SetActive(goldCollectedBar, selected);
    if (!selected) return;
    if (GameObject* fill = goldBar.Get()) {
        // The lower bound of 1 prevents a division by zero for a bag without capacity. The clamp
        // keeps the fill inside its frame when a rush has ended, as with 150 gold in a bag of 100.
        const float share = static_cast<float>(goldInBag) / static_cast<float>(std::max(1, BagSizeIncludingMinerHustle()));
        fill->transform().SetLocalScale({std::clamp(share, 0.f, 1.f), fill->transform().localScale().y});
    }
    if (GameObject* bar = goldCollectedBar.Get()) RenderLayer::SetRenderLayer(*bar, &gameObject(), kGoldBarDepthOffset);
}

void Miner::UpdateFrame() {
    Unit::UpdateFrame();
    PlaceGoldBar(false);
}

void Miner::PlaceGoldBar(bool isFirst) {
    GameObject* bar = goldCollectedBar.Get();
    const platform::BoxCollider* box = boxCollider2d.Get();
    if (!bar || !box) return;
    const platform::Rect bounds = box->WorldBounds();
    const float scale = BattlefieldPresenter::BattlefieldScale(Position().y);
    // Computed from the saved original scale, not the current one, so calling this each frame
    // doesn't shrink or grow the bar further.
    bar->transform().SetLocalScale(originalMinerBarScale * scale);
    Vec3 at = bar->transform().Position();
    // The bar is centred over the box only on the first placement; later calls leave x alone and
    // correct the height.
    if (isFirst) at.x = bounds.Center().x;
    at.y = bounds.y + (bounds.h + healthBarHeadOffset + kGoldBarGap) * scale;
    bar->transform().SetPosition(at);
    RenderLayer::SetRenderLayer(*bar, &gameObject(), kGoldBarDepthOffset);
}

void Miner::UpdateDrag() {
    platform::Rigidbody* body = Body();
    if (!body) return;
    const float sinceRun = Now() - lastRunCommand;
    float drag;
    // Up to 0.1 seconds after the last run command the miner counts as running, up to 1 second as
    // stopping, and after that as standing. Blocking matters only in the first case, and a
    // blockingDrag of 0 means it has no drag of its own.
    if (sinceRun > 0.1f)
        drag = sinceRun > 1 ? staticDrag : stoppingDrag;
    else if (IsBlocking() && blockingDrag != 0)
        drag = blockingDrag;
    else
        drag = runningDrag * (team && team->UnitSelected() == this ? kSelectedRunningDrag : 1.f);
    // Applies on top of whichever drag was chosen: a selected, slowed runner gets 0.75 * 1.6 = 1.2
    // times runningDrag.
    if (IsSlowed()) drag *= kSlowedDrag;
    body->SetLinearDrag(drag);
}

void Miner::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    Unit::Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
    // Hidden here as well as in UpdateStep, so neither object's disappearance depends on another
    // step after death.
    SetActive(goldCollectedBar, false);
    SetActive(hustleParticleEffect, false);
}

bool Miner::CanRun() {
    if (IsStunned() || IsDead()) return false;
    // Without a skeleton or a body animation there is no swing to protect, so running is allowed.
    if (!Skeleton() || !BodyEntry()) return true;
    if (IsAttacking(false)) return false;
    if (!IsMining()) return true;
    // A swing normally holds the miner in place. The garrison stance lets it break off and run,
    // unless the player controls it.
    return team && team->stance == Team::Stance::GARRISON && !IsUserControlled();
}

void Miner::SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) {
    // Shares its slot table with the skin menu below, so a slot added to kUpgradeSlots takes
    // effect in both.
    SetUpgradeSlots(skeleton, shouldUseCampaignUpgradeLevel, Skin::SkinableUnit::MINER, kUpgradeSlots);
}

void Miner::SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) {
    SetSkinSelectSlots(menuSkeleton, skin, level, Skin::SkinableUnit::MINER, kUpgradeSlots);
}

}  // namespace quendar
