/*
 * Loads the shop's catalogue from a template and keeps the rows it can sell. Load finds the
 * component's settings and passes them to VisitSettings, which hands the raw rows to ReadRows when
 * reading. HasItemAndCost checks a row's JSON before ItemData reads it. A bad row is logged and
 * dropped, so one mistake costs one row and not the whole shop.
 */
#include "store/ShopData.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/EngineSlot.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::json;
using platform::Log;
using platform::SettingsVisitor;

namespace {


// The settings of the template's ShopData component; nullptr when it has none.
const json* FindCatalogueSettings(const json& tree) {
    // In this JSON library, find on a value that isn't an object returns end(), so a tree or
    // component of the wrong type is treated as having no such field. The first matching component
    // wins.
    const auto components = tree.find("components");
    if (components == tree.end() || !components->is_array()) return nullptr;
    for (const json& component : *components) {
        const auto type = component.find("type");
        if (type != component.end() && type->is_string() && *type == "ShopData") return &component;
    }
    return nullptr;
}

// A JSON integer from 0 to int's largest.
bool IsChargeableCost(const json& cost) {
    // The unsigned test must come first, because is_number_integer is true for unsigned values as
    // well and a very large one would wrap when read as signed. 250 passes, 3000000000 is above
    // int's range, and 250.0 is refused as a float.
    if (cost.is_number_unsigned()) return cost.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    // in_range alone would let -1 through, hence the second test.
    if (cost.is_number_integer()) return std::in_range<int>(cost.get<std::int64_t>()) && cost.get<std::int64_t>() >= 0;
    return false;
}

}  // namespace

const ShopData& ShopData::Load(platform::Engine& engine) {
    // The engine's catalogue, read once.
    std::unique_ptr<ShopData>& catalogue = platform::SlotValue<std::unique_ptr<ShopData>, ShopData>(engine);
    if (catalogue) return *catalogue;
    // Stored before anything is read, so a failed load is kept too: later calls return the same
    // empty catalogue without logging the error again.
    catalogue = std::make_unique<ShopData>();
    const json* tree = engine.templates().Get(kTemplate);
    const json* settings = tree ? FindCatalogueSettings(*tree) : nullptr;
    if (!settings) {
        Log::Error("ShopData: the template \"ShopData\" holds no ShopData component; the shop has no items");
        return *catalogue;
    }
    auto reader = SettingsVisitor::Reader(*settings, "template \"ShopData\"");
    catalogue->VisitSettings(reader);
    return *catalogue;
}

void ShopData::VisitSettings(SettingsVisitor& s) {
    s("gemsForWatchingAd", gemsForWatchingAd);
    // The present items are written out first in both modes, so the visitor receives a complete
    // list whether it reads or writes.
    json rows = json::array();
    for (ItemData& row : items) {
        auto writer = SettingsVisitor::Writer();
        row.VisitSettings(writer);
        rows.push_back(writer.Written());
    }
    s("items", rows);
    // Only a read replaces items; a write leaves them untouched.
    if (s.mode() == SettingsVisitor::Mode::Read) ReadRows(rows);
}

void ShopData::ReadRows(const json& rows) {
    // Cleared before the check, so a malformed list leaves no rows from an earlier read.
    items.clear();
    if (!rows.is_array()) {
        Log::Error("ShopData: \"items\" is not a list of rows; the shop has no items");
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The index is the place in the source list, not in items, so log lines still point at the
        // right row after others were dropped.
        const std::string where = "ShopData.items[" + std::to_string(i) + "]";
        if (!HasItemAndCost(rows[i], where)) continue;
        ItemData row;
        auto reader = SettingsVisitor::Reader(rows[i], where);
        row.VisitSettings(reader);
        // Find sees only the rows kept so far, so the first valid row for an item wins. If the
        // first was refused for its cost, a later good one is still accepted.
        if (Find(row.item)) {
            Log::Warning(where + ": a second row for " + std::string(ItemName(row.item)) + "; left out");
            continue;
        }
        items.push_back(std::move(row));
    }
}

bool ShopData::HasItemAndCost(const json& row, const std::string& where) {
    if (!row.is_object()) {
        Log::Error(where + " is not an object: " + platform::Json::Dump(row) + "; left out");
        return false;
    }
    const auto item = row.find("item");
    // The string test guards the get, which throws on another type. Checking the item before the
    // cost also lets the cost message below read its name.
    if (item == row.end() || !item->is_string() || !ItemFromName(item->get<std::string>())) {
        Log::Error(where + ": \"item\" names no item (" + (item == row.end() ? "missing" : platform::Json::Dump(*item)) +
                   "); left out");
        return false;
    }
    const auto cost = row.find("cost");
    if (cost == row.end() || !IsChargeableCost(*cost)) {
        Log::Error(where + " (" + item->get<std::string>() + "): \"cost\" is not a whole number of gems from 0 (" +
                   (cost == row.end() ? "missing" : platform::Json::Dump(*cost)) + "); left out");
        return false;
    }
    return true;
}

// The pointer leads into items and holds only until that list changes.
const ItemData* ShopData::Find(Item item) const {
    for (const ItemData& row : items)
        if (row.item == item) return &row;
    return nullptr;
}

}  // namespace quendar
