#pragma once
// Where the one cloud copy of the player's records is kept: a named byte
// record per player, read and written whole.
#include <functional>
#include <optional>
#include <string>

namespace quendar {

class ICloudDataStore {
public:
    // Hears a read: false when it failed; on success the bytes, or none when
    // there is no previous save.
    using BytesRead = std::function<void(bool succeeded, std::optional<std::string> bytes)>;

    virtual ~ICloudDataStore() = default;
    // Reads the cloud record; read hears it, now or later.
    virtual void Load(BytesRead read) = 0;
    // Writes the cloud record (logged; a failure is only logged).
    virtual void Save(const std::string& bytes) = 0;
};

}  // namespace quendar
