#pragma once
// The one unit class of every dead kind (ZOMBIE to ZOMBIE_STONE_GIANT). What a
// kind can do is set by flags in its template: rising out of the ground, a
// second life as a crawler, the pounce, thrown guts, summoning risers, the
// conversion channel that reaps a living unit, the dead giant's summoning
// waves, its knock-up blow and its earthquake. The dead always advance, ignore
// the stance and never take critical hits; their Ai is ZombieAi.
//
// States: rising (an isRiser unit, until 97 % of its rise), walking, crawling
// (from its first death without a head shot, or at once for isAlwaysCrawler)
// and dead (a death while crawling, by a head shot, or of a unit that cannot
// crawl). Only the final death takes it off its side.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "units/GiantBlows.h"
#include "units/Unit.h"

namespace quendar {

class ConversionChannel;

class Zombie : public Unit {
public:
    static constexpr float RISE_SHARE = 0.97f;
    static constexpr float POUNCE_SHARE = 0.6f;
    static constexpr float SUMMON_SHARE = 0.9f;
    static constexpr float ATTACK_SHARE = 0.8f;
    static constexpr float SPECIAL_MOVE_SHARE = 0.98f;
    static constexpr float POUNCE_STUN = 1.5f;
    static constexpr float RISE_KNOCK_BACK_REACH = 1;
    static constexpr float RISE_KNOCK_BACK_STUN = 1.5f;
    // Hits that come this soon after a unit starts crawling are shrugged off.
    static constexpr float CRAWL_START_GRACE = 1.5f;
    static constexpr float RENDERER_DELAY = 0.1f;
    static constexpr float WALKING_NOISE_GAP = 20;
    // Risers a summoning wave brings: wave / 3 + 4, within these.
    static constexpr int FEWEST_RISERS_PER_WAVE = 4;
    static constexpr int MOST_RISERS_PER_WAVE = 10;

    Zombie();
    ~Zombie() override;

    void VisitSettings(platform::SettingsVisitor& settings) override;
    // The template must name its walking and crawling lists.
    std::string CheckSettings() const override;

