#pragma once
// Burns a caption into a picture, in place: the picture is drawn offscreen at
// its own size with the caption over it in the "UI/TextAnnotator" look, and
// the drawing is copied back into it. One object per caption; its routine
// waits a tenth of a second of real time first (so it runs while the game is
// stopped behind the end screen), then burns and hands the picture on.
#include <functional>
#include <string>

#include "platform/core/Image.h"
#include "platform/core/Routine.h"

namespace platform {
class Engine;
}

namespace quendar {

class TextAnnotatorScaffold;

class AnnotateTextureWithTextImpl {
public:
    static constexpr double kWait = 0.1;

    explicit AnnotateTextureWithTextImpl(platform::Engine& engine) : engine_(engine) {}

    // Start it on a component that outlives the picture's use: after the wait it
    // burns text into texture and calls result with it. An empty text burns nothing.
    platform::Routine Annotate(platform::Image& texture, std::string text,
                               std::function<void(platform::Image&)> result);
    // Burns text into picture at once in the scaffold's look; false (logged) when it cannot draw.
    static bool Burn(platform::Image& picture, const std::string& text, const TextAnnotatorScaffold& look);

private:
    // The look of the template, or the code defaults when it cannot be made.
    void BurnInTemplateLook(platform::Image& picture, const std::string& text);

    platform::Engine& engine_;
};

}  // namespace quendar
