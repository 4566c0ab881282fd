/*
 * Holds the skin catalogue and decides what the player owns, buys and wears. skins_ keeps
 * catalogue order and answers the lookups of ownership and wearing, while skinsForUnit_ holds
 * copies per kind that a page may sort. Ownership is recorded under a unit type, not a kind, so
 * calls with a skin or kind are translated first. Names that match nothing resolve to the shared
 * None skin. Changes go through the save data object, which is loaded in the constructor.
 */
#include "store/SkinShopController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/Preferences.h"
#include "services/QuendarAnalytics.h"
#include "store/GemController.h"
#include "store/SkinSaveData.h"

namespace quendar {

using platform::Log;

namespace {

// A value without a name in the table is logged as "UNKNOWN".
std::string TypeName(UnitType type) { return platform::EnumName(type, UnitTypeNames(), "UNKNOWN"); }

// Matches kind and name together, since one name may occur under several kinds. The pointer leads
// into the given vector and holds only until that vector changes.
const Skin* FindByName(const std::vector<Skin>& skins, Skin::SkinableUnit kind, std::string_view name) {
    auto it = std::find_if(skins.begin(), skins.end(),
                           [&](const Skin& skin) { return skin.unit == kind && skin.name == name; });
    return it == skins.end() ? nullptr : &*it;
}

// The skin kinds bought under a unit type: the type's own first, then the ones that map to it.
constexpr Skin::SkinableUnit kKindsInTypeOrder[] = {
    Skin::SkinableUnit::MINER,         Skin::SkinableUnit::RIZUVUREVA, Skin::SkinableUnit::ARCHER,
    Skin::SkinableUnit::ZIVIZUVU,      Skin::SkinableUnit::GIANT,      Skin::SkinableUnit::DUROZOVO,
    Skin::SkinableUnit::CASTLE_ARCHER, Skin::SkinableUnit::STATUE,
};

}  // namespace

// Only the engine makes the store this way, on first use.
SkinShopController::SkinShopController(platform::Engine& engine)
    : SkinShopController((Log::Info("Lazy create skin ship controller"), engine),
                         std::make_unique<SkinSaveData>(platform::Preferences(engine))) {}

// Takes ownership of the save data and reads both it and the catalogue here, so the other methods
// need no check that they are loaded.
SkinShopController::SkinShopController(platform::Engine& engine, std::unique_ptr<ISkinSaveData> skinSaveData)
    : engine_(engine), skinSaveData_(std::move(skinSaveData)) {
    Log::Info("Create skin shop controller");
    LoadCatalogue(engine);
    skinSaveData_->Load();
    Log::Info("Finished creating skin shop controller");
}

SkinShopController& SkinShopController::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<SkinShopController>();
}

// One shared object, recognised by its address: a real skin could also be named "Default", so
// comparing names or using == could mistake it. Its cost is the default 0 and its attachment lists
// are empty.
const Skin& SkinShopController::None() {
    static const Skin none{"Default"};
    return none;
}

void SkinShopController::LoadCatalogue(platform::Engine& engine) {
    for (const std::string& path : engine.templates().List(kSkinsFolder)) {
        const platform::json* record = engine.templates().Get(path);
        if (!record) continue;  // the library has logged why
        // The part after the last slash: "a/b" gives "b". Without a slash rfind returns npos, npos
        // + 1 wraps to 0, and the whole path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (std::optional<Skin> skin = Skin::Read(*record, name)) skins_.push_back(std::move(*skin));
    }
    // These are copies, so sorting a kind's list leaves skins_ and pointers into it alone. The
    // same skin has a different address in each container; compare with ==.
    for (const Skin& skin : skins_) skinsForUnit_[skin.unit].push_back(skin);
}

// A kind without skins gives nullptr, because LoadCatalogue makes a list only when it has a skin
// to put in it.
const std::vector<Skin>* SkinShopController::GetSkins(Skin::SkinableUnit kind) const {
    auto it = skinsForUnit_.find(kind);
    return it == skinsForUnit_.end() ? nullptr : &it->second;
}

