// A level's reward list is content a modder can change: reading an entry must
// either refuse it (logged) or give a reward with an amount from 0 up.
#include <cstddef>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzFolder.h"
#include "store/LootBoxItem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    const auto findSkin = [](quendar::Skin::SkinableUnit, const std::string&) -> std::optional<quendar::Skin> {
        return std::nullopt;
    };
    const std::optional<quendar::LootBoxItem> reward = quendar::LootBoxItem::Read(json, findSkin);
    if (reward && reward->amount < 0) __builtin_trap();
    if (reward && reward->lootType == quendar::LootBoxItem::LootType::SKIN) __builtin_trap();
    return 0;
}
