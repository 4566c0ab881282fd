#include "units/AttackMoves.h"

namespace quendar {

void AttackMoves::Gather(std::initializer_list<const AnimationList*> lists) {
    std::vector<std::string>& names = moves_.Edit();
    names.clear();
    for (const AnimationList* list : lists) names.insert(names.end(), list->begin(), list->end());
}

}  // namespace quendar
