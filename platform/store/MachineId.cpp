/*
 * Derives an identifier peculiar to this game from the id that Linux keeps in a text file: Unique
 * tries its files in order, and the first whose first line passes the check is hashed with a key
 * and written as hex.
 */
#include "platform/store/MachineId.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace platform {
namespace {

// Never the machine id itself: it identifies the machine to every program.
constexpr std::string_view kGameKey = "quendar device id, v1";
constexpr std::size_t kIdBytes = 16;

bool IsMachineId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

std::string MachineId::FromMachineId(std::string_view machineId) {
    if (!IsMachineId(machineId) || sodium_init() < 0) return {};
    std::array<unsigned char, kIdBytes> hash{};
    // The hash covers the 32 characters as text, not the 16 bytes they spell, so the same id in
    // upper case would give another result.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(machineId.data()),
                       machineId.size(), reinterpret_cast<const unsigned char*>(kGameKey.data()), kGameKey.size());
    // Two digits for each of the 16 bytes plus the closing zero: 33 characters.
    std::array<char, 2 * kIdBytes + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    return hex.data();
}

std::string MachineId::Unique() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = FromMachineId(FirstLine(path)); !id.empty()) return id;
    return {};
}

}  // namespace platform
