/*
 * Runs a spear fighter who can throw its spear, fights on with a sword and later takes a spear
 * again. ThrowSpear, HeadButt and Attack only start animations; Hit then reads which one the body
 * track plays and stuns, launches the spear or deals plain damage. The weapon slot, hasThrownSpear
 * and attackRangeMultiplier describe the same state, so SpawnSpear and Rearm change them together.
 * Init restores the template's values before applying upgrades, which lets a unit be set up many
 * times.
 */
#include "units/Zivizuvu.h"

#include <algorithm>

#include <cmath>

#include "units/Arrow.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "progress/AchievementsData.h"
#include "progress/CampaignData.h"
#include "progress/TournamentData.h"
#include "services/SoundManager.h"
#include "units/BodyAnimationWindow.h"

namespace quendar {

using platform::Vec2;
using platform::Vec3;

namespace {
// Share of a move's animation during which the move counts as running. Callers who ask whether it
// is close to finishing get the shorter share below.
constexpr float kSpecialMoveShare = 0.95f;
constexpr float kAttackShareNearEnd = 0.85f;
constexpr float kThrowElevation = 5;  // degrees above the horizontal
constexpr const char* kSpearBone = "minerarm4";
constexpr float kBlockMarkTowardCamera = 0.2f;

bool IsMadnessActive(const Team* team) { return team && team->IsSpellActive(Item::ZIVIZUVU_MADNESS); }

// The spear, the helmet and the shield (slot "Arrow1") each show their own upgrade.
constexpr Unit::UpgradeSlot kUpgradeSlots[] = {{Unit::SLOT_WEAPON, "zivizuvu_spear"},
                                               {Unit::SLOT_HELMET, "zivizuvu_helmet"},
                                               {Unit::SLOT_ARROW, "zivizuvu_shield"}};
}  // namespace

// Invoke in SpawnSpear finds the method by this name, so the two strings must stay the same.
Zivizuvu::Zivizuvu() { RegisterMethod("PullOutSword", [this] { PullOutSword(); }); }

void Zivizuvu::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("shieldUpgradePercentagePerLevel", shieldUpgradePercentagePerLevel);
    s("helmetUpgradePercentagePerLevel", helmetUpgradePercentagePerLevel);
    s("spearDamageUpgradePercentagePerLevel", spearDamageUpgradePercentagePerLevel);
    s("blockChanceUpgradePercentargePerLevel", blockChanceUpgradePercentargePerLevel);
    s("sword", sword);
    s("spearThrowAnimation", spearThrowAnimation);
    // The animation windows take lists, so the single name is wrapped in one. It has to follow the
    // visit above, or the list would hold the name from before loading.
    spearThrowList_ = {spearThrowAnimation};
    s("zivizuvuBlockChance", zivizuvuBlockChance);
    s("madnessEffect", madnessEffectPath);
    s("spearDamage", spearDamage);
    s("hitAnimationsBlock", hitAnimationsBlock);
    s("headButtAnimations", headButtAnimations.Edit());
}

void Zivizuvu::Awake() {
    Unit::Awake();
    if (!madnessEffectPath.empty()) madnessEffect = platform::ObjectPath::Find(gameObject(), madnessEffectPath);
}

