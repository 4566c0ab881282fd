#include "services/Localization.h"

#include "platform/core/Log.h"

namespace quendar {

Localization& Localization::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<Localization>(); }

std::string Localization::Localize(platform::Engine& engine, const std::string& phrase) {
    return Of(engine).Text(phrase);
}

std::string Localization::Text(const std::string& term) {
    const Texts& texts = Loaded();
    const auto it = texts.find(term);
    return it == texts.end() ? term : it->second;
}

bool Localization::HasText(const std::string& term) { return Loaded().contains(term); }

std::optional<Localization::Texts> Localization::ReadTexts(const platform::json& file, const std::string& what) {
    if (!file.is_object()) {
        platform::Log::Error("texts \"" + what + "\" are not an object of terms; terms show as themselves");
        return std::nullopt;
    }
    Texts texts;
    for (const auto& [term, text] : file.items()) {
        if (!text.is_string()) {
            platform::Log::Error("texts \"" + what + "\": the text of \"" + term +
                                 "\" is not a string; terms show as themselves");
            return std::nullopt;
        }
        texts.emplace(term, text.get<std::string>());
    }
    return texts;
}

const Localization::Texts& Localization::Loaded() {
    if (!texts_) {
        // The template library has logged a missing or unreadable file already.
        const platform::json* file = engine_.templates().Get(kTextsPath);
        std::optional<Texts> read = file ? ReadTexts(*file, kTextsPath) : std::nullopt;
        texts_ = read ? std::move(*read) : Texts{};
    }
    return *texts_;
}

}  // namespace quendar
