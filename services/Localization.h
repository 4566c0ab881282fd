#pragma once
// The game's texts: an English text for each localisation term, read once per
// engine from the content file "Texts/English" ({"term": "text", ...}). A term
// without a text shows as itself (English sentences used as terms need none).
// A file that is missing, not valid JSON, not an object or holding anything but
// strings is logged in one line and every term then shows as itself.
#include <map>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Settings.h"

namespace quendar {

class Localization final : public platform::EngineSystem {
public:
    // The content file of the English texts.
    static constexpr const char* kTextsPath = "Texts/English";

    explicit Localization(platform::Engine& engine) : engine_(engine) {}
    // The engine's texts.
    static Localization& Of(platform::Engine& engine);
    // The text the engine shows for the phrase: its English text, or the phrase itself.
    static std::string Localize(platform::Engine& engine, const std::string& phrase);

    // The term's English text, or the term itself when it has none.
    std::string Text(const std::string& term);
    // Whether the term has an English text of its own.
    bool HasText(const std::string& term);

    using Texts = std::map<std::string, std::string>;
    // The texts of a parsed texts file; nothing, after one log line naming `what`,
    // unless it is an object whose every value is a string.
    static std::optional<Texts> ReadTexts(const platform::json& file, const std::string& what);

private:
    // The texts of the content file, read on first use.
    const Texts& Loaded();

    platform::Engine& engine_;
    std::optional<Texts> texts_;
};

}  // namespace quendar