void Zivizuvu::Init(Team* newTeam) {
    GatherAttackMoves();
    // The first Init saves the template's values and later ones put them back, so upgrades never
    // build on upgraded values: 100 health with a 10 % bonus is 110 each time, not 121 on the
    // second.
    if (!firstInitDone_) {
        firstInitDone_ = true;
        originalAttackDamage = attackDamage;
        originalMaxHealth = maxHealth;
        originalZivizuvuBlockChance = zivizuvuBlockChance;
    } else {
        attackDamage = originalAttackDamage;
        maxHealth = originalMaxHealth;
        zivizuvuBlockChance = originalZivizuvuBlockChance;
    }
    health = MaxHealth();
    Unit::Init(newTeam);
    const GameController* controller = GameController::Instance(engine());
    // Upgrades belong to the player's side and the plain type; other units keep the restored
    // values.
    if (controller && newTeam == controller->FriendlyTeam() && type == Type::ZIVIZUVU) {
        const float spearLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("zivizuvu_spear"));
        const float shieldLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("zivizuvu_shield"));
        const float helmetLevel = static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("zivizuvu_helmet"));
        // Rounded down: 25 damage with 10 % per level at level 3 is 32.5, so 32.
        attackDamage = std::floor(originalAttackDamage + originalAttackDamage * spearDamageUpgradePercentagePerLevel * spearLevel);
        // Both bonuses are shares of the original health and are added, not multiplied: 200 with
        // 20 % from the shield and 20 % from the helmet is 280.
        maxHealth = originalMaxHealth + originalMaxHealth * shieldUpgradePercentagePerLevel * shieldLevel +
                    originalMaxHealth * helmetUpgradePercentagePerLevel * helmetLevel;
        // The shield's level also raises the chance to block, up to the cap.
        zivizuvuBlockChance = std::min(
            originalZivizuvuBlockChance + blockChanceUpgradePercentargePerLevel * shieldLevel, MAX_BLOCK_CHANCE);
    }
    // Filled again because the upgrades may have raised the maximum since the first fill.
    health = MaxHealth();
    const platform::SkeletonAnimation* skeleton = Skeleton();
    // Looked up once here; it stays null when the skeleton or the attachment is missing, and the
    // hand then stays empty after a throw.
    swordToAttach = skeleton && skeleton->skeleton() ? skeleton->skeleton()->GetAttachment(SLOT_WEAPON, sword) : nullptr;
    hasThrownSpear = false;
    attackRangeMultiplier = 1;
    ai = MakeAi(AiKind::ZIVIZUVU);
}

// ---- Weapons ----

platform::Slot* Zivizuvu::WeaponSlot() const {
    platform::SkeletonAnimation* skeleton = Skeleton();
    return skeleton && skeleton->skeleton() ? skeleton->skeleton()->FindSlot(SLOT_WEAPON) : nullptr;
}

bool Zivizuvu::WeaponSlotHoldsSword() const {
    const platform::Slot* slot = WeaponSlot();
    // The test for an empty slot matters: with no sword found, null would equal null and an empty
    // hand would pass for a sword.
    return slot && slot->attachment && slot->attachment == swordToAttach;
}

bool Zivizuvu::IsBehindOwnWall() const {
    const platform::GameObject* wall = team ? team->wall.Get() : nullptr;
    if (!wall) return false;
    const float d = TeamDirection();
    // Multiplying by the team's direction lets one comparison serve both sides. With direction -1,
    // a wall at 10 and a unit at 12 give -12 < -10, so the unit is behind it.
    return Position().x * d < wall->transform().Position().x * d;
}

bool Zivizuvu::RearmsAnywhere() const {
    if (templateType == Type::ZIVIZUVU_GOLD) return true;
    return IsFriendlyTournamentAvatar(TournamentData::AvatarType::ZIVIZUVU);
}

// Undoes what SpawnSpear did to the hand, the range and the flag; a change to one needs the same
// change in the other.
void Zivizuvu::Rearm() {
    if (platform::Slot* slot = WeaponSlot()) slot->attachment = spearToReattach;
    attackRangeMultiplier = 1;
    hasThrownSpear = false;
}

void Zivizuvu::PullOutSword() {
    platform::Slot* slot = WeaponSlot();
    // Only an empty hand is filled. If the unit was rearmed during the delay, the spear must not
    // be swapped for the sword.
    if (slot && !slot->attachment) slot->attachment = swordToAttach;
}

void Zivizuvu::UpdateStep() {
    if (platform::GameObject* effect = madnessEffect.Get())
        madnessShown_.Update(*effect, gameObject(), IsMadnessActive(team));
    // Behind its own wall a unit gets its spear back as soon as the sword is in its hand. While
    // the hand is still empty after a throw, control falls through to the timed rule below.
    if (IsBehindOwnWall()) {
        if (!hasThrownSpear) {
            Unit::UpdateStep();
            return;
        }
        if (WeaponSlotHoldsSword()) {
            Rearm();
            Unit::UpdateStep();
            return;
        }
    }
    // Rearming comes before the base step, so that step already works with the spear's range.
    if (hasThrownSpear && RearmsAnywhere() && Now() - timeSpearThrown > REARM_ANYWHERE_AFTER) Rearm();
    Unit::UpdateStep();
}

