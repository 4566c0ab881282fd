/*
 * Swaps the translation in force and bumps a generation number that marks earlier results stale.
 */
#include "platform/ui/TextTranslator.h"

namespace platform {

TextTranslator& TextTranslator::Of(Engine& engine) { return engine.GetOrCreateSystem<TextTranslator>(); }

void TextTranslator::Set(Translate translate) {
    translate_ = std::move(translate);
    Retranslate();
}

}  // namespace platform
