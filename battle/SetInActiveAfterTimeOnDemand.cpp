/*
 * Reuses the inherited delay coroutine, started by a call instead of by enabling.
 */
#include "battle/SetInActiveAfterTimeOnDemand.h"

namespace quendar {

void SetInActiveAfterTimeOnDemand::StartTimer() { StartCoroutine(DeactivateAfterWait()); }

}  // namespace quendar
