// The texts files are content: any bytes in one must give the texts of an
// object of strings and, for anything else, the language falls back to English
// (English terms shown as themselves). The same bytes serve as the English and
// the French file, read with French chosen, and as a text put in display order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Preferences.h"
#include "services/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    std::filesystem::create_directory(quendar::fuzz::Scratch().path() / "Texts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using quendar::Localization;
    quendar::fuzz::Scratch().Write(std::string(Localization::kTextsPath) + ".json", data, size);
    quendar::fuzz::Scratch().Write(std::string(Localization::kTextsFolder) + "French.json", data, size);
    platform::EngineOptions options;
    options.contentRoot = quendar::fuzz::Scratch().path().string();
    options.preferencesPath = (quendar::fuzz::Scratch().path() / "prefs.db").string();
    platform::Engine engine(options);
    platform::Preferences(engine).SetString(Localization::kLanguageKey, "French");
    Localization& texts = Localization::Of(engine);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = nlohmann::ordered_json::parse(std::string_view(bytes), nullptr, false);
    bool usable = parsed.is_object();
    if (usable)
        for (const auto& [term, text] : parsed.items()) usable = usable && text.is_string();
    if (usable) {
        for (const auto& [term, text] : parsed.items()) {
            if (texts.Text(term) != text.get<std::string>()) __builtin_trap();
            texts.Shown(text.get<std::string>());
        }
    } else if (texts.HasText("tip_poison") || texts.Text("tip_poison") != "tip_poison") {
        __builtin_trap();
    }
    // Putting any bytes in display order is safe, and leaves a plain ASCII text as it is.
    const std::string shown = Localization::FixedForDisplay(bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii && shown != bytes) __builtin_trap();
    texts.Shown(bytes);
    return 0;
}
