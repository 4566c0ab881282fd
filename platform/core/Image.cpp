/*
 * Holds pixels in one tightly packed RGBA byte buffer and moves them to and from files through SDL
 * surfaces. The buffer holds width * height * 4 bytes from construction on, and the pixel
 * accessors, SavePng and Load rely on that. The file functions log a failure and report it in
 * their result.
 */
#include "platform/core/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace platform {

Rgba8 Rgba8::FromColor(Color c) {
    // Adding 0.5 before the cast rounds: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to
    // 255. The clamp keeps the cast within a byte.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Negative sizes count as 0. Offset(0, height_) is one past the last row and so the byte count:
// 2x3 pixels give 24. It reads width_ and height_, which have to stay declared before pixels_.
Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(Offset(0, height_)) {}

Image::Image(int width, int height, std::vector<std::uint8_t> rgba) : Image(width, height) {
    if (rgba.size() != pixels_.size()) {
        Log::Error("Image: " + std::to_string(rgba.size()) + " bytes given for " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " pixels");
        return;
    }
    pixels_ = std::move(rgba);
}

Rgba8 Image::GetPixel(int x, int y) const {
    if (!Inside(x, y)) return {};
    const std::uint8_t* p = &pixels_[Offset(x, y)];
    return {p[0], p[1], p[2], p[3]};
}

void Image::SetPixel(int x, int y, Rgba8 value) {
    if (!Inside(x, y)) return;
    std::uint8_t* p = &pixels_[Offset(x, y)];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

bool Image::SavePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0) {
        Log::Error("Image: nothing to save to " + path + " (empty picture)");
        return false;
    }
    // SDL only reads the pixels here, so the const_cast never leads to a write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                                              height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Image: cannot wrap pixels for ") + path + ": " + SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) Log::Error(std::string("Image: cannot write ") + path + ": " + IMG_GetError());
    // Frees the surface alone; the pixels it was wrapped around still belong to this image.
    SDL_FreeSurface(surface);
    return saved;
}

std::optional<Image> Image::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error(std::string("Image: cannot read ") + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(std::string("Image: cannot convert ") + path + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so the source steps by pitch while the image steps by width
        // * 4.
        const std::uint8_t* row = rows + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.pixels_.begin() + image.Offset(0, y));
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace platform
