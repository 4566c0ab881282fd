#pragma once
// Thrown by a counter handed a negative step: giving or spending a negative
// amount is a caller's mistake, never a way to move the other direction.
#include <exception>

namespace quendar {

class CanNotUseNegativeValuesAsInputToCounter : public std::exception {
public:
    // The exception's name, for logs.
    const char* what() const noexcept override { return "CanNotUseNegativeValuesAsInputToCounter"; }
};

}  // namespace quendar
