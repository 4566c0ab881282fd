#include "platform/render/RasterDrawer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Fonts.h"

namespace platform {

void RasterDrawer::Draw(const DrawList& sortedList, const Camera& camera, Color clear) {
    texts_.BeginFrame();
    Camera view = camera;
    view.SetViewport({static_cast<float>(frame_.Width()), static_cast<float>(frame_.Height())});
    shapes_.SetView(view);
    frame_.Clear(Rgba8::FromColor(clear));
    FindHiddenBoxes(sortedList);
    const std::vector<DrawCommand>& commands = sortedList.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        frame_.SetHidden(hidden_[i]);
        if (command.kind == DrawCommand::Kind::Text) {
            DrawText(sortedList, command, view);
        } else if (command.kind == DrawCommand::Kind::Picture) {
            DrawPicture(sortedList, command);
        } else if (shapes_.Build(sortedList, command)) {
            // A convex fill goes a row at a time over the whole shape rather than triangle by triangle.
            if (!shapes_.ConvexFill().empty()) frame_.FillConvex(shapes_.ConvexFill(), Rgba8::FromColor(command.color));
            else frame_.FillTriangles(shapes_.Fill(), Rgba8::FromColor(command.color));
            frame_.FillTriangles(shapes_.Outline(), Rgba8::FromColor(command.outline));
        }
    }
    frame_.SetHidden({});
    texts_.DropUnused([](TextMask&) {});
}

void RasterDrawer::FindHiddenBoxes(const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.Commands();
    hidden_.resize(commands.size());
    PixelBox largest;
    for (std::size_t i = commands.size(); i-- > 0;) {
        hidden_[i] = largest;
        const DrawCommand& command = commands[i];
        Vec2 lo, hi;
        if (Rgba8::FromColor(command.color).a != 255 || !shapes_.UprightRectangle(list, command, lo, hi)) continue;
        const PixelBox covered = frame_.PixelsOf(lo, hi);
        if (covered.Area() > largest.Area()) largest = covered;
    }
}

void RasterDrawer::DrawText(const DrawList& list, const DrawCommand& command, const Camera& view) {
    const std::optional<TextToDraw> text = TextToDrawOf(list, command, view);
    if (!text) return;
    const TextMask* mask = texts_.FindOrMake(text->text, text->pixelSize, command.align, MakeMask);
    if (!mask) return;
    const auto [left, top] = TextCache<TextMask>::TopLeft(text->anchor, mask->width, mask->height, command.align);
    frame_.BlendMask(mask->coverage, mask->width, mask->height, left, top, Rgba8::FromColor(command.color));
}

void RasterDrawer::DrawPicture(const DrawList& list, const DrawCommand& command) {
    const std::span<const Vec2> corners = list.PointsOf(command);
    if (!command.picture || command.key.space != DrawSpace::Screen || corners.size() != 3) return;
    frame_.DrawPicture(*command.picture, corners[0], corners[1], corners[2], Rgba8::FromColor(command.color));
}

std::optional<RasterDrawer::TextMask> RasterDrawer::MakeMask(const std::string& text, float pixelSize,
                                                             TextAlign align) {
    SDL_Surface* white = Fonts::RenderWhite(text, pixelSize, align);
    if (!white) return std::nullopt;
    // The glyphs are white, so a pixel's alpha is all there is to keep.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(white);
    if (!rgba) {
        Log::Error(std::string("RasterDrawer: cannot read a text's pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    TextMask mask{std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h), rgba->w, rgba->h};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) mask.coverage[static_cast<std::size_t>(y) * rgba->w + x] = row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return mask;
}

}  // namespace platform
