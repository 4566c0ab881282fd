#pragma once
// A key-value store whose file only the holder of its key can read or forge:
// the whole map (StoreCodec) sealed in one box with XChaCha20-Poly1305 under a
// fresh random nonce at every save. The file is "QKS1", the nonce, the box.
//
// Values live in memory from Open on (KeyValueStore holds them); Save writes
// the whole map to a new file and renames it over the old one, so the file is
// always a whole box. Main thread only.
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreKey.h"

namespace platform {

class EncipheredStore : public KeyValueStore {
public:
    // Opens or creates the store at path under key. Never fails: a file that is
    // not a box this key opens (corrupt, cut short, another program's, another
    // key's) or that cannot be read is logged, moved aside to "<path>.corrupt"
    // (or ".corrupt.N") and the store starts empty.
    static std::unique_ptr<EncipheredStore> Open(const std::string& path, const StoreKey& key);

    // Seals the whole map into a new file and renames it over the old one.
    bool Save() override;

    const std::string& Path() const { return path_; }

private:
    EncipheredStore(std::string path, const StoreKey& key) : path_(std::move(path)), key_(key) {}

    void LoadFile();
    // The map in the box, or nullopt with the reason set.
    std::optional<Values> Unseal(const std::string& file, std::string& reason) const;
    std::string Seal(const std::string& plain) const;

    std::string path_;
    StoreKey key_;
};

}  // namespace platform
