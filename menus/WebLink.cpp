/*
 * Tests a link's text by its scheme, host and characters, and passes it on to ExternalLinks only
 * when every test holds.
 */
#include "menus/WebLink.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Log.h"
#include "services/ExternalLinks.h"

namespace quendar {

namespace {
constexpr std::string_view kScheme = "https://";
}

bool WebLink::IsSafe(const std::string& link) {
    if (!link.starts_with(kScheme)) return false;
    const std::string_view rest = std::string_view(link).substr(kScheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // The cast matters where char is signed: a byte above 0x7F would be negative there and count
    // as a control character.
    const bool plain = std::none_of(link.begin(), link.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '\\';
    });
    // Only the host part is searched for '@', so one later in the path or query is allowed.
    return plain && !host.empty() && host.find('@') == std::string_view::npos;
}

bool WebLink::Open(platform::Engine& engine, const std::string& link) {
    if (!IsSafe(link)) {
        platform::Log::Warning("Not opening \"" + link + "\": only https:// web addresses are opened");
        return false;
    }
    return ExternalLinks::Of(engine).Open(link);
}

}  // namespace quendar
