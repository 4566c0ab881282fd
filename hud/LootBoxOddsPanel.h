#pragma once
// The chest odds panel: one row per loot-table entry in the table's order, its
// name in capitals and its chance rounded up to a whole percent, so the list
// adds up to 100 or more. Rows are made as the table needs them; rows left
// over hide.
#include <string>

#include "platform/core/Component.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace quendar {

class OddsPanelCard;

class LootBoxOddsPanel : public platform::Component {
public:
    static constexpr float kRowHeight = 18;

    // An odds panel filling parent, with no rows yet.
    static LootBoxOddsPanel* Make(platform::Engine& engine, platform::GameObject* parent);
    // "34%": weight's share of total, rounded up in single precision (total above 0).
    static std::string OddsText(int weight, int total);

    void Start() override;

private:
    OddsPanelCard* MakeRow(int index);
};

}  // namespace quendar
