#pragma once
// One plain count: a cell of a per-installation ledger. It may fall below 0.
#include "DistributedSync/ICounter.h"

namespace quendar {

class BasicCounter final : public ICounter {
public:
    // A cell holding amount.
    explicit BasicCounter(int amount = 0) : _amount(amount) {}

    // The cell's count, which may be below 0.
    int Count() const override { return _amount; }
    // Both hold the count at int's ends rather than overflow.
    void Add(int amount) override;
    void Subtract(int amount) override;

private:
    int _amount;
};

}  // namespace quendar
