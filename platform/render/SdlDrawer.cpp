#include "platform/render/SdlDrawer.h"

#include <SDL.h>

#include "platform/render/Fonts.h"
#include "platform/core/Log.h"
#include "platform/render/Tessellator.h"

namespace platform {

struct SdlDrawer::Vertices {
    std::vector<SDL_Vertex> vertices;
    bool failureReported = false;
};

namespace {

SDL_Color ToSdl(Color c) {
    const Rgba8 b = Rgba8::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

// Whether anything within `reach` pixels of the points can land on the output.
bool MayShow(const std::vector<Vec2>& points, float reach, Vec2 output) {
    Vec2 lo = points.front(), hi = points.front();
    for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return hi.x + reach >= 0 && hi.y + reach >= 0 && lo.x - reach <= output.x && lo.y - reach <= output.y;
}

float LeftEdge(float anchorX, float width, TextAlign align) {
    switch (align) {
        case TextAlign::Left: return anchorX;
        case TextAlign::Center: return anchorX - width / 2;
        case TextAlign::Right: return anchorX - width;
    }
    return anchorX;
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer), vertices_(std::make_unique<Vertices>()) {}

SdlDrawer::~SdlDrawer() {
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
}

Vec2 SdlDrawer::OutputSize() const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return {static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
}

void SdlDrawer::Draw(const DrawList& sortedList, const Camera& camera, Color clear) {
    ++frame_;
    Camera view = camera;
    view.SetViewport(OutputSize());

    // Filled rather than cleared: a clear would paint the whole output, outside the viewport too.
    const SDL_Color background = ToSdl(clear);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
    for (const DrawCommand& command : sortedList.Commands()) {
        if (command.kind == DrawCommand::Kind::Text) DrawText(command, view);
        else DrawShape(command, view);
    }
    ReleaseUnusedText();
}

void SdlDrawer::DrawShape(const DrawCommand& command, const Camera& view) {
    if (command.points.empty()) return;
    const bool world = command.key.space == DrawSpace::World;
    const float scale = world ? view.PixelsPerUnit() : 1;
    pixels_.clear();
    for (Vec2 p : command.points) pixels_.push_back(world ? view.WorldToScreen(p) : p);
    const float width = command.width * scale;
    if (!MayShow(pixels_, width + kOutlinePixels, view.Viewport())) return;

    switch (command.kind) {
        case DrawCommand::Kind::Polygon:
            DrawFilled(pixels_, command.color, command.outline);
            break;
        case DrawCommand::Kind::Polyline:
            // Never thinner than a pixel, so that a far-off line does not vanish.
            triangles_.clear();
            Tessellator::Polyline(pixels_, std::max(width, 1.f), command.closed, triangles_);
            DrawTriangles(command.color);
            break;
        case DrawCommand::Kind::Circle:
            DrawFilled(Tessellator::CircleOutline(pixels_[0], width), command.color, command.outline);
            break;
        case DrawCommand::Kind::Capsule:
            if (pixels_.size() < 2) return;
            DrawFilled(Tessellator::CapsuleOutline(pixels_[0], pixels_[1], width), command.color, command.outline);
            break;
        case DrawCommand::Kind::Text:
            break;
    }
}

void SdlDrawer::DrawFilled(const std::vector<Vec2>& outline, Color fill, Color outlineColor) {
    triangles_.clear();
    Tessellator::Polygon(outline, triangles_);
    DrawTriangles(fill);
    if (outlineColor.a <= 0) return;
    triangles_.clear();
    Tessellator::Polyline(outline, kOutlinePixels, true, triangles_);
    DrawTriangles(outlineColor);
}

void SdlDrawer::DrawTriangles(Color color) {
    if (color.a <= 0 || triangles_.empty()) return;
    const SDL_Color c = ToSdl(color);
    auto& vertices = vertices_->vertices;
    vertices.clear();
    // SDL's software renderer cuts vertex positions down to whole pixels; rounding
    // them first keeps shapes centred and every back end covering the same pixels.
    for (Vec2 p : triangles_) vertices.push_back(SDL_Vertex{{std::round(p.x), std::round(p.y)}, c, {0, 0}});
    // One call a shape: SDL's software renderer slows down more than linearly with
    // the size of a call, and GPU back ends batch the calls anyway. Opaque shapes
    // skip blending, which the software renderer does through a scratch surface.
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0) != 0 &&
        !vertices_->failureReported) {
        Log::Error(std::string("SdlDrawer: SDL_RenderGeometry failed: ") + SDL_GetError());
        vertices_->failureReported = true;
    }
}

void SdlDrawer::DrawText(const DrawCommand& command, const Camera& view) {
    const bool world = command.key.space == DrawSpace::World;
    const float pixelSize = world ? command.width * view.PixelsPerUnit() : command.width;
    if (command.points.empty() || command.text.empty() || command.color.a <= 0 || pixelSize < 1) return;
    const TextTexture* text = FindOrMakeText(command.text, pixelSize, command.align);
    if (!text) return;

    const Vec2 anchor = world ? view.WorldToScreen(command.points[0]) : command.points[0];
    // Whole pixels keep the glyphs as sharp as SDL_ttf drew them.
    const float left = LeftEdge(anchor.x, static_cast<float>(text->width), command.align);
    const float top = anchor.y - static_cast<float>(text->height) / 2;
    const SDL_Rect target{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), text->width,
                          text->height};
    const SDL_Color c = ToSdl(command.color);
    SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(text->texture, c.a);
    SDL_RenderCopy(renderer_, text->texture, nullptr, &target);
}

const SdlDrawer::TextTexture* SdlDrawer::FindOrMakeText(const std::string& text, float pixelSize, TextAlign align) {
    // Size, then a separator no digit can be, then the alignment and the text.
    std::string key = std::to_string(Fonts::RoundedSize(pixelSize));
    key.push_back('|');
    key.push_back(static_cast<char>('0' + static_cast<int>(align)));
    key += text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    SDL_Surface* surface = Fonts::RenderWhite(text, pixelSize, align);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error(std::string("SdlDrawer: cannot make a texture for text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &(texts_[key] = TextTexture{texture, width, height, frame_});
}

void SdlDrawer::ReleaseUnusedText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastFrame <= kTextCacheFrames) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        it = texts_.erase(it);
    }
}

std::optional<Image> SdlDrawer::ReadPixels() const {
    const Vec2 size = OutputSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    if (w == 0 || h == 0 || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Log::Error(std::string("SdlDrawer: cannot read the frame's pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    return Image(w, h, std::move(rgba));
}

}  // namespace platform