// For the miner's type this is the MINER kind's list alone; castle archer and statue skins are
// reached through the overload that takes a kind.
const std::vector<Skin>* SkinShopController::GetSkins(UnitType unitType) const {
    const std::optional<Skin::SkinableUnit> kind = Skin::KindWornBy(unitType);
    return kind ? GetSkins(*kind) : nullptr;
}

void SkinShopController::SortSkinsByCost(Skin::SkinableUnit kind) {
    auto it = skinsForUnit_.find(kind);
    if (it == skinsForUnit_.end()) return;
    // Stable, so equal prices keep their order: costs 30, 0, 30 become 0, 30, 30 with the two 30s
    // as they stood.
    std::stable_sort(it->second.begin(), it->second.end(), [](const Skin& a, const Skin& b) { return a.cost < b.cost; });
}

// Accepts the nullptr that GetSkins may return, so its result can be passed straight in.
const Skin& SkinShopController::GetSkinFromName(const std::vector<Skin>* list, std::string_view name) {
    if (!list) return None();
    auto it = std::find_if(list->begin(), list->end(), [name](const Skin& skin) { return skin.name == name; });
    return it == list->end() ? None() : *it;
}

// A castle archer's or statue's skin is bought under the miner's type, so it is
// looked for among those kinds too: found only in the miner's own list, it would
// pass for the free none skin and count as owned without being bought.
const Skin& SkinShopController::SkinOfType(UnitType unit, std::string_view skinName) const {
    // The order of the kinds settles a shared name: if a MINER and a STATUE skin have the same
    // one, the MINER skin is found.
    for (Skin::SkinableUnit kind : kKindsInTypeOrder)
        if (Skin::GetTypeFromSkinnableUnit(kind) == unit)
            if (const Skin* skin = FindByName(skins_, kind, skinName)) return *skin;
    return None();
}

// The first in catalogue order when several cost 0, whatever order a page has sorted its list
// into.
const Skin* SkinShopController::FirstFreeSkin(Skin::SkinableUnit kind) const {
    auto it = std::find_if(skins_.begin(), skins_.end(),
                           [kind](const Skin& skin) { return skin.unit == kind && skin.cost == 0; });
    return it == skins_.end() ? nullptr : &*it;
}

bool SkinShopController::IsPurchased(UnitType unit, std::string_view skinName) const {
    // Free skins are owned without a record entry. A name the catalogue lacks resolves to None,
    // whose cost is 0, and passes here as well, which is why Purchase and AddBoughtElsewhere rule
    // out None before they ask.
    if (SkinOfType(unit, skinName).cost == 0) return true;
    const std::vector<std::string>* bought = skinSaveData_->PurchasedSkins().Find(unit);
    return bought && std::find(bought->begin(), bought->end(), skinName) != bought->end();
}

bool SkinShopController::IsPurchased(const Skin* skin) const {
    return skin && IsPurchased(Skin::GetTypeFromSkinnableUnit(skin->unit), skin->name);
}

// The checks run from unknown, to already owned, to too few gems, and nothing changes until all
// have passed. True means the skin is owned afterwards, whether or not this call bought it.
bool SkinShopController::Purchase(UnitType unit, const std::string& skinName, bool isFree) {
    const Skin& skin = SkinOfType(unit, skinName);
    if (&skin == &None()) {
        Log::Warning("Skin purchase refused: " + TypeName(unit) + " has no skin \"" + skinName + "\"");
        return false;
    }
    // Asking again for an owned skin succeeds without a second charge or a second entry.
    if (IsPurchased(unit, skinName)) return true;
    // The exact price is enough: with a cost of 50, a balance of 50 buys and 49 is refused.
    if (!isFree && GemController::Of(engine_).Gems() < skin.cost) return false;
    // Recorded and saved before the gems go: a run cut short between the two
    // leaves the skin owned and the gems kept, never the gems gone for nothing.
    if (!RecordOwned(unit, skinName)) return false;
    if (!isFree) GemController::Of(engine_).SpendGems(skin.cost);
    // A priced skin that was given free is reported as well, with its catalogue cost and not what
    // was paid.
    if (skin.cost > 0)
        QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::SkinPurchase,
                                                  {{"skin", skinName}, {"cost", std::to_string(skin.cost)}});
    return true;
}

