#pragma once
// Translation of localisation terms; a term without a translation shows as itself.
#include <string>

namespace quendar {

class Localization {
public:
    static std::string Localize(const std::string& phrase);
};

}  // namespace quendar
