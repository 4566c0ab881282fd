/*
 * Reads a file whole, as raw bytes, and reports failure through an empty result and a one-line
 * reason.
 */
#include "app/InputFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/InputExcerpt.h"

namespace quendar {

std::optional<std::string> InputFile::Read(const std::string& path, const std::string& what, std::string& error) {
    std::error_code status;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, status)) file.open(path, std::ios::binary);
    std::stringstream text;
    if (file) text << file.rdbuf();
    // An empty file sets the fail bit on text, not on file, so it still counts as read and yields
    // "".
    if (!file.is_open() || file.bad()) {
        error = "cannot read the " + what + " " + InputExcerpt::Quote(path) + " (it must be a readable file)";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace quendar
