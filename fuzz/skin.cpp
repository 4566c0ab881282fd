// Skin files are content a modder can change: reading one must either refuse it
// (logged) or give a skin whose attachments every slot and level can ask for.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzFolder.h"
#include "store/Skin.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto json = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    const std::optional<quendar::Skin> skin = quendar::Skin::Read(json, "fuzz");
    if (!skin) return 0;
    (void)skin->GetSashName();
    for (const char* slot : {"weapon", "bag", "helm", "Quiver1", "Arrow1", "giant-helm"})
        for (int level : {std::numeric_limits<int>::min(), -1, 0, 1, 4, std::numeric_limits<int>::max()})
            (void)skin->AttachmentFor(slot, level);
    return 0;
}
