// The English texts are a content file: any bytes in it must give the texts of an
// object of strings and, for anything else, every term shown as itself.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/FuzzFolder.h"
#include "platform/core/Engine.h"
#include "services/Localization.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quendar::fuzz::FuzzFolder::SilenceLog();
    std::filesystem::create_directory(quendar::fuzz::Scratch().path() / "Texts");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quendar::fuzz::Scratch().Write(std::string(quendar::Localization::kTextsPath) + ".json", data, size);
    platform::EngineOptions options;
    options.contentRoot = quendar::fuzz::Scratch().path().string();
    options.preferencesPath = (quendar::fuzz::Scratch().path() / "prefs.db").string();
    platform::Engine engine(options);
    quendar::Localization& texts = quendar::Localization::Of(engine);
    const auto parsed =
        nlohmann::ordered_json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
    bool usable = parsed.is_object();
    if (usable)
        for (const auto& [term, text] : parsed.items()) usable = usable && text.is_string();
    if (usable) {
        for (const auto& [term, text] : parsed.items())
            if (texts.Text(term) != text.get<std::string>()) __builtin_trap();
    } else if (texts.HasText("tip_poison") || texts.Text("tip_poison") != "tip_poison") {
        __builtin_trap();
    }
    return 0;
}
