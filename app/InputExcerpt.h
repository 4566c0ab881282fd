#pragma once
// How the runner quotes input it refuses: a message names the bad value, but
// a 50 MB line or raw binary must not flood the terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace quendar {

class InputExcerpt {
public:
    static constexpr std::size_t kMaxCharacters = 80;

    // The text in double quotes, cut after kMaxCharacters (then "..." follows the
    // quote), with quotes, backslashes and unprintable bytes escaped as \" \\ \xNN.
    static std::string Quote(std::string_view text);
};

}  // namespace quendar
