/*
 * Copies an unreadable record to a free key.
 */
#include "store/CorruptRecords.h"

#include "platform/store/PreferenceStore.h"

namespace quendar {

std::string CorruptRecords::KeepAside(platform::PreferenceStore& plain, const std::string& key,
                                      const std::string& text) {
    std::string aside = key + ".corrupt";
    // With "x.corrupt" and "x.corrupt.1" taken, the copy goes to "x.corrupt.2"; earlier copies are
    // never overwritten.
    for (int n = 1; plain.HasKey(aside); ++n) aside = key + ".corrupt." + std::to_string(n);
    plain.SetString(aside, text);
    plain.Save();
    return aside;
}

}  // namespace quendar
