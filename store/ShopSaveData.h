#pragma once
// The shop save record "items": the gem ledger and every item's ledger, as one
// JSON object kept in both the enciphered and the plain store
// (ProtectedPlayerPrefs). Its fields, in the order written:
//   "gems"                  the balance; the older form, read only without "distributedGems"
//   "distributedGems"       the gem ledger's cells
//   "inventory"             each item's count; the older form, read only without "inventoryDistributed"
//   "inventoryDistributed"  each item's ledger's cells
//
// The record is loaded once per engine, on the first read or change of a count;
// every change is saved at once. A record that cannot be read whole is kept
// aside in the plain store under "items.corrupt" (or ".corrupt.N") before the
// save after its load replaces it, so nothing of it is lost.
#include <string>

#include "platform/core/Engine.h"

namespace quendar {

class ShopSaveData final : public platform::EngineSystem {
public:
    static constexpr const char* kKey = "items";

    explicit ShopSaveData(platform::Engine& engine) : engine_(engine) {}
    // The engine's record.
    static ShopSaveData& Of(platform::Engine& engine);

    // Reads the record once per engine (the enciphered copy first) into the gem
    // and item ledgers and writes it back at once in the current form; with no
    // copy in either store, this installation starts from nothing.
    void Load();
    // Writes the ledgers to both stores; loads the record first when it was not yet.
    void Save();
    // Merges the ledgers of a cloud copy's record text into the local ones and
    // saves; text that does not parse as a record merges nothing (logged).
    void MergeInCloudSaveData(const std::string& text);

private:
    // Copies text under the first free "items.corrupt[.N]" of the plain store and saves it.
    void KeepAside(const std::string& text);

    platform::Engine& engine_;
    bool _isLoaded = false;
};

}  // namespace quendar
