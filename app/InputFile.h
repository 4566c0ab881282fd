#pragma once
// Reading the runner's input files (scripts, preferences). A folder opens as
// a stream on Linux and reads as nothing, so only a regular file is accepted.
#include <optional>
#include <string>

namespace quendar {

class InputFile {
public:
    // The file's whole text; nothing, with a one-line reason naming what (a
    // "script") and where, when it is not a regular file that can be read.
    static std::optional<std::string> Read(const std::string& path, const std::string& what, std::string& error);
};

}  // namespace quendar
