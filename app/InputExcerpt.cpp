/*
 * Makes untrusted text printable on one line of bounded length, keeping any loss or escape
 * visible.
 */
#include "app/InputExcerpt.h"

#include <cstdio>

namespace quendar {

std::string InputExcerpt::Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, kMaxCharacters)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[5];
            // Takes exactly five chars with the terminator; the unsigned byte makes 0xe9 print as
            // \xe9, not as a sign-extended \xffffffe9.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    if (text.size() > kMaxCharacters) quoted += "...";
    return quoted;
}

}  // namespace quendar
