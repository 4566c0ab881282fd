/*
 * Turns a sorted draw list into pixels in two stages: the caller's thread first works each command
 * out into fills_, then bands of rows play that one list at the same time. A pass from the last
 * command to the first comes before the recording, to find what later opaque rectangles will
 * cover, so that shapes can skip those pixels. The bands only read fills_ and each writes its own
 * rows, which is why they need no lock between them.
 */
#include "platform/render/RasterDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/core/Log.h"
#include "platform/render/Fonts.h"

namespace platform {

void RasterDrawer::Draw(const DrawList& sortedList, const Camera& camera, Color clear) {
    texts_.BeginFrame();
    Camera view = camera;
    view.SetViewport({static_cast<float>(frame_.Width()), static_cast<float>(frame_.Height())});
    shapes_.SetView(view);
    FindHiddenBoxes(sortedList);
    RecordFills(sortedList, view);
    DrawBands(Rgba8::FromColor(clear));
    // Only after the bands are drawn, since fills_ points into the masks kept here. The callback
    // is empty because a mask's vector frees its own bytes.
    texts_.DropUnused([](TextMask&) {});
}

void RasterDrawer::RecordFills(const DrawList& list, const Camera& view) {
    fills_.Clear();
    const std::vector<DrawCommand>& commands = list.Commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& command = commands[i];
        if (command.kind == DrawCommand::Kind::Text) {
            RecordText(list, command, view);
        } else if (command.kind == DrawCommand::Kind::Picture) {
            RecordPicture(list, command);
        } else if (shapes_.Build(list, command)) {
            const Rgba8 color = Rgba8::FromColor(command.color);
            // A convex fill goes a row at a time over the whole shape rather than triangle by triangle.
            if (!shapes_.ConvexFill().empty()) fills_.AddConvex(shapes_.ConvexFill(), color, hidden_[i]);
            else fills_.AddTriangles(shapes_.Fill(), color, hidden_[i]);
            // Recorded after the fill, so the outline lies over it.
            fills_.AddTriangles(shapes_.Outline(), Rgba8::FromColor(command.outline), hidden_[i]);
        }
    }
}

void RasterDrawer::DrawBands(Rgba8 clear) {
    if (!workers_) workers_ = std::make_unique<WorkerThreads>(WorkersToStart());
    // More bands than threads, so that the rows full of figures do not leave the
    // other threads waiting on one.
    const int threads = workers_->Threads();
    const int bands = threads == 1 ? 1 : threads * 2;
    const int height = frame_.Height();
    workers_->Run(bands, [&](int band) {
        // Neighbouring bands work out their shared edge by the same division, so no row is missed
        // or drawn twice: 100 rows in 16 bands split at 0, 6, 12, 18, 25 and so on.
        Rasterizer rows(frame_, height * band / bands, height * (band + 1) / bands);
        rows.Clear(clear);
        fills_.PlayInto(rows);
    });
}

int RasterDrawer::WorkersToStart() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());  // 0 when unknown
    // The caller is one of the threads, hence the one less: 4 cores start 3 workers, 16 start 7,
    // and an unknown count starts none.
    return std::clamp(cores, 1, kMaxThreads) - 1;
}

void RasterDrawer::FindHiddenBoxes(const DrawList& list) {
    const std::vector<DrawCommand>& commands = list.Commands();
    hidden_.resize(commands.size());
    PixelBox largest;
    for (std::size_t i = commands.size(); i-- > 0;) {
        // Stored before this command's own rectangle is looked at, so that a command never hides
        // itself. With a 50x50 opaque rectangle drawn last over a 100x100 one, the larger skips
        // the smaller's box, and whatever comes before both skips the larger's.
        hidden_[i] = largest;
        const DrawCommand& command = commands[i];
        Vec2 lo, hi;
        // A translucent rectangle lets what lies under it show, so it can hide nothing.
        if (Rgba8::FromColor(command.color).a != 255 || !shapes_.UprightRectangle(list, command, lo, hi)) continue;
        const PixelBox covered = frame_.PixelsOf(lo, hi);
        if (covered.Area() > largest.Area()) largest = covered;
    }
}

void RasterDrawer::RecordText(const DrawList& list, const DrawCommand& command, const Camera& view) {
    const std::optional<TextToDraw> text = TextToDrawOf(list, command, view);
    if (!text) return;
    // The colour is no part of the lookup: a mask holds coverage alone and is tinted when played,
    // so one mask serves a text in any colour.
    const TextMask* mask = texts_.FindOrMake(text->text, text->pixelSize, command.align, MakeMask);
    if (!mask) return;
    const auto [left, top] = TextCache<TextMask>::TopLeft(text->anchor, mask->width, mask->height, command.align);
    fills_.AddMask(mask->coverage, mask->width, mask->height, left, top, Rgba8::FromColor(command.color));
}

void RasterDrawer::RecordPicture(const DrawList& list, const DrawCommand& command) {
    const std::span<const Vec2> corners = list.PointsOf(command);
    // Corners are top left, top right and bottom left, already in screen pixels as no camera is
    // applied; a picture in another space is not drawn.
    if (!command.picture || command.key.space != DrawSpace::Screen || corners.size() != 3) return;
    fills_.AddPicture(*command.picture, corners[0], corners[1], corners[2], Rgba8::FromColor(command.color));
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
        // Rows are stepped by pitch, which may be more than four bytes a pixel, while the mask is
        // packed without gaps.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) mask.coverage[static_cast<std::size_t>(y) * rgba->w + x] = row[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return mask;
}

}  // namespace platform
