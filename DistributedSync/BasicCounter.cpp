/*
 * Checks each step's sign before touching the count, so a refused step leaves it unchanged.
 */
#include "DistributedSync/BasicCounter.h"

#include "DistributedSync/CanNotUseNegativeValuesAsInputToCounter.h"
#include "platform/core/Numeric.h"

namespace quendar {

void BasicCounter::Add(int amount) {
    if (amount < 0) throw CanNotUseNegativeValuesAsInputToCounter();
    _amount = platform::SaturatingAdd(_amount, amount);
}

void BasicCounter::Subtract(int amount) {
    if (amount < 0) throw CanNotUseNegativeValuesAsInputToCounter();
    // Negation cannot overflow here, as amount is at least 0.
    _amount = platform::SaturatingAdd(_amount, -amount);
}

}  // namespace quendar
