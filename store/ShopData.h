#pragma once
// The shop catalogue: one row for each item the shop and the battles offer,
// and the gems one rewarded ad gives. It is content, the template "ShopData",
// read once per engine.
//
// A row without a known "item", or without a whole "cost" of 0 or more, is
// logged and left out, so a damaged catalogue never sells an item for the
// wrong price; the other fields keep their defaults when wrong (logged).
#include <vector>

#include "platform/core/Component.h"
#include "store/ItemData.h"

namespace platform {
class Engine;
}

namespace quendar {

class ShopData : public platform::Component {
public:
    static constexpr const char* kTemplate = "ShopData";

    // The engine's catalogue, read from the template on the first call; empty
    // (logged) when the template is missing or holds no ShopData.
    static const ShopData& Load(platform::Engine& engine);

    // gemsForWatchingAd and the rows; reading replaces the rows with the good ones of the template.
    void VisitSettings(platform::SettingsVisitor& s) override;

    // The first row for item; nullptr when the catalogue has none.
    const ItemData* Find(Item item) const;

    std::vector<ItemData> items;
    int gemsForWatchingAd = 10;  // gems for one rewarded ad on the gem page

private:
    // The rows as the template lists them, each checked; the good ones replace items.
    void ReadRows(const platform::json& rows);
    // Whether the row names its item and a cost the shop can charge (logged when not).
    static bool HasItemAndCost(const platform::json& row, const std::string& where);
};

}  // namespace quendar
