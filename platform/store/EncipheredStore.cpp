/*
 * Open makes the parent folder and loads any existing file into the in-memory map; a file that
 * fails at any stage is moved aside with its reason logged. Loading runs ReadWhole, Unseal and
 * StoreCodec::Decode in turn, and Save runs the same path backwards through Encode, Seal and an
 * atomic write. Load and Save both start libsodium before using the cipher, which is harmless to
 * repeat.
 */
#include "platform/store/EncipheredStore.h"

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/CorruptFile.h"
#include "platform/store/StoreCodec.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Marks our files and, as the box's associated data, ties the box to this format.
constexpr std::string_view kMagic = "QKS1";
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
// The tag is the box's extra length over its plain text: 100 bytes of plain text make a box of
// 116.
constexpr std::size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// libsodium takes unsigned bytes; this only views the text's memory, which must outlive the call
// it is passed to.
const auto* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The whole file, or nullopt with the reason set when it cannot be read.
std::optional<std::string> ReadWhole(const std::string& path, std::string& reason) {
    std::error_code ec;
    // Some platforms let a stream open a folder and fail only on reading, so this is checked first
    // to give a clear reason.
    if (fs::is_directory(path, ec)) {
        reason = "a folder is in the way";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        reason = "cannot be opened";
        return std::nullopt;
    }
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    if (file.bad()) {
        reason = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::unique_ptr<EncipheredStore> EncipheredStore::Open(const std::string& path, const StoreKey& key) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::unique_ptr<EncipheredStore> store(new EncipheredStore(path, key));
    store->LoadFile();
    return store;
}

void EncipheredStore::LoadFile() {
    // A path with nothing at it is a new store, not an error, and no file appears until the first
    // Save with changes.
    if (!CorruptFile::Exists(path_)) return;
    std::string reason;
    std::optional<Values> values;
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        reason = "the cipher library cannot start";
    } else if (std::optional<std::string> file = ReadWhole(path_, reason)) {
        values = Unseal(*file, reason);
    }
    if (values) {
        // Load, unlike the setters, leaves the values unmarked, so a store just opened has nothing
        // to save.
        for (auto& [key, value] : *values) Load(key, std::move(value));
        return;
    }
    const std::string where = "enciphered store: " + path_;
    std::string aside = CorruptFile::MoveAside(path_);
    if (aside.empty()) {
        Log::Error(where + " " + reason + " and cannot be moved aside; the store starts empty");
        return;
    }
    Log::Error(where + " " + reason + "; moved it to " + aside + " and started an empty store");
}

std::optional<KeyValueStore::Values> EncipheredStore::Unseal(const std::string& file, std::string& reason) const {
    const std::string_view bytes = file;
    // The smallest file is 4 + 24 + 16 = 44 bytes, the box of an empty plain text. Checking this
    // first keeps the slices below in range and the subtraction of kTagBytes from wrapping round.
    if (bytes.size() < kMagic.size() + kNonceBytes + kTagBytes || bytes.substr(0, kMagic.size()) != kMagic) {
        reason = "is not an enciphered store";
        return std::nullopt;
    }
    const std::string_view nonce = bytes.substr(kMagic.size(), kNonceBytes);
    const std::string_view box = bytes.substr(kMagic.size() + kNonceBytes);
    std::string plain(box.size() - kTagBytes, '\0');
    unsigned long long plainBytes = 0;
    // Decryption checks the tag over the box and the magic, so one changed byte, or another key,
    // makes it fail.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainBytes,
                                                   nullptr, Bytes(box), box.size(), Bytes(kMagic), kMagic.size(),
                                                   Bytes(nonce), key_.data()) != 0) {
        reason = "does not open with this key (damaged, or sealed under another key)";
        return std::nullopt;
    }
    std::optional<Values> values = StoreCodec::Decode(std::string_view(plain).substr(0, plainBytes));
    // The deciphered copy is wiped whether or not decoding worked.
    sodium_memzero(plain.data(), plain.size());
    if (!values) reason = "holds records this game does not write";
    return values;
}

std::string EncipheredStore::Seal(const std::string& plain) const {
    std::string file(kMagic);
    // Sized for everything at once, as the cipher writes straight into the string behind the
    // nonce.
    file.resize(kMagic.size() + kNonceBytes + plain.size() + kTagBytes);
    auto* nonce = reinterpret_cast<unsigned char*>(file.data() + kMagic.size());
    // A nonce must not serve twice under one key; 24 random bytes make a repeat negligibly
    // unlikely without keeping a counter.
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long boxBytes = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &boxBytes, Bytes(plain), plain.size(),
                                               Bytes(kMagic), kMagic.size(), nullptr, nonce, key_.data());
    return file;
}

bool EncipheredStore::Save() {
    if (!HasPendingChanges()) return true;
    if (sodium_init() < 0) {
        Log::Error("enciphered store: cannot save " + path_ + ": the cipher library cannot start; the changes stay pending");
        return false;
    }
    // All values go in, not just the changed ones, because the single box cannot be altered in
    // part.
    std::string plain = StoreCodec::Encode(values());
    const std::string file = Seal(plain);
    sodium_memzero(plain.data(), plain.size());
    if (!Json::WriteFileAtomically(path_, file)) {
        Log::Error("enciphered store: cannot save " + path_ + "; the changes stay pending");
        return false;
    }
    // Reached only after the write succeeded; the earlier returns leave the changes pending for
    // another try.
    MarkSaved();
    return true;
}

}  // namespace platform