// Starts the throw only: the spear leaves the hand in Hit. Returns false, with nothing changed,
// when the unit cannot attack or has already thrown.
bool Zivizuvu::ThrowSpear() {
    if (!CanAttack() || hasThrownSpear) return false;
    // Hit does nothing while this is set, so each new move has to clear it.
    hasHit = false;
    if (IsUserControlled()) AchievementsData::Of(engine()).Unlock(AchievementsData::AchievementType::THROW_A_SPEAR);
    PlayAnimation(spearThrowAnimation, false, 1, kBodyTrack);
    return true;
}

void Zivizuvu::HeadButt() {
    if (!CanAttack() || headButtAnimations.empty()) return;
    hasHit = false;
    // Played at the unit's attack speed, unlike the throw, which runs at speed 1.
    PlayAnimation(RandomAnimation(headButtAnimations), false, DetermineAttackSpeed(), kBodyTrack, false, true);
}

bool Zivizuvu::IsInHeadButtAnimation() const {
    return BodyAnimationWindow::Before(BodyEntry(), headButtAnimations, kSpecialMoveShare);
}

bool Zivizuvu::IsThrowingSpear() const {
    return BodyAnimationWindow::Before(BodyEntry(), spearThrowList_, kSpecialMoveShare);
}

// Launches the pooled spear, then empties the hand. The second half runs even when the pool gives
// no spear, so the unit goes over to the sword either way.
void Zivizuvu::SpawnSpear() {
    platform::GameObject* spearObject = Pools::GetEffect(engine(), "Spear");
    Arrow* spear = spearObject ? spearObject->GetComponent<Arrow>() : nullptr;
    if (spear) {
        const bool selected = team && team->UnitSelected() == this;
        // The damage bonus goes to the unit its team has selected.
        spear->damage = spearDamage * (selected ? userControlledDamageMultiplier : 1.f);
        spear->team = team;
        spear->launchY = Position().y;
        const platform::SkeletonAnimation* skeleton = Skeleton();
        // The spear starts at the hand's bone, or at the unit's position when there is no
        // skeleton.
        const Vec2 hand = skeleton && skeleton->skeleton() ? skeleton->skeleton()->BoneWorldPosition(kSpearBone) : Position();
        spearObject->transform().SetPosition(Vec3{hand, transform().Position().z});
        const float facing = directionFacing >= 0 ? 1.f : -1.f;
        // The angle changes sign with the facing because the direction is multiplied by the facing
        // too. To the right 5 degrees gives about (0.996, 0.087), to the left -5 degrees gives
        // (-0.996, 0.087): upward both times.
        const float angle = (facing > 0 ? kThrowElevation : -kThrowElevation) * platform::kDeg2Rad;
        const Vec2 along{facing * std::cos(angle), facing * std::sin(angle)};
        // Damage, team and position are set before Init sends the spear off.
        spear->Init(along, 1, this);
        if (UserInterface* input = UserInterface::Instance(engine()); input && IsUserControlled())
            input->launchedProjectile = spearObject;
        if (team) team->lastProjectileLaunchTime = Now();
    }
    if (platform::Slot* slot = WeaponSlot()) {
        // Keeps the very attachment the slot held, so Rearm brings back the same spear, upgraded
        // look included.
        spearToReattach = slot->attachment;
        slot->attachment = nullptr;
    }
    hasThrownSpear = true;
    timeSpearThrown = Now();
    attackRangeMultiplier = SWORD_RANGE_FACTOR;
    Invoke("PullOutSword", PULL_OUT_SWORD_DELAY);
}

// ---- Fighting ----

void Zivizuvu::Attack() {
    // Tested here as well, so that a refused attack does not reach the speed boost below.
    if (!CanAttack()) return;
    Unit::Attack();
    ApplyBoostedAttackSpeed(Item::ZIVIZUVU_MADNESS);
}