// Adds a skin without touching the gems or reporting an event. False covers an unknown skin, one
// already owned and a failed save, so only true means that something was added.
bool SkinShopController::AddBoughtElsewhere(UnitType unit, const std::string& skinName) {
    if (&SkinOfType(unit, skinName) == &None() || IsPurchased(unit, skinName)) return false;
    return RecordOwned(unit, skinName);
}

// Does not look for duplicates; both callers have already asked IsPurchased. The name goes into
// the map first because Save writes the maps as they stand, and it comes off again when saving
// fails, so that memory does not claim a skin the caller was told was not added.
bool SkinShopController::RecordOwned(UnitType unit, const std::string& skinName) {
    std::vector<std::string>& bought = skinSaveData_->PurchasedSkins()[unit];
    bought.push_back(skinName);
    if (skinSaveData_->Save()) return true;
    bought.pop_back();
    skinSaveData_->Save();  // keeps the pending record as it was before
    Log::Error("Skin \"" + skinName + "\" not added: the skin record could not be saved");
    return false;
}

// A statue's or castle archer's skin is therefore bought and recorded under the miner's type.
bool SkinShopController::Purchase(const Skin& skin, bool isFree) {
    return Purchase(Skin::GetTypeFromSkinnableUnit(skin.unit), skin.name, isFree);
}

bool SkinShopController::SetSkin(UnitType unit, const std::string& skinName, bool isUserAction) {
    // Refused before anything is written, so the skin worn until now stays.
    if (!IsPurchased(unit, skinName)) return false;
    skinSaveData_->CurrentSkinForEachUnit()[unit] = skinName;
    Log::Info("Set skin for: " + TypeName(unit) + " as " + skinName);
    skinSaveData_->Save();
    // The fallback in GetCurrentSkin passes false, so an automatic choice is not reported as the
    // player's.
    if (isUserAction) QuendarAnalytics::Of(engine_).ReportEvent(QuendarAnalytics::Event::SkinEquip, {{"skin", skinName}});
    return true;
}

// The choice is looked up in the catalogue, not in the page's list, so a sorted
// list never changes what a kind wears or falls back to.
const Skin* SkinShopController::GetCurrentSkin(UnitType unit) {
    const std::optional<Skin::SkinableUnit> kind = Skin::KindWornBy(unit);
    if (!kind) return &None();
    // A recorded name that the catalogue no longer has for this kind falls through to the free
    // skin below.
    if (const std::string* chosen = skinSaveData_->CurrentSkinForEachUnit().Find(unit))
        if (const Skin* skin = FindByName(skins_, *kind, *chosen)) return skin;
    const Skin* free = FirstFreeSkin(*kind);
    if (!free) return &None();
    // Records the fallback, so this getter can write the save data; the next call finds the name
    // already chosen. The skin costs 0, so the ownership test in SetSkin lets it pass.
    SetSkin(unit, free->name, false);
    return free;
}

// No value means that the kind has no skins or the slot is not one a skin dresses. An unknown skin
// name gives "" for a known slot, since None has only empty lists.
std::optional<std::string> SkinShopController::GetAttachment(Skin::SkinableUnit unit, std::string_view skin,
                                                             std::string_view slot, int level) const {
    const std::vector<Skin>* skins = GetSkins(unit);
    if (!skins) return std::nullopt;
    // Only logs; AttachmentFor does the refusing and returns "" for a known slot.
    if (level < 0)
        Log::Warning("Skin attachment: level " + std::to_string(level) + " of \"" + std::string(slot) +
                     "\" refused; the slot stays as it is");
    return GetSkinFromName(skins, skin).AttachmentFor(slot, level);
}

}  // namespace quendar
