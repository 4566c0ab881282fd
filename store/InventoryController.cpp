/*
 * Keeps the player's items as one ledger per item name and turns those ledgers into the save
 * record and back. Public reads and changes reach inventory_ through Loaded(), which has
 * ShopSaveData load first; the two loaders fill inventory_ directly, being part of that load.
 * GiveItem and BuyItem change the ledger, save, and only then raise the shown count, so an
 * animation never decides what the player owns.
 */
#include "store/InventoryController.h"

#include <utility>

#include "DistributedSync/DistributedGemsFactory.h"
#include "DistributedSync/LedgerEvents.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "services/QuendarAnalytics.h"
#include "store/GemController.h"
#include "store/ItemRewardEffect.h"
#include "store/ShopData.h"
#include "store/ShopPresenter.h"
#include "store/ShopSaveData.h"

namespace quendar {

using platform::json;
using platform::Log;

InventoryController& InventoryController::Of(platform::Engine& engine) {
    return engine.GetOrCreateSystem<InventoryController>();
}

InventoryController::Ledgers& InventoryController::Loaded() {
    ShopSaveData::Of(engine_).Load();
    return inventory_;
}

const InventoryController::Ledgers& InventoryController::Inventory() { return Loaded(); }

const ItemData* InventoryController::GetItemData(Item item) {
    ShopSaveData::Of(engine_).Load();
    return ShopData::Load(engine_).Find(item);
}

int InventoryController::GetNumberOfItemInInventory(Item item) {
    return GetNumberOfItemInInventory(std::string(ItemName(item)));
}

int InventoryController::GetNumberOfItemInInventory(const std::string& item) {
    const Ledgers& ledgers = Loaded();
    // A lookup with find leaves the map as it was; operator[] would add an entry for each name
    // asked about, and WriteInventoryToJson would then save it.
    const auto found = ledgers.find(item);
    return found == ledgers.end() ? 0 : found->second.Count();
}

DistributedByDeviceIdCounter& InventoryController::EntryFor(const std::string& item) {
    Ledgers& ledgers = Loaded();
    if (const auto found = ledgers.find(item); found != ledgers.end()) return found->second;
    DistributedByDeviceIdCounter& entry =
        ledgers.emplace(item, DistributedGemsFactory::CreateEmptyDistributedGemCounter(engine_)).first->second;
    // A new item is shown at 0 here, before the caller adds to it, so the later increment of the
    // shown count by 1 ends at 1 and not at 2. The returned reference stays valid while other
    // items are added, as std::map does not move its entries.
    ShopPresenter::Of(engine_).SyncItem(item);
    return entry;
}

void InventoryController::PutGivenItemInInventory(Item item, int count) {
    EntryFor(std::string(ItemName(item))).Add(count);
}

void InventoryController::GiveItem(Item item, int count, bool hasAnimation) {
    // A negative count throws here, before the report and the save. With a count of 3, three icons
    // each raise the shown count by 1 on landing; when FlyGiven returns false, the whole 3 is
    // added below instead.
    PutGivenItemInInventory(item, count);
    if (item == Item::BASIC_LOOT_BOX)
        QuendarAnalytics::Of(engine_).ReportEvent("ChestReceive", {{"chests", std::to_string(count)}});
    ShopSaveData::Of(engine_).Save();
    // Flying icons raise the shown count as they land; without them it rises at once.
    if (!hasAnimation || !ItemRewardEffect::FlyGiven(engine_, item, count))
        ShopPresenter::Of(engine_).IncrementItemToDisplay(item, count);
}

bool InventoryController::BuyItem(Item item, bool isFree) {
    const std::string name(ItemName(item));
    const ItemData* row = GetItemData(item);
    if (!row) {
        Log::Error("InventoryController: the catalogue has no row for " + name + "; it cannot be bought");
        return false;
    }
    GemController& gems = GemController::Of(engine_);
    // A balance equal to the cost is enough: 50 gems buy an item of 50 and leave 0. The test has
    // to come before Subtract, with nothing changed yet, so that a refusal needs no undoing.
    if (!isFree && gems.Gems() < row->cost) return false;
    if (!isFree) {
        gems.GemCounter().Subtract(row->cost);
        ShopPresenter::Of(engine_).SyncGems();
    }
    DistributedByDeviceIdCounter& entry = EntryFor(name);
    Log::Info("Count before: " + std::to_string(entry.Count()));
    entry.Add(1);
    Log::Info("Count after: " + std::to_string(entry.Count()));
    // Gems and items share one record, so this single save writes the payment and the item
    // together.
    ShopSaveData::Of(engine_).Save();
    if (isFree)
        ShopPresenter::Of(engine_).SyncItem(item);
    else if (!ItemRewardEffect::FlyBought(engine_, item))
        ShopPresenter::Of(engine_).IncrementItemToDisplay(item, 1);  // without its icon, shown at once
    return true;
}

bool InventoryController::ConsumeItem(Item item) {
    if (!UseItem(item)) return false;
    ShopSaveData::Of(engine_).Save();
    return true;
}

bool InventoryController::UseItem(Item item) {
    const std::string name(ItemName(item));
    Ledgers& ledgers = Loaded();
    const auto found = ledgers.find(name);
    // An item used up earlier keeps its ledger at 0, so finding the name is not enough; the count
    // must be tested too.
    if (found == ledgers.end() || found->second.Count() <= 0) return false;
    found->second.Subtract(1);
    ShopPresenter::Of(engine_).SyncItem(item);
    QuendarAnalytics::Parameters parameters{{"item", name}};
    // A missing catalogue row does not stop the use; the report then goes out without "cost".
    if (const ItemData* row = GetItemData(item)) parameters["cost"] = std::to_string(row->cost);
    QuendarAnalytics::Of(engine_).ReportEvent("ItemBuy", parameters);
    return true;
}

bool InventoryController::HasAChaosItem() {
    const ShopData& catalogue = ShopData::Load(engine_);
    // The loop relies on the Item values running from 0 to kItemCount - 1 without gaps; an item
    // added to the enum without raising kItemCount would be passed over here.
    for (int value = 0; value < kItemCount; ++value) {
        const Item item = static_cast<Item>(value);
        const ItemData* row = catalogue.Find(item);
        if (row && row->raceType == RaceType::CHAOS && GetNumberOfItemInInventory(item) > 0) return true;
    }
    return false;
}

bool InventoryController::LoadInventoryFromJson(const json& record) {
    // A null "inventoryDistributed" counts as absent, so a record with null there and {"HEAL": 2}
    // under "inventory" loads 2 of HEAL from the older form. A record with neither field is valid
    // and leaves the inventory as it is.
    if (const auto ledgers = record.find("inventoryDistributed"); ledgers != record.end() && !ledgers->is_null())
        return LoadDistributedInventory(*ledgers);
    if (const auto counts = record.find("inventory"); counts != record.end()) return LoadOlderInventory(*counts);
    return true;
}

bool InventoryController::LoadDistributedInventory(const json& ledgers) {
    Log::Info("Load distributed inventory " + platform::Json::Dump(ledgers));
    const json* object = AsObject(ledgers, "inventoryDistributed");
    if (!object) return false;
    bool whole = true;
    for (const auto& [item, cells] : object->items()) {
        DistributedByDeviceIdCounter ledger = DistributedGemsFactory::CreateEmptyDistributedGemCounter(engine_);
        // The build call stands left of && so that it still runs after an earlier item has failed;
        // with the operands swapped, one bad item would leave the ledgers of those after it
        // unfilled.
        whole = DistributedGemsFactory::BuildDistributedCounterFromJson(&cells, ledger, "inventoryDistributed." + item) &&
                whole;
        inventory_.insert_or_assign(item, std::move(ledger));
        ShopPresenter::Of(engine_).SyncItem(item);
    }
    return whole;
}

bool InventoryController::LoadOlderInventory(const json& counts) {
    const json* object = AsObject(counts, "inventory");
    if (!object) return false;
    inventory_.clear();
    bool whole = true;
    for (const auto& [item, count] : object->items()) {
        DistributedByDeviceIdCounter ledger = DistributedGemsFactory::CreateEmptyDistributedGemCounter(engine_);
        whole = DistributedGemsFactory::BuildDistributedCounterFromCount(count, ledger, "inventory." + item) && whole;
        inventory_.insert_or_assign(item, std::move(ledger));
        ShopPresenter::Of(engine_).SyncItem(item);
    }
    return whole;
}

void InventoryController::WriteInventoryToJson(json& record) {
    json counts = json::object();
    json ledgers = json::object();
    // Loaded() makes sure that the kept record has been read before a new one is written;
    // inventory_ by itself could still be empty.
    for (const auto& [item, ledger] : Loaded()) {
        counts[item] = ledger.Count();
        ledgers[item] = DistributedGemsFactory::BuildDistributedCounterJson(ledger);
    }
    record["inventory"] = std::move(counts);
    Log::Info("Write distributed inventory json " + platform::Json::Dump(ledgers));
    record["inventoryDistributed"] = std::move(ledgers);
}

void InventoryController::MergeInDistributedInventory(const json& record) {
    const auto field = record.find("inventoryDistributed");
    if (field == record.end() || field->is_null()) return;
    const json* object = AsObject(*field, "inventoryDistributed");
    if (!object) return;
    Ledgers& ledgers = Loaded();
    for (const auto& [item, cells] : object->items()) {
        DistributedByDeviceIdCounter incoming(std::nullopt);
        DistributedGemsFactory::BuildDistributedCounterFromJson(&cells, incoming, "inventoryDistributed." + item);
        auto local = ledgers.find(item);
        // An item known only to the incoming record first gets an empty ledger made for this
        // installation, and the incoming cells are merged into that, so later gifts and uses here
        // have a ledger of their own to work on.
        if (local == ledgers.end())
            local = ledgers.emplace(item, DistributedGemsFactory::CreateEmptyDistributedGemCounter(engine_)).first;
        local->second.MergeIn(incoming, LedgerEvents::Of(engine_));
    }
}

// The returned pointer refers into the caller's record and is good only as long as that record
// lives. Null, arrays and plain values are all refused.
const json* InventoryController::AsObject(const json& field, const std::string& name) {
    if (field.is_object()) return &field;
    Log::Error("Shop save record: \"" + name + "\" is not an object: " + platform::Json::Dump(field) + "; left out");
    return nullptr;
}

}  // namespace quendar
