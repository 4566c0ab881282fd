#include "store/Skin.h"

#include <cctype>

namespace quendar {

std::string Skin::GetSashName() const {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::isupper(static_cast<unsigned char>(name[i]))) {
            std::string sash = name.substr(i);
            sash[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sash[0])));
            return sash;
        }
    return name;
}

}  // namespace quendar
