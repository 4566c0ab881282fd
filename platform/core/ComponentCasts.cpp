/*
 * Works out the answer for a pair of classes on a miss and stores refusals too, so neither outcome
 * needs a second dynamic_cast.
 */
#include "platform/core/ComponentCasts.h"

namespace platform {

const ComponentCasts::Cast* ComponentCasts::Learn(const std::type_info& made, const std::type_info& wanted,
                                                  const void* cast, const void* component) {
    Row* row = rows_.Find(wanted);
    if (!row) {
        // A deque's emplace_back leaves earlier elements in place, so the pointers held by the
        // tables stay valid.
        row = &rowStore_.emplace_back();
        rows_.Insert(wanted, row);
    }
    Cast& learnt = castStore_.emplace_back();
    learnt.isA = cast != nullptr;
    if (cast) learnt.offset = static_cast<const char*>(cast) - static_cast<const char*>(component);
    row->Insert(made, &learnt);
    return &learnt;
}

}  // namespace platform
