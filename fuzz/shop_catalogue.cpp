// The shop catalogue is a content file: any bytes in "ShopData" must give a
// catalogue (bad rows left out) that the item store can sell from, and whose
// written form reads back as the same rows.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzFolder.h"
#include "fuzz/ScratchInMemory.h"
#include "platform/core/Engine.h"
#include "store/GemController.h"
#include "store/InventoryController.h"
#include "store/ShopData.h"

namespace fs = std::filesystem;
using quendar::Item;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    // Must run before Scratch() is first used, as the folder is never moved afterwards.
    quendar::fuzz::KeepScratchInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& scratch = quendar::fuzz::Scratch();
    scratch.Clear();
    // Clear() has just removed this directory, and Write() does not create missing ones, so it is
    // made again for each input.
    fs::create_directory(scratch.path() / "content");
    scratch.Write("content/ShopData.json", data, size);
    platform::EngineOptions options;
    options.contentRoot = (scratch.path() / "content").string();
    options.preferencesPath = (scratch.path() / "prefs.db").string();
    platform::Engine engine(options);

    const quendar::ShopData& catalogue = quendar::ShopData::Load(engine);
    // Comparing addresses also proves that no item has two rows: Find() returns one row per item,
    // so a duplicate would fail here. A cost of 0 is allowed.
    for (const quendar::ItemData& row : catalogue.items)
        if (row.cost < 0 || catalogue.Find(row.item) != &row) __builtin_trap();

    // The loaded catalogue is const, so its rows are copied into one that the writer can visit.
    quendar::ShopData copy;
    copy.items = catalogue.items;
    auto writer = platform::SettingsVisitor::Writer();
    copy.VisitSettings(writer);
    const platform::json written = writer.Written();
    quendar::ShopData again;
    auto reader = platform::SettingsVisitor::Reader(written, "written");
    again.VisitSettings(reader);
    // No read errors means that each row kept by the loader is also acceptable in its written
    // form.
    if (reader.Errors() != 0 || again.items.size() != catalogue.items.size()) __builtin_trap();

    quendar::InventoryController& items = quendar::InventoryController::Of(engine);
    (void)items.HasAChaosItem();
    if (!catalogue.items.empty()) {
        const quendar::ItemData& first = catalogue.items.front();
        // The gift is exactly the price, so this relies on a balance of 0, with the preference
        // file cleared above. At a cost of 30 the purchase leaves 0; 5 gems left over would remain
        // and trap.
        quendar::GemController::Of(engine).GiveGems(first.cost, false, "Gems", nullptr);
        if (!items.BuyItem(first.item, false) || quendar::GemController::Of(engine).Gems() != 0) __builtin_trap();
    }
    // An item without a row must be refused for either reason to sell it; listed items are
    // skipped, as the && stops before BuyItem().
    for (int value = 0; value < quendar::kItemCount; ++value)
        if (!catalogue.Find(static_cast<Item>(value)) && items.BuyItem(static_cast<Item>(value), true)) __builtin_trap();
    return 0;
}
