#pragma once
// A count that only moves by non-negative steps up or down. Gems and every
// item are counted through it.
namespace quendar {

class ICounter {
public:
    virtual ~ICounter() = default;

    // The current count.
    virtual int Count() const = 0;
    // Raises the count by amount; a negative amount throws CanNotUseNegativeValuesAsInputToCounter, changing nothing.
    virtual void Add(int amount) = 0;
    // Lowers the count by amount, below 0 if need be; a negative amount throws as Add does.
    virtual void Subtract(int amount) = 0;
};

}  // namespace quendar