Unit* Zivizuvu::ApplyDamage() { return HitWithDamage(attackDamage * BoostedDamageFactor(Item::ZIVIZUVU_MADNESS)); }

void Zivizuvu::Hit() {
    // One move lands once, however often Hit is called during its animation.
    if (hasHit) return;
    if (IsInHeadButtAnimation()) {
        // The struck unit, if any, is stunned without the fall animation.
        if (Unit* struck = ApplyDamage()) struck->Stun(HEAD_BUTT_STUN, false);
    } else if (IsThrowingSpear()) {
        SpawnSpear();
    } else {
        ApplyDamage();
    }
    hasHit = true;
}

void Zivizuvu::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                      DAMAGE_TYPE damageType, bool isCrit, std::optional<Vec2> arrowHitLocation, bool) {
    // The draw is made for every blow, blockable or not, so each call uses one random number. With
    // a chance of 0.3, a draw of 0.2 blocks and 0.5 does not. A blocked blow never reaches
    // Unit::Damage.
    const float draw = engine().random().Value();
    if (draw < zivizuvuBlockChance && isBlockable) {
        ShowBlock();
        return;
    }
    Unit::Damage(amount, direction, inflictor, isHeadShot, isBlockable, damageType, isCrit, arrowHitLocation, true);
}

void Zivizuvu::ShowBlock() {
    if (platform::GameObject* mark = Pools::GetEffect(engine(), "BlockTick")) {
        const Vec2 centre = UnitCenter();
        mark->transform().SetPosition(Vec3{centre, transform().Position().z - kBlockMarkTowardCamera});
    }
    SoundManager::PlayRandomSound(engine(), "ImpactShield", transform().Position(), 0.4f, true, 253,
                                  SoundManager::MIXER_GROUP::DUCK3);
}

std::string Zivizuvu::SelectHitAnimation(float share, bool isFront, bool isHead) {
    // Without block animations the name returned is empty; the ordinary hit animations are not
    // used in their place.
    if (IsBlocking() || IsInBlockAnimation()) return hitAnimationsBlock.empty() ? "" : RandomAnimation(hitAnimationsBlock);
    return Unit::SelectHitAnimation(share, isFront, isHead);
}

void Zivizuvu::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    Unit::Kill(isHeadShot, dir, isSpearHeadShot, inflictor);
    // Hidden here so that the effect does not stay on a dead unit.
    if (platform::GameObject* effect = madnessEffect.Get()) effect->SetActive(false);
}

bool Zivizuvu::IsAttacking(bool checkIfCloseToFinishing) {
    // In a clip of 1 s the unit is attacking for 0.95 s, or for 0.85 s when asked whether it is
    // close to finishing.
    const float share = checkIfCloseToFinishing ? kAttackShareNearEnd : kSpecialMoveShare;
    // Every move shares the window, so the moves are asked first and the clock once.
    const platform::TrackEntry* current = BodyEntry();
    return attackMoves_.Plays(current) && current->AnimationTime() < share * current->AnimationEnd();
}

// Collects every list whose animations count as an attack; a move left out would not make
// IsAttacking true.
void Zivizuvu::GatherAttackMoves() {
    attackMoves_.Gather({&spearThrowList_, &attackAnimations, &headButtAnimations, &attackAnimationsSecondLine,
                         &attackWhileBlockingAnimations});
}

// ---- Gear ----

// Only the plain kind is upgraded; the golden, elite and Rodeved keep their own gear.
void Zivizuvu::SetSlotsFromCampaignData(platform::SkeletonAnimation* skeleton, bool shouldUseCampaignUpgradeLevel) {
    // Decided by the template's type, whereas the upgrades in Init look at the unit's type.
    if (templateType != Type::ZIVIZUVU) return;
    SetUpgradeSlots(skeleton, shouldUseCampaignUpgradeLevel, Skin::SkinableUnit::ZIVIZUVU, kUpgradeSlots);
}

void Zivizuvu::SetSlotsForSkinSelect(platform::Skeleton& menuSkeleton, const Skin* skin, int level) {
    SetSkinSelectSlots(menuSkeleton, skin, level, Skin::SkinableUnit::ZIVIZUVU, kUpgradeSlots);
}

}  // namespace quendar
