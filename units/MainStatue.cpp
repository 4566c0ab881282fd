/*
 * Dresses a statue according to the player's campaign upgrades and skins, and runs the perks of a
 * matching skin set. Awake resolves the crown and sash objects by name, Init decides by the team's
 * direction whether upgrades and sash apply, and UpdateStep pays and heals on two separate timers.
 * Both perks depend on isAllSameSkin, which SetupSkinSash works out.
 */
#include "units/MainStatue.h"

#include <algorithm>
#include <cctype>

#include "battle/RenderLayer.h"
#include "battle/Team.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "progress/CampaignData.h"
#include "store/Skin.h"
#include "store/SkinShopController.h"

namespace quendar {

using platform::GameObject;

namespace {
// A sash name that never earns the perks.
constexpr const char* kDefaultSash = "default";

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void Show(const platform::Weak<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void MainStatue::VisitSettings(platform::SettingsVisitor& s) {
    Statue::VisitSettings(s);
    s("crowns", crownObjects);
    s("scaleIncreasePerLevel", scaleIncreasePerLevel);
    s("sashObjects", sashObjects);
    s("sashNames", sashNames);
    s("passiveSashIncomeAwardPeriod", passiveSashIncomeAwardPeriod);
    s("sashHealPeriod", sashHealPeriod);
}

void MainStatue::Awake() {
    Statue::Awake();
    crowns.clear();
    // A crown that isn't found still takes its place as an empty entry, because SetUpgrades
    // matches the index to the income level.
    for (const std::string& name : crownObjects) crowns.emplace_back(gameObject().FindDescendant(name));
    sashSkins.clear();
    for (std::size_t i = 0; i < sashObjects.size(); ++i) {
        GameObject* sprite = gameObject().FindDescendant(sashObjects[i]);
        if (!sprite) platform::Log::Warning("MainStatue: no sash object \"" + sashObjects[i] + "\"");
        // A sash without a name of its own goes by its object name. A missing sprite is stored
        // too, and Show skips it.
        sashSkins.push_back({i < sashNames.size() ? sashNames[i] : sashObjects[i], sprite});
    }
}

void MainStatue::Init(Team* teamToDefend) {
    Statue::Init(teamToDefend);
    const bool friendly = teamToDefend && teamToDefend->direction == 1;
    SetUpgrades(friendly);
    if (friendly) SetupSkinSash();
    // Starting one second ahead puts the first payment more than 11 seconds after Init with the
    // default period of 10.
    lastSashIncomeUpdate = Now() + 1;
    // A fixed clock time, so the first sash healing is not delayed.
    lastSashHealTime = 1.5f;
}

void MainStatue::UpdateStep() {
    AllSameSashUpdates();
    Statue::UpdateStep();
}

// ---- Upgrades ------------------------------------------------------------

void MainStatue::SetUpgrades(bool canHaveUpgrades) {
    const int incomeLevel = CampaignData::Of(engine()).GetUpgradeLevel("statue_income");
    for (std::size_t i = 0; i < crowns.size(); ++i) {
        GameObject* crown = crowns[i].Get();
        if (!crown) continue;
        // Crown i stands for income level i + 1: level 2 shows crowns[1] alone, and level 0 shows
        // none.
        crown->SetActive(canHaveUpgrades && static_cast<int>(i) == incomeLevel - 1);
        RenderLayer::SetRenderLayer(*crown, &gameObject(), -0.1f);
    }
    const float s = canHaveUpgrades
                        ? 1 + scaleIncreasePerLevel * static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("statue_health"))
                        : 1;
    // A direction of -1 makes the x scale negative and so mirrors the statue. Health level 3 at
    // 0.1 per level gives 1.3, hence (-1.3, 1.3) on that side.
    const float d = team ? static_cast<float>(team->direction) : 1.f;
    transform().SetLocalScale({s * d, s});
}

void MainStatue::SetScaleForUpgradeMenu() {
    const float s = 1 + scaleIncreasePerLevel * static_cast<float>(CampaignData::Of(engine()).GetUpgradeLevel("statue_health"));
    transform().SetLocalScale({s, s});
}

// ---- Sashes --------------------------------------------------------------

void MainStatue::SetupSkinSash() {
    SashNames names;
    for (std::size_t i = 0; i < kSashKinds.size(); ++i) names[i] = SashNameOfCurrentSkin(kSashKinds[i]);
    SetupSkinSash(names);
}

void MainStatue::SetupSkinSash(const SashNames& names) {
    const std::string& first = names.front();
    // Compared as a sash name: the no-skin entry's own name never comes out of GetSashName.
    const bool wearsNoSkin = first == SkinShopController::None().GetSashName() || first == kDefaultSash;
    // One differing name is enough to lose the perks and hide the sashes. The match is exact here,
    // while SetSash ignores case.
    isAllSameSkin = !wearsNoSkin &&
                    std::all_of(names.begin(), names.end(), [&first](const std::string& name) { return name == first; });
    for (const SashSkin& sash : sashSkins) Show(sash.sprite, isAllSameSkin && sash.name == first);
}

std::string MainStatue::SashNameOfCurrentSkin(Unit::Type kind) {
    const Skin* skin = SkinShopController::Of(engine()).GetCurrentSkin(kind);
    return skin ? skin->GetSashName() : SkinShopController::None().name;
}

void MainStatue::SetSash(const std::string& skinName) {
    for (const SashSkin& sash : sashSkins) Show(sash.sprite, EqualIgnoringCase(sash.name, skinName));
}

void MainStatue::AllSameSashUpdates() {
    PaySashGold();
    HealFromSash();
}

void MainStatue::PaySashGold() {
    const float now = Now();
    // The timer restarts from the current time, not from the due time, so a late step pushes the
    // later payments back as well.
    if (!isAllSameSkin || now - lastSashIncomeUpdate <= static_cast<float>(passiveSashIncomeAwardPeriod)) return;
    if (team) team->SetGold(platform::SaturatingAdd(team->Gold(), kSashGold));
    lastSashIncomeUpdate = now;
    if (IsFriendly()) ShowGoldIncome("GoldIncomeSash", kSashGold, 0.2f);
}

void MainStatue::HealFromSash() {
    const float now = Now();
    // At full health the timer isn't touched, so a statue hit after a long quiet spell is healed
    // on its next step instead of waiting out a new period.
    if (!isAllSameSkin || health >= MaxHealth() || now - lastSashHealTime <= static_cast<float>(sashHealPeriod)) return;
    Heal(kSashHeal, false, false);
    lastSashHealTime = now;
}

}  // namespace quendar
