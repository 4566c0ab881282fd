#include "services/Localization.h"

namespace quendar {

// No translations are loaded yet: every term shows as its English source.
std::string Localization::Localize(const std::string& phrase) { return phrase; }

}  // namespace quendar
