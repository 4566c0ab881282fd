/*
 * Builds and fills the list of chest chances once, at start. Start gathers the rows already under
 * the panel, adds the missing ones through MakeRow, then writes each entry's name and its share of
 * the table's total weight. Make only creates the empty panel, so new rows first appear when Start
 * runs.
 */
#include "hud/LootBoxOddsPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "hud/HudKit.h"
#include "hud/OddsPanelCard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiText.h"
#include "store/LootTable.h"

namespace quendar {

using platform::GameObject;

namespace {

std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper has undefined behaviour for a negative char,
    // which bytes above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

LootBoxOddsPanel* LootBoxOddsPanel::Make(platform::Engine& engine, GameObject* parent) {
    GameObject* object = HudKit::Fill(engine, parent, "Odds");
    return object->AddComponent<LootBoxOddsPanel>();
}

std::string LootBoxOddsPanel::OddsText(int weight, int total) {
    // A weight of 1 in a total of 3 gives 33.33 and shows as "34%", so three such rows add up to
    // 102. A weight of 0 shows as "0%".
    const float share = static_cast<float>(weight) / static_cast<float>(total) * 100.0f;
    return std::to_string(static_cast<long long>(std::ceil(share))) + "%";
}

void LootBoxOddsPanel::Start() {
    LootTable& table = LootTable::Of(engine());
    const int total = table.GetAllLootBoxTotalRarity();
    const std::vector<LootBoxItem>& entries = table.GetAllLootBoxItemsAndRarity();
    std::vector<OddsPanelCard*> rows;
    gameObject().GetComponentsInChildren(rows, true);
    // The total is the divisor in OddsText, so zero or less stops here, before a row is made or
    // changed. An empty table goes on instead, and the loop below hides the rows there are.
    if (total <= 0 && !entries.empty()) {
        platform::Log::Error("Chest odds: the loot table's weights add up to nothing; no odds shown");
        return;
    }
    while (rows.size() < entries.size()) rows.push_back(MakeRow(static_cast<int>(rows.size())));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->gameObject().SetActive(i < entries.size());
        if (i >= entries.size()) continue;
        if (platform::UiText* title = rows[i]->title.Get()) title->text = Upper(entries[i].GetName(engine()));
        if (platform::UiText* odds = rows[i]->odds.Get()) odds->text = OddsText(entries[i].rarity, total);
    }
}

OddsPanelCard* LootBoxOddsPanel::MakeRow(int index) {
    // The index runs on from the rows already present. Row 3 is offset by 3 * 18 = 54 units, one
    // row height for each row before it.
    GameObject* row = HudKit::Place(engine(), &gameObject(), "Row" + std::to_string(index), {0.5f, 0}, {0.5f, 0},
                                    {0, static_cast<float>(index) * kRowHeight}, {340, kRowHeight});
    auto* card = row->AddComponent<OddsPanelCard>();
    GameObject* title = HudKit::Place(engine(), row, "Title", {0, 0.5f}, {0, 0.5f}, {8, 0}, {250, kRowHeight});
    card->title = HudKit::AddText(title, "", 12, HudKit::kLightText, platform::TextAnchor::MiddleLeft);
    GameObject* odds = HudKit::Place(engine(), row, "Odds", {1, 0.5f}, {1, 0.5f}, {-8, 0}, {80, kRowHeight});
    card->odds = HudKit::AddText(odds, "", 12, HudKit::kGoldText, platform::TextAnchor::MiddleRight);
    return card;
}

}  // namespace quendar
