/*
 * Runs a statue as a unit that stands still, earns gold and takes reduced damage. Init sets up
 * health, bar and income clock, UpdateStep pays the gold, and UpdateFrame shows or hides the bar.
 * Damage asks the swarm guard first, then applies the shield or minion factor, and passes the
 * result to Unit::Damage. The guard relies on recentAttacks being in time order, oldest first.
 * Awake must come before Init, which places the bar by the collider and picture found there.
 */
#include "units/Statue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleScreen.h"
#include "battle/GameController.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/ShapeRenderer.h"
#include "battle/Team.h"
#include "battle/UserInterface.h"
#include "battle/WorldText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/physics/BoxCollider.h"
#include "progress/CampaignData.h"
#include "services/SoundManager.h"
#include "store/Item.h"
#include "units/HealthBar.h"
#include "units/StatueTower.h"

namespace quendar {

using platform::GameObject;
using platform::Log;
using platform::Vec2;
using platform::Vec3;

namespace {
// The bar over a statue stands this far above its picture, and 1 behind it in depth.
constexpr float kHealthBarLift = 0.65f;
constexpr float kHealthBarDepthOffset = -1;
// Shield and minion factors of a hit that passes the swarm guard.
constexpr float kShieldDamageFactor = 0.1f;
constexpr float kMinionDamageFactor = 0.5f;

std::string Number(float value) { return platform::Json::FormatNumber(value); }
}  // namespace

void Statue::VisitSettings(platform::SettingsVisitor& s) {
    Unit::VisitSettings(s);
    s("renderer", rendererObject);
    s("towerPowerAnimator", towerObject);
    s("passiveIncomePerSecond", passiveIncomePerSecond);
    s("passiveIncomeUpgradePerLevel", passiveIncomeUpgradePerLevel);
    s("passiveIncomeAwardPeriod", passiveIncomeAwardPeriod);
    s("statueHealthUpgradePercentagePerLevel", statueHealthUpgradePercentagePerLevel);
    s("isPassiveIncomeEnabled", isPassiveIncomeEnabled);
    s("SHIELD_TIME", SHIELD_TIME);
}

void Statue::Awake() {
    collider2d = gameObject().GetComponentInChildren<platform::BoxCollider>(true);
    // An empty name and a name that is not found both fall back to the first shape among the
    // children. The tower has no such fallback and stays null.
    GameObject* pictureObject = rendererObject.empty() ? nullptr : gameObject().FindDescendant(rendererObject);
    renderer = pictureObject ? pictureObject->GetComponent<ShapeRenderer>()
                             : gameObject().GetComponentInChildren<ShapeRenderer>(true);
    GameObject* tower = towerObject.empty() ? nullptr : gameObject().FindDescendant(towerObject);
    towerPowerAnimator = tower ? tower->GetComponent<StatueTower>() : nullptr;
    // Puts the stamp one full shield time before zero, so the shield is off even at clock 0: with
    // 8 s, 0 - (-8) is 8, which is not less than 8.
    statueShieldTimeActivated = -SHIELD_TIME;
}

float Statue::Now() const { return static_cast<float>(engine().clock().Time()); }

// A statue without a team counts as not friendly, so it gets no upgrades and shows no income text.
bool Statue::IsFriendly() const { return team && team->direction == 1; }

float Statue::StatueHealthUpgradeFactor() const {
    if (!IsFriendly()) return 1;
    // The share is a fraction, not a percentage: 1 per level at level 2 gives a factor of 3.
    return 1 + statueHealthUpgradePercentagePerLevel * static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("statue_health"));
}

// ---- Set-up --------------------------------------------------------------

void Statue::Init(Team* teamToDefend) {
    ai = MakeAi(AiKind::STATUE);
    // Must be set before the health lines, because the upgrade factor depends on the team.
    // Unit::Init is not called, so the start of a life is set up here.
    team = teamToDefend;
    SetEnabled(true);
    maxHealth *= StatueHealthUpgradeFactor();
    health = MaxHealth();
    type = Type::STATUE;
    if (ShapeRenderer* picture = renderer.Get()) {
        picture->SetEnabled(true);
        picture->gameObject().SetActive(true);
        RenderLayer::SetRenderLayer(picture->gameObject(), Position().y);
    }
    CreateHealthBar();
    isHealthBarHiddenForGood = false;
    // Starting the income clock now makes the first payment come a full period after Init.
    lastPassiveIncomeTime = Now();
    HealthBar* bar = healthBar.Get();
    if (bar) RenderLayer::SetRenderLayer(bar->gameObject(), &gameObject(), kHealthBarDepthOffset);
    Log::Info(std::string("STATUE HEALTH: ") + (bar ? bar->gameObject().name() : "no bar") + " " +
              std::to_string(team ? team->direction : 0));
    // A missing bar is tolerated: the statue is ready by this point, and only the bar's look is
    // left to set.
    if (!bar) return;
    bar->bar.color = platform::Color::White();
    bar->bar.sprite = team && team->direction == 1 ? bar->goodBar : bar->badBar;
}

