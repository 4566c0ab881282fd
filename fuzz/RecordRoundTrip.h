#pragma once
// The shared check of a saved record's reader: any text stored under the
// record's key loads without a crash and saves as a record that reads back
// whole to the same values. A failed check traps, which the fuzzer reports.
#include <memory>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "platform/store/PreferenceStore.h"

namespace quendar::fuzz {

// Runs the check on text in a fresh store and returns that store, now holding
// the saved record.
template <class Record>
std::unique_ptr<platform::PreferenceStore> CheckRecordRoundTrip(const std::string& text) {
    Scratch().Clear();
    auto prefs = platform::PreferenceStore::Open((Scratch().path() / "prefs.db").string());
    prefs->SetString(Record::kKey, text);
    Record loaded(*prefs);
    loaded.Load();
    if (!loaded.Save()) __builtin_trap();

    Record again(*prefs);
    std::string problem;
    if (!again.Read(prefs->GetString(Record::kKey), problem)) __builtin_trap();
    if (again.ToJson() != loaded.ToJson()) __builtin_trap();
    return prefs;
}

}  // namespace quendar::fuzz
