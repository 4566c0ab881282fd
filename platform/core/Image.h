#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows top to bottom. Captures of
// rendered frames come back as Images and are written out as PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    // Rounds each 0..1 channel to the nearest byte, clamping out-of-range values.
    static Rgba8 FromColor(Color c);
    Color ToColor() const { return Color::Rgb(r, g, b, a); }
};

class Image {
public:
    Image() = default;
    // A picture of the given size, every pixel transparent black.
    Image(int width, int height);
    // Takes rows of width * 4 bytes; a buffer of the wrong size is logged and replaced by a blank one.
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // Pixel at column x, row y (top row 0); outside the picture reads transparent black.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 value);

    // Writes a PNG file; logs the reason and returns false on failure.
    bool SavePng(const std::string& path) const;
    // Reads any picture SDL_image knows; logs the reason and returns nothing on failure.
    static std::optional<Image> Load(const std::string& path);

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * 4; }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