void Statue::SetHealth(float newHealth) {
    // Replaces the maximum instead of multiplying the current one, so a call after Init does not
    // apply the upgrade twice: 500 with a factor of 3 gives 1500, whatever was there before.
    maxHealth = newHealth * StatueHealthUpgradeFactor();
    health = MaxHealth();
    Log::Info("Statue health set: " + Number(health) + " " + Number(MaxHealth()) + " " + Number(maxHealth));
}

void Statue::CreateHealthBar() {
    GameObject* object = engine().Instantiate(healthBarCanvas, &gameObject());
    if (!object) {
        Log::Error("Statue " + gameObject().name() + ": no health bar (\"" + healthBarCanvas + "\" is missing)");
        return;
    }
    const platform::Collider* box = collider2d.Get();
    const ShapeRenderer* picture = renderer.Get();
    const float x = box ? box->WorldBounds().Center().x : Position().x;
    float y = (picture ? picture->WorldBounds().Max().y : Position().y) + kHealthBarLift;
    Log::Info("Create health bar: " + gameObject().name());
    if (const BattleScreen* hud = BattleScreen::Instance(engine()); hud && hud->hasHudBoundary) {
        Log::Info("World space hud bottom: " + Number(hud->hudBoundary.y));
        Log::Info("Health bar y: " + Number(y));
        // Keeps the bar from rising above the HUD boundary: a picture top at 4 puts the bar at
        // 4.65, but a boundary at 4.2 pulls it down to 4.2.
        y = std::min(y, hud->hudBoundary.y);
        Log::Info("Adjusted bar y: " + Number(y));
    }
    object->transform().SetPosition(Vec3{x, y, 0});
    originalHealthBarScale = object->transform().localScale() * healthBarScalingRatio;
    healthBar = gameObject().GetComponentInChildren<HealthBar>(true);
    object->SetActive(false);
    // Takes nine tenths of the picture's height, so 5 gives 4.5; without a picture the height
    // stays as it was.
    height = picture ? 0.9f * picture->WorldBounds().Size().y : height;
    RenderLayer::SetRenderLayer(*object, &gameObject(), -0.01f);
}

// Does nothing, since CreateHealthBar has already placed the bar.
void Statue::SetHealthBarPosition(bool isFirst) {}

// ---- Each step and frame -------------------------------------------------

void Statue::UpdateStep() { PayPassiveIncome(); }

void Statue::PayPassiveIncome() {
    if (!isPassiveIncomeEnabled) return;
    const float now = Now();
    if (now - lastPassiveIncomeTime <= static_cast<float>(passiveIncomeAwardPeriod)) return;
    const float level = static_cast<float>(IncomeUpgradeLevel());
    // With the defaults and income level 2 this pays (1 + 1 * 2) * 5 = 15 gold. Fractions are
    // dropped, and the saturating calls stop at the limits of int instead of overflowing.
    const int amount = platform::SaturatingCast<int>(std::floor(
        (passiveIncomePerSecond + passiveIncomeUpgradePerLevel * level) * static_cast<float>(passiveIncomeAwardPeriod)));
    if (team) team->SetGold(platform::SaturatingAdd(team->Gold(), amount));
    // Stamped with the current time, not the old stamp plus a period: time beyond the period is
    // not carried over, and a long gap earns a single payment.
    lastPassiveIncomeTime = now;
    if (IsFriendly()) ShowGoldIncome("GoldIncome", amount, 0);
}

int Statue::IncomeUpgradeLevel() const {
    // The campaign upgrades are the player's; the computer side buys none.
    return IsFriendly() ? CampaignData::Of(engine()).GetUpgradeLevel("statue_income") : 0;
}

void Statue::ShowGoldIncome(const char* effect, int amount, float lift) {
    GameObject* income = Pools::GetEffect(engine(), effect);
    if (!income) return;
    GameController* controller = GameController::Instance(engine());
    if (GameObject* canvas = controller ? controller->screenSpaceCanvas.Get() : nullptr) income->SetParent(canvas, false);
    const platform::Collider* box = collider2d.Get();
    // Without a collider an empty rectangle at the statue's position takes its place, so the text
    // still appears, 0.3 to the right of it.
    const platform::Rect bounds = box ? box->WorldBounds() : platform::Rect{Position().x, Position().y, 0, 0};
    income->transform().SetPosition(
        Vec3{bounds.Center().x + 0.3f, bounds.Center().y + bounds.h / 2 + lift, income->transform().Position().z});
    if (auto* text = income->GetComponentInChildren<WorldText>(true)) text->text = "+" + std::to_string(amount);
}

