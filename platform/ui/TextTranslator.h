#pragma once
// What the engine's texts show for what they hold. The game installs the
// translation in force; every UiText then draws the translation of its text,
// so a change of language reaches every text on screen at its next draw.
// Without a translation a text shows as written.
#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace platform {

class TextTranslator final : public EngineSystem {
public:
    using Translate = std::function<std::string(const std::string&)>;

    explicit TextTranslator(Engine&) {}
    // The engine's translator.
    static TextTranslator& Of(Engine& engine);

    // Installs the translation (empty: none); every text is translated anew.
    void Set(Translate translate);
    // Every text is translated anew, as after a change of language.
    void Retranslate() { ++generation_; }
    // What a text holding `text` shows.
    std::string Shown(const std::string& text) const { return translate_ ? translate_(text) : text; }
    // Grows by one whenever what texts show may have changed.
    unsigned generation() const { return generation_; }

private:
    Translate translate_;
    unsigned generation_ = 0;
};

}  // namespace platform
