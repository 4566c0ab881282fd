/*
 * Settles a place for a new mine at the cast, marks it with a crack and a sound, and makes the
 * mine there through a delayed call. Begin and CreateGold share _position, so it must be settled
 * before the call is scheduled.
 */
#include "ai/RaiseGold.h"

#include <algorithm>
#include <cmath>

#include "ai/MineRiseAnimation.h"
#include "battle/BattlefieldPresenter.h"
#include "battle/GameController.h"
#include "battle/Mine.h"
#include "battle/Mines.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/Team.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/SoundManager.h"

namespace quendar {

using platform::Vec3;

// Begin invokes CreateGold by this name, so the two strings must match.
RaiseGold::RaiseGold() { RegisterMethod("CreateGold", [this] { CreateGold(); }); }

void RaiseGold::VisitSettings(platform::SettingsVisitor& s) {
    Spell::VisitSettings(s);
    s("minDistanceFromBase", minDistanceFromBase);
    s("maxDistanceFromBase", maxDistanceFromBase);
    s("sound", sound);
}

void RaiseGold::Begin() {
    Spell::Begin();
    // GenerateCandidatePosition uses the side without a test of its own, so a spell without a
    // caster must stop here.
    if (!CasterTeam()) return;
    DetermineGoldPosition();
    if (platform::GameObject* crack = Pools::GetEffect(engine(), "Crack")) {
        crack->transform().SetPosition(_position);
        RenderLayer::SetRenderLayer(*crack, _position.y);
    }
    SoundManager::PlaySoundUserInterface(engine(), sound, 1);
    // The mine comes up on the next frame, out of the crack.
    Invoke("CreateGold", 0);
}

void RaiseGold::DetermineGoldPosition() {
    _position = GenerateCandidatePosition();
    // At most 31 candidates are drawn: the first 30 can be tested, and the last is taken as it
    // comes, so the cast yields a position even on a crowded field.
    for (int tries = 0; tries < MAX_EXTRA_CANDIDATES && !IsValidPosition(_position); ++tries)
        _position = GenerateCandidatePosition();
}

Vec3 RaiseGold::GenerateCandidatePosition() const {
    const Team* team = CasterTeam();
    auto& random = engine().random();
    // Ahead of the wall on either side: the offset turns with the side's direction.
    const float offset = random.Range(minDistanceFromBase, maxDistanceFromBase);
    // With a wall at 20, direction -1 and an offset of 5, the mine lies at 15.
    const float x = team->WallX() + offset * static_cast<float>(team->direction);
    const float y = random.Range(BattlefieldPresenter::BattlefieldBottom, BattlefieldPresenter::BattlefieldTop);
    return {x, y, 0};
}

bool RaiseGold::IsValidPosition(Vec3 candidatePosition) const {
    const Team* team = CasterTeam();
    if (const Combatant* statue = team ? team->statue : nullptr) {
        const platform::Vec2 at = statue->Position();
        // Half the box on each side of the statue: a 3 by 2 box rules out points less than 1.5
        // across and less than 1 in height from it, both at once.
        if (std::fabs(candidatePosition.x - at.x) < _boundingBoxOfStatue.x / 2 &&
            std::fabs(candidatePosition.y - at.y) < _boundingBoxOfStatue.y / 2)
            return false;
    }
    GameController* controller = GameController::Instance(engine());
    const Mines* mines = controller ? controller->GetMines() : nullptr;
    if (!mines) return true;
    return std::none_of(mines->mines.begin(), mines->mines.end(), [&](const Mine* mine) {
        const Vec3 at = mine->transform().Position();
        const float dx = at.x - candidatePosition.x;
        // Mines further apart in height than across may stand closer: the field is seen at a slant.
        const float dy = (at.y - candidatePosition.y) / 2;
        // A mine 0.7 away in height alone counts as 0.35 and is too near for a limit of 0.4; one
        // 0.7 away across is not.
        return std::sqrt(dx * dx + dy * dy) < _minDistanceFromOtherGoldMines;
    });
}

void RaiseGold::CreateGold() {
    GameController* controller = GameController::Instance(engine());
    Mines* mines = controller ? controller->GetMines() : nullptr;
    Mine* mine = mines ? mines->CreateMine(_position) : nullptr;
    // The animation looks for a Mine on its own object, so it has to be added to the mine's.
    if (mine) mine->gameObject().AddComponent<MineRiseAnimation>();
}

}  // namespace quendar
