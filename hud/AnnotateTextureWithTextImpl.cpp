/*
 * Draws a caption with a shadow into a picture. Annotate waits, then BurnInTemplateLook takes the
 * look from a temporary template instance, or the defaults if there is none, and Burn renders
 * picture and text off screen and reads the result back. The caller's picture is replaced only at
 * the very end, so a failed draw leaves it as it was.
 */
#include "hud/AnnotateTextureWithTextImpl.h"

#include <optional>

#include "hud/TextAnnotatorScaffold.h"
#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SoftwareRenderer.h"

namespace quendar {

using platform::Image;
using platform::Vec2;

// The picture is held by reference across the wait, so it must outlive the routine; the text is
// the routine's own copy. The callback runs even when no caption could be drawn.
platform::Routine AnnotateTextureWithTextImpl::Annotate(Image& texture, std::string text,
                                                        std::function<void(Image&)> result) {
    co_await platform::WaitForSecondsRealtime{kWait};
    BurnInTemplateLook(texture, text);
    if (result) result(texture);
}

void AnnotateTextureWithTextImpl::BurnInTemplateLook(Image& picture, const std::string& text) {
    platform::GameObject* scaffold = engine_.Instantiate(TextAnnotatorScaffold::kTemplate);
    const TextAnnotatorScaffold* look = scaffold ? scaffold->GetComponent<TextAnnotatorScaffold>() : nullptr;
    if (look) Burn(picture, text, *look);
    else Burn(picture, text, TextAnnotatorScaffold{});
    // Destroyed only after Burn, because look points into a component of this object.
    if (scaffold) engine_.Destroy(scaffold);
}

bool AnnotateTextureWithTextImpl::Burn(Image& picture, const std::string& text, const TextAnnotatorScaffold& look) {
    if (text.empty()) return true;
    const int width = picture.Width(), height = picture.Height();
    std::unique_ptr<platform::SoftwareRenderer> target = platform::SoftwareRenderer::Create(width, height);
    if (!target) return false;
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    const platform::DrawKey key{0, 0, 0, platform::DrawSpace::Screen};
    // Text size and shadow offset are fractions of the picture's height, so the caption scales
    // with it: a textSize of 0.1 on a picture 1000 high gives 100. The centre is a fraction of
    // width and height.
    const float fontSize = look.textSize * size.y;
    const Vec2 at{look.textCentre.x * size.x, look.textCentre.y * size.y};
    const float shadow = look.shadowOffset * size.y;
    platform::DrawList list;
    list.Picture(key, picture, {0, 0}, {size.x, 0}, {0, size.y});
    list.Text(key, at + Vec2{shadow, shadow}, text, fontSize, look.shadowColor, platform::TextAlign::Center);
    list.Text(key, at, text, fontSize, look.textColor, platform::TextAlign::Center);
    list.Sort();
    target->Render(list, platform::Camera{}, platform::Color::Clear());
    std::optional<Image> drawn = target->Capture();
    // A capture of another size counts as a failure, so callers can rely on the picture keeping
    // its dimensions.
    if (!drawn || drawn->Width() != width || drawn->Height() != height) {
        platform::Log::Error("AnnotateTextureWithTextImpl: the captioned picture could not be read back");
        return false;
    }
    picture = std::move(*drawn);
    return true;
}

}  // namespace quendar
