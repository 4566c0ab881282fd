/*
 * Draws one frame's command list through an SDL_Renderer it borrows. Draw fills the viewport, then
 * takes the commands in list order: shapes are cut into triangles by shapes_ and pass through one
 * reused vertex buffer, texts come from a cache of white textures tinted as they are copied, and
 * pictures get a texture that lasts for one draw. The caller sets any viewport beforehand,
 * presents afterwards, and must destroy the drawer before the renderer, which owns the cached
 * textures.
 */
#include "platform/render/SdlDrawer.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Fonts.h"

namespace platform {

// Defined here so that the header needs no SDL vertex type. The flag outlives the frame, so a
// renderer that fails on every shape logs one line rather than a flood.
struct SdlDrawer::Vertices {
    std::vector<SDL_Vertex> vertices;
    bool failureReported = false;
};

namespace {

SDL_Color ToSdl(Color c) {
    const Rgba8 b = Rgba8::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), vertices_(std::make_unique<Vertices>()) {}

// The cached entries hold plain pointers, so they are freed by hand, while the renderer still
// exists. The destructor also has to stand here, where Vertices is complete, for unique_ptr to
// delete it.
SdlDrawer::~SdlDrawer() { texts_.DropAll(DestroyText); }

void SdlDrawer::DestroyText(TextTexture& text) { SDL_DestroyTexture(text.texture); }

Vec2 SdlDrawer::OutputSize() const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return {static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

void SdlDrawer::Draw(const DrawList& sortedList, const Camera& camera, Color clear) {
    texts_.BeginFrame();
    // The caller's camera stays as it is; shapes and texts both use this copy, so they agree on
    // where a world point lands.
    Camera view = camera;
    view.SetViewport(OutputSize());
    shapes_.SetView(view);

    // Filled rather than cleared: a clear would paint the whole output, outside the viewport too.
    const SDL_Color background = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    // Without blending, a translucent clear colour replaces the old pixels instead of letting them
    // show through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    for (const DrawCommand& command : sortedList.Commands()) {
        if (command.kind == DrawCommand::Kind::Text) {
            DrawText(sortedList, command, view);
        } else if (command.kind == DrawCommand::Kind::Picture) {
            DrawPicture(sortedList, command);
        } else if (shapes_.Build(sortedList, command)) {
            DrawTriangles(shapes_.Fill(), command.color);
            DrawTriangles(shapes_.Outline(), command.outline);
        }
    }
    texts_.DropUnused(DestroyText);
}

void SdlDrawer::DrawTriangles(std::span<const Vec2> triangles, Color color) {
    if (color.a <= 0 || triangles.empty()) return;
    const SDL_Color c = ToSdl(color);
    auto& vertices = vertices_->vertices;
    vertices.clear();
    for (Vec2 p : triangles) vertices.push_back(SDL_Vertex{{p.x, p.y}, c, {0, 0}});
    // One call a shape, each with the blend it needs: opaque shapes skip blending.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // With no index array, SDL takes the vertices three by three, in the order they were pushed.
    if (SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0) != 0 &&
        !vertices_->failureReported) {
        Log::Error(std::string("SdlDrawer: SDL_RenderGeometry failed: ") + SDL_GetError());
        vertices_->failureReported = true;
    }
}

void SdlDrawer::DrawText(const DrawList& list, const DrawCommand& command, const Camera& view) {
    const std::optional<TextToDraw> text = TextToDrawOf(list, command, view);
    if (!text) return;
    // The colour is no part of the key: the same words in red and in blue share one white texture.
    const TextTexture* made = texts_.FindOrMake(
        text->text, text->pixelSize, command.align,
        [this](const std::string& t, float size, TextAlign align) { return MakeText(t, size, align); });
    if (!made) return;
    const auto [left, top] = TextCache<TextTexture>::TopLeft(text->anchor, made->width, made->height, command.align);
    const SDL_Rect target{left, top, made->width, made->height};
    const SDL_Color c = ToSdl(command.color);
    // Set before every copy, since a shared texture still carries the tint of its last use. A
    // modulation of 128 turns white's 255 into 128.
    SDL_SetTextureColorMod(made->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(made->texture, c.a);
    SDL_RenderCopy(renderer_, made->texture, nullptr, &target);
}

void SdlDrawer::DrawPicture(const DrawList& list, const DrawCommand& command) {
    const std::span<const Vec2> corners = list.PointsOf(command);
    const Image* picture = command.picture;
    if (!picture || command.key.space != DrawSpace::Screen || corners.size() != 3 || picture->Width() <= 0) return;
    // Made anew each time: a picture may change between frames (a caption burnt into it), and few are shown.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture->Width(), picture->Height());
    if (!texture) {
        Log::Error(std::string("SdlDrawer: cannot make a texture for a picture: ") + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(texture, nullptr, picture->Pixels().data(), picture->Width() * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color c = ToSdl(command.color);
    // The fourth corner completes the parallelogram: from (10, 10), (110, 10) and (10, 60) it is
    // (110, 10) + (0, 50) = (110, 60).
    const Vec2 bottomRight = corners[1] + (corners[2] - corners[0]);
    const SDL_Vertex quad[] = {{{corners[0].x, corners[0].y}, c, {0, 0}}, {{corners[1].x, corners[1].y}, c, {1, 0}},
                               {{bottomRight.x, bottomRight.y}, c, {1, 1}}, {{corners[2].x, corners[2].y}, c, {0, 1}}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, quad, 4, triangles, 6);
    SDL_DestroyTexture(texture);
}

std::optional<SdlDrawer::TextTexture> SdlDrawer::MakeText(const std::string& text, float pixelSize, TextAlign align) {
    SDL_Surface* surface = Fonts::RenderWhite(text, pixelSize, align);
    if (!surface) return std::nullopt;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size is copied out before the surface goes, and the surface is freed before the texture
    // is checked, so neither outcome leaks it.
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("SdlDrawer: cannot make a texture for text: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return TextTexture{texture, width, height};
}

}  // namespace platform
