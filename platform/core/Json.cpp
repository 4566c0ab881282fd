/*
 * Reads, prints and saves JSON, reporting failures through the log and an empty or false result.
 * LoadFile hands the file's whole text to Parse. WriteFileAtomically writes a temporary file
 * beside the target, syncs it, renames it over the target and then syncs the folder, so a reader
 * of the path finds the old text or the new one, not a part.
 */
#include "platform/core/Json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it has to run before another system call can change it.
std::string LastSystemError() { return std::generic_category().message(errno); }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the loop goes on with the
        // other 6.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes text to a fresh temporary file beside the target; returns its name, or "" with reason set.
std::string WriteTemporary(const fs::path& folder, const std::string& filename, std::string_view text,
                           std::string& reason) {
    std::string pattern = (folder / ("." + filename + ".tmp.XXXXXX")).string();
    // mkstemp fills in the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        reason = "cannot create a temporary file in " + folder.string() + ": " + LastSystemError();
        return "";
    }
    // mkstemp makes the file private to its owner, hence the chmod. The sync asks for the text to
    // reach the disk before the rename makes it visible.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!ok) reason = LastSystemError();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = LastSystemError();
    }
    if (!ok) {
        ::unlink(name.data());
        return "";
    }
    return name.data();
}

}  // namespace

std::optional<nlohmann::ordered_json> Json::Parse(std::string_view text, std::string_view what) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        Log::Error("bad JSON in " + std::string(what) + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::ordered_json> Json::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("cannot read JSON file " + path + ": " + LastSystemError());
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        Log::Error("cannot read JSON file " + path);
        return std::nullopt;
    }
    return Parse(text.str(), path);
}

std::string Json::Dump(const nlohmann::ordered_json& value) {
    // Compact, on one line; bytes that are not valid UTF-8 become the replacement character
    // instead of throwing.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Json::FormatNumber(double value) {
    // Also catches -0.0, which to_chars would print as -0.
    if (value == 0.0) return "0";
    char buffer[32];
    // Gives the shortest text that reads back as the same double, such as 0.1; that is at most 24
    // characters, so the buffer suffices.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool Json::WriteFileAtomically(const std::string& path, std::string_view text) {
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string reason;
    std::string temporary = WriteTemporary(folder, target.filename().string(), text, reason);
    if (temporary.empty()) {
        Log::Error("cannot write " + path + ": " + reason);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Error("cannot write " + path + ": " + LastSystemError());
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace platform
