/*
 * Lays out a level's mines according to its gold distribution type. Team layouts measure x from
 * the castle along the team's direction, while a gold rush measures from the midpoint between the
 * two statues. Each place goes through InitMine, which shifts x for the team, and CreateMine,
 * which instantiates the resource and adds it to the list.
 */
#include "battle/Mines.h"

#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Mine.h"
#include "battle/Team.h"
#include "battle/BattleLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace quendar {

using platform::Vec3;
using GoldType = BattleLevel::GOLD_DISTRIBUTION_TYPE;

namespace {

// A mine of a layout: x from the castle (or the field's centre), and the
// fraction f of the way down the battlefield band.
struct MinePlace {
    // InitMinesForATeam has already added the castle's x when it fills this in, so PlaceOnBand
    // uses it unchanged.
    float x;
    float f;
};

Vec3 PlaceOnBand(float x, float f) { return {x, BattlefieldPresenter::PercentDownBattleField(f), 0}; }

}  // namespace

void Mines::InitMines() {
    BattleLevel* level = gameController->GetLevel();
    Team* friendly = gameController->FriendlyTeam();
    Team* enemy = gameController->EnemyTeam();
    if (!level || !friendly || !enemy) {
        platform::Log::Error("Mines: no level or teams to place mines for");
        return;
    }
    if (level->goldDistrubtionType == GoldType::NONE) return;
    InitMinesForATeam(*friendly);
    // A defence level gives the enemy no castle-based mines. The gold rush layout does not look at
    // the level type and still fills both halves.
    if (level->levelType != BattleLevel::LEVEL_TYPE::DEFENCE) InitMinesForATeam(*enemy);
    InitMinesForGoldRush();
}

void Mines::InitMinesForATeam(Team& team) {
    const platform::GameObject* castle = team.castle.Get();
    if (!castle) return;
    const float X = castle->transform().Position().x;
    const float d = static_cast<float>(team.direction);
    // The level is not tested again because InitMines returns early without one. A gold rush lands
    // in the default case and is laid out by InitMinesForGoldRush.
    switch (gameController->GetLevel()->goldDistrubtionType) {
        case GoldType::STANDARD:
            // Multiplying by d mirrors a distance: 10.5 from a castle at -20 with direction 1
            // gives -9.5, and from one at 20 with direction -1 gives 9.5.
            for (MinePlace place : {MinePlace{X + 10.5f * d, 0.8f}, MinePlace{X + 10.5f * d + 0.25f, 0.2f},
                                    MinePlace{X + 14 * d, 0.49f}, MinePlace{X + 17.5f * d, 0.8f}})
                InitMine(PlaceOnBand(place.x, place.f), team);
            break;
        case GoldType::BASE_BARRICADES: {
            const float middle = (BattlefieldPresenter::BattlefieldTop + BattlefieldPresenter::BattlefieldBottom) / 2;
            // This mine takes its y straight from the band's middle instead of going through a
            // fraction and PlaceOnBand.
            InitMine({X + 10.5f * d, middle + 0.1f, 0}, team);
            for (MinePlace place : {MinePlace{X + 21 * d, 0.2f}, MinePlace{X + 19 * d, 0.49f},
                                    MinePlace{X + 22.5f * d, 0.8f}})
                InitMine(PlaceOnBand(place.x, place.f), team);
            break;
        }
        case GoldType::LIMITED:
            InitMine(PlaceOnBand(X + 12 * d, 0.6f), team);
            InitMine(PlaceOnBand(X + 10.5f * d + 12, 0.4f), team);
            break;
        default:
            break;
    }
}

void Mines::InitMinesForGoldRush() {
    if (gameController->GetLevel()->goldDistrubtionType != GoldType::GOLD_RUSH) return;
    Team* friendly = gameController->FriendlyTeam();
    Team* enemy = gameController->EnemyTeam();
    if (!friendly->statue || !enemy->statue) {
        platform::Log::Error("Mines: a gold rush needs both statues to find the field's centre");
        return;
    }
    // Statues at -30 and 34 put the centre at 2, so the outermost places fall at -8.5 and 12.5.
    const float C = (friendly->statue->transform().Position().x + enemy->statue->transform().Position().x) / 2;
    struct SidePlace {
        float dx;
        float f;
        // Selects the team whose x offset InitMine applies; the mine itself is not told of a team.
        // It is true exactly for the places with a negative dx, eight on each side.
        bool friendly;
    };
    static constexpr SidePlace kGoldRush[] = {
        {-10.5f, 0.2f, true}, {-10.5f, 0.8f, true}, {10.5f, 0.2f, false}, {10.5f, 0.8f, false},
        {-1.5f, 0.5f, true},  {1.5f, 0.5f, false},  {-1.5f, 0.2f, true},  {1.5f, 0.8f, false},
        {-3.5f, 0.8f, true},  {3.5f, 0.2f, false},  {-3.5f, 0.2f, true},  {3.5f, 0.8f, false},
        {-5.5f, 0.4f, true},  {5.5f, 0.7f, false},  {-4.8f, 0.7f, true},  {4.8f, 0.4f, false},
    };
    for (const SidePlace& place : kGoldRush)
        InitMine(PlaceOnBand(C + place.dx, place.f), place.friendly ? *friendly : *enemy);
}

Mine* Mines::InitMine(Vec3 position, Team& team) {
    // The offset depends on y, so the position must already be on its final height here.
    position.x += team.GetXOffsetFromY(position.x, position.y, nullptr);
    return CreateMine(position);
}

Mine* Mines::CreateMine(Vec3 position) {
    platform::GameObject* object = gameController->engine().Instantiate("Mine", position);
    Mine* mine = object ? object->GetComponent<Mine>() : nullptr;
    if (!mine) {
        platform::Log::Error("Mines: the resource \"Mine\" made no mine");
        return nullptr;
    }
    // Reached only with a valid mine, so a failed instantiation adds no null entry to the list.
    mines.push_back(mine);
    return mine;
}

}  // namespace quendar
