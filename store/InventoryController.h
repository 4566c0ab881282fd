#pragma once
// The items the player holds: the battle items and the chest. Owning,
// buying with gems, giving, using and counting them. Each item's count is a
// per-installation ledger (DistributedByDeviceIdCounter) keyed by the item's
// value name and kept in the shop save record "items" (ShopSaveData); every
// read or change loads that record first, and every change but
// PutGivenItemInInventory (whose callers save) saves it.
#include <map>
#include <string>

#include "DistributedSync/DistributedByDeviceIdCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "store/Item.h"

namespace quendar {

struct ItemData;

class InventoryController final : public platform::EngineSystem {
public:
    // Each held item's ledger by value name; names read from the record are not checked against Item.
    using Ledgers = std::map<std::string, DistributedByDeviceIdCounter>;

    explicit InventoryController(platform::Engine& engine) : engine_(engine) {}
    // The engine's item store.
    static InventoryController& Of(platform::Engine& engine);

    // The item's catalogue row; nullptr when the catalogue has none.
    const ItemData* GetItemData(Item item);
    // The count of the item (by value name); 0 when it was never held.
    int GetNumberOfItemInInventory(Item item);
    int GetNumberOfItemInInventory(const std::string& item);
    // Adds count to the item's ledger, made (and shown at 0) when missing; the
    // caller saves. A negative count throws.
    void PutGivenItemInInventory(Item item, int count);
    // Gives count items free, reports a chest gift ("ChestReceive") and saves;
    // with hasAnimation count icons fly to the counter and raise the shown
    // count as they land, else it rises at once.
    void GiveItem(Item item, int count, bool hasAnimation);
    // Buys one item for its catalogue cost (nothing when isFree) and saves; a
    // bought icon flies to the counter (a free one shows at once). False,
    // changing nothing, when the gems fall short or the catalogue has no row for it.
    bool BuyItem(Item item, bool isFree);
    // Uses up one item, reports its use ("ItemBuy") and saves; false, reporting
    // nothing, when none is held.
    bool ConsumeItem(Item item);
    // ConsumeItem without the save, for a caller whose own save follows.
    bool UseItem(Item item);
    // Whether an item the catalogue sells on the CHAOS front is held.
    bool HasAChaosItem();
    // Every item's ledger.
    const Ledgers& Inventory();

    // The item side of the record (ShopSaveData). The load takes
    // "inventoryDistributed", else the older counts of "inventory", and shows
    // them; false when part of it was unreadable (logged).
    bool LoadInventoryFromJson(const platform::json& record);
    // Writes "inventory" (each count) and "inventoryDistributed" (each ledger's cells).
    void WriteInventoryToJson(platform::json& record);
    // Merges each ledger of the incoming record's "inventoryDistributed", if any;
    // the shown counts follow at the next scene change.
    void MergeInDistributedInventory(const platform::json& record);

private:
    // The loaded ledgers (the record is loaded first).
    Ledgers& Loaded();
    // The item's ledger, made for this installation (and shown at 0) when missing.
    DistributedByDeviceIdCounter& EntryFor(const std::string& item);
    bool LoadDistributedInventory(const platform::json& ledgers);
    // The older form: one count per item into this installation's cells; the inventory is emptied first.
    bool LoadOlderInventory(const platform::json& counts);
    // The field as an object; nullptr (logged, naming it) when it is anything else.
    static const platform::json* AsObject(const platform::json& field, const std::string& name);

    platform::Engine& engine_;
    Ledgers inventory_;
};

}  // namespace quendar
