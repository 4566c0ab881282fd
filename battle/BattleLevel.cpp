/*
 * Finds the live level through the engine's registry and gives game types their value names.
 */
#include "battle/BattleLevel.h"

#include "battle/BattleRegistry.h"
#include "platform/core/EnumSetting.h"

namespace quendar {

namespace {
// GameTypeName looks names up in this table alone, so a new GAME_TYPE needs a row here.
const platform::EnumNames<BattleLevel::GAME_TYPE> kGameTypes = {
    {BattleLevel::GAME_TYPE::CAMPAIGN, "CAMPAIGN"},
    {BattleLevel::GAME_TYPE::TOURNAMENT, "TOURNAMENT"},
    {BattleLevel::GAME_TYPE::ENDLESS_UNDEAD, "ENDLESS_UNDEAD"},
    {BattleLevel::GAME_TYPE::SAGA, "SAGA"},
};
}  // namespace

const char* BattleLevel::GameTypeName(GAME_TYPE type) { return platform::EnumName(type, kGameTypes); }

BattleLevel* BattleLevel::Instance(platform::Engine& engine) { return BattleRegistry::Of(engine).level; }

}  // namespace quendar