void Statue::UpdateFrame() {
    // Tested every frame, so a bar that was switched on after death or after HideHealthBarForGood
    // disappears again.
    if (IsDead() || isHealthBarHiddenForGood)
        HideHealthBar();
    else
        UpdateHealthBar();
}

void Statue::HideHealthBar() {
    if (HealthBar* bar = healthBar.Get()) bar->gameObject().SetActive(false);
}

void Statue::HideHealthBarForGood() {
    isHealthBarHiddenForGood = true;
    HideHealthBar();
}

// ---- Damage --------------------------------------------------------------

void Statue::Damage(float amount, float direction, Unit* inflictor, bool isHeadShot, bool isBlockable,
                    DAMAGE_TYPE damageType, bool isCrit, std::optional<Vec2> arrowHitLocation, bool) {
    // The guard sees the amount before any factor. A hit it cuts is not recorded but still goes on
    // to Unit::Damage, with 0.
    if (ShouldReduceDamageBecauseTooManyAttacksHappening(inflictor, amount)) {
        amount = 0;
    } else {
        // The two factors do not stack: a minion's hit of 10 does 5, and 1 under the shield. The
        // shield wins when both apply.
        if (IsShieldActivated())
            amount *= kShieldDamageFactor;
        else if (inflictor && inflictor->type == Type::MINION)
            amount *= kMinionDamageFactor;
        // Archers' hits are not recorded, so they never fill the guard for others, though the
        // guard can still cut them.
        if (inflictor && inflictor->type != Type::ARCHER) AddAttack(inflictor);
    }
    // The last argument is fixed to true, whatever the caller passed.
    Unit::Damage(amount, direction, inflictor, isHeadShot, isBlockable, damageType, isCrit, arrowHitLocation, true);
}

bool Statue::ShouldReduceDamageBecauseTooManyAttacksHappening(Unit* inflictor, float amount) {
    // Hits above the limit or without an attacker pass at once, and so do those of the unit
    // selected in the interface, on the next line.
    if (amount > kSwarmGuardLargestHit || !inflictor) return false;
    if (UserInterface::Instance(engine()) && UserInterface::Instance(engine())->UnitSelected() == inflictor) return false;
    // Takes the attacker's own latest hit out before counting. With eight hits left the new one is
    // cut, with seven it passes. Older hits by the same attacker still count.
    PruneRecentAttacksList(inflictor);
    return static_cast<int>(recentAttacks.size()) > kSwarmGuardHits;
}

void Statue::AddAttack(Unit* inflictor) {
    // Hits the guard never looks at (above 20, the player's) are recorded too,
    // so old entries go here as well or the list would only grow.
    DropOldAttacks();
    // Adding at the back keeps the list in time order, which lets DropOldAttacks stop at the first
    // entry that is recent enough.
    recentAttacks.push_back({inflictor, Now()});
}

void Statue::DropOldAttacks() {
    // A hit exactly 4 s old stays; it goes once it is older.
    const float now = Now();
    while (!recentAttacks.empty() && now - recentAttacks.front().time > kRecentAttackWindow) recentAttacks.pop_front();
}

void Statue::PruneRecentAttacksList(Unit* inflictor) {
    DropOldAttacks();
    // Searches from the back to find the attacker's latest hit. The stored pointer is only
    // compared, not dereferenced.
    auto latest = std::find_if(recentAttacks.rbegin(), recentAttacks.rend(),
                               [inflictor](const RecentAttack& attack) { return attack.unit == inflictor; });
    // A reverse iterator's base is the element after it, so it is advanced by one first; otherwise
    // the wrong entry would be erased.
    if (latest != recentAttacks.rend()) recentAttacks.erase(std::next(latest).base());
}

// A second call during a shield restarts its time and does not add to it.
void Statue::ActivateShield() { statueShieldTimeActivated = Now(); }

bool Statue::IsShieldActivated() const {
    // The spell shields the statue for as long as it is active, regardless of the stamp.
    if (team && team->IsSpellActive(Item::STATUE_TURRET)) return true;
    return Now() - statueShieldTimeActivated < SHIELD_TIME;
}

// ---- Effects a statue ignores --------------------------------------------

void Statue::PushOffStatues() {}
void Statue::Poison(int amount) {}
void Statue::Freeze() {}
void Statue::Slow() {}
void Statue::Burn(float burnAmount) {}

// ---- Death ---------------------------------------------------------------

void Statue::Kill(bool isHeadShot, int dir, bool isSpearHeadShot, Unit* inflictor) {
    // A killed statue is a destroyed one: Team::HasLost reads its health.
    health = 0;
    // Unit::Kill is not called, so leaving the team, disabling the statue and hiding the bar are
    // done here.
    if (team) team->ForgetUnit(this);
    SetEnabled(false);
    HideHealthBar();
    SoundManager::PlayRandomSound(engine(), "StatueDestroy", transform().Position(), 1, false, 10,
                                  SoundManager::MIXER_GROUP::DEFAULT);
}

}  // namespace quendar