    // Overridden operations of Unit, in slot order.
    void Init(Team* team) override;
    void SetToSetupPose() override {}
    void SetSlots(platform::SkeletonAnimation*) override {}
    bool MustRunAtFullTimeScale() override;
    void UpdateStep() override;
    float GetRunModifier() override;
    void UpdateFrame() override;
    bool CanAttack() override;
    bool StanceAllowsAttacking() override { return true; }
    void Attack() override;
    void Hit() override;
    bool CanBePushed() override { return !IsRising(); }
    void Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                DAMAGE_TYPE damageType, bool isCrit, std::optional<platform::Vec2> arrowHitLocation,
                bool canApplyDamageToback) override;
    std::string SelectHitAnimation(float share, bool isFront, bool isHead) override;
    void Freeze() override;
    void Slow() override;
    void Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) override;
    bool IsAtEndOfAttackAnimationAndSoCanNotChangeDirections() override;
    bool IsAttacking(bool checkIfCloseToFinishing) override;
    void Stun(float t, bool shouldFall) override;
    void SetSlotsFromCampaignData(platform::SkeletonAnimation*, bool) override {}
    bool IsMassive() override { return templateType == Type::ZOMBIE_KAI_GIANT; }
    bool CanCheer() override { return false; }
    bool IsFinalDeath(bool isHeadShot, bool isSpearHeadShot) const override;
    void MakeRiser() override { riseRequested_ = true; }

    // ---- rising and crawling
    // Comes out of the ground (an isRiser unit): the rise from its first pose.
    void Rise();
    // The second life: the crawl lists, crawl power, the crawl transition.
    void SwitchToCrawl();
    // Shows the skeleton again after its first moment.
    void EnableRenderer();
    // The first enemy within 1 of a new riser takes its damage and falls, stunned 1.5 s.
    void KnockBackAroundRise();

    // ---- special moves
    // Starts a pounce when the unit may attack and the pounce's cooldown has passed.
    void PounceAttack();
    // A dead giant's summoning wave: its animation; the risers come at its hit.
    void GiantKaiSummon();
    bool CanGiantKaiSummon();
    // One riser of the unit's side around it; a summoner counts it.
    void SpawnRiser();
    // Throws guts at the Ai's target (upward at 45 degrees without one).
    void SpawnArrow();
    // Sends a conversion channel at the Ai's target, when there is one to convert.
    void Convert();
    bool HasConversionTarget() const;
    // The dead giant's knock-up blow and earthquake.
    void GiantHitWithDamage(float damage);
    void CastEarthQuake(float damage, platform::Vec2 startPosition);
    // The wait before a summoner's next summon: 5 s falling to 2 s over 20 summons.
    float SummonCooldown() const;

    // ---- queries of the body track (all false without a skeleton or a body animation)
    bool IsRising() const;
    bool IsInPounceAttack() const;
    bool IsInGiantSummonAnimation() const;
    bool IsEarthQuakeAttack() const;
    bool IsKnockUpAttack() const;
    bool IsChannelingConversion() const;
    bool CanDoEarthQuakeAttack() const;
    bool CanDoKnockUpAttack() const;
    bool CanConvert() const;
    // The channel the unit runs; nullptr when none.
    ConversionChannel* Channel() const;

    // Template fields, in declaration order.
    bool isInCrawlMode = false;
    std::string transitionToCrawlModeAnimation = "Zombie-Deathinto-Crawl";
    std::vector<std::string> crawlWalkAnimations{"Zombie-Crawl"};
    AnimationList crawlAttackAnimations{"Zombie-Crawler-Attack1", "Zombie-Crawler-Attack2"};
    std::vector<std::string> crawlStandAnimations{"Zombie-Crawl"};
    std::vector<std::string> crawlDeathAnimations{"Zombie-Crawl-Death"};
    std::vector<std::string> normalWalkAnimations{"Zombie-Walk"};
    std::vector<std::string> normalAttackAnimations{"Zombie-Attack"};
    std::vector<std::string> normalStandAnimations{"Zombie-Stand"};
    std::vector<std::string> normalDeathAnimations{"Zombie-Deathinto-Crawl"};
    std::vector<std::string> crawlHitAnimations{"Zombie-Crawl-Hit-1"};
    bool canPounce = true;
    float pounceAttackDamage = 20;
    AnimationList pounceAttackAnimations{"Zombie-Pounce"};
    bool hasPounceHit = false;
    float lastPounceAttack = -std::numeric_limits<float>::infinity();
    float POUNCE_ATTACK_COOLDOWN = 10;
    float pouncePower = 5;
    bool isRiser = true;
    bool isAlwaysCrawler = false;
    std::string riseAnimation = "Zombie-Rise-Up";
    float crawlPower = 20;
    float baseWalkPower = 60;
    float walkPowerVariation = 5;
    float runScalingFactor = 1;
    float crawlScalingFactor = 0;
    bool isRangedZombie = false;
    std::string zombieThrowAnimation = "Zombie-Attack2";
    bool hasShot = false;
    bool isSummoner = false;
    bool isGiantKaiSummoner = false;
    std::string giantKaiSummonAnimation;
    float lastSummonTime = 0;
    float summonCooldown = 5;
    float summonMinCooldown = 2;
    int numberOfSummons = 0;
    int numSummonsTillMinCooldown = 20;
    bool isAbleToCrawl = true;
    bool isAbleToConvert = false;
    float convertCooldown = 10;
    float lastConvertEndTime = -std::numeric_limits<float>::infinity();
    int waveNumber = 0;
    bool isImmuneToHeadShots = false;
    bool hasGiantKnockUpAttack = false;
    std::string knockUpAttackAnimation;
    float knockUpAttackCooldown = 9;
    float _lastKnockUpAttack = -std::numeric_limits<float>::infinity();
    bool hasEarthQuakeAbility = false;
    std::string earthQuakeAnimation;
    float earthQuakeCooldown = 20;
    float _lastEarthQuake = -std::numeric_limits<float>::infinity();
    int numberOfUnitsHitAtOnce = 3;
    float timeStartedCrawling = -std::numeric_limits<float>::infinity();

private:
    // The kinds the code itself holds off stuns.
    bool IsStunImmune() const;
    void UseWalkingLists();
    void PlayShufflingNoise();
    void FinishChannel();
    // Plays a special move on the body track and turns to the Ai's target.
    void PlaySpecialMove(const std::string& animation, float speed);
    void FaceTarget();
    platform::Vec2 ThrowStart() const;

    GiantBlows blows_;
    platform::Weak<ConversionChannel> currentConversionChannel;
    bool firstInitDone_ = false;
    bool templateIsRiser_ = false;
    bool riseRequested_ = false;
};

}  // namespace quendar
