#pragma once
// Pictures of texts kept from frame to frame by the drawers (an SDL texture, or
// a coverage mask for our rasteriser), keyed by text, rounded pixel size and
// alignment. Rendering a text with SDL_ttf costs far more than drawing it, and
// most texts stay the same for many frames; one not drawn for kUnusedFrames
// frames is dropped.
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/render/Fonts.h"

namespace platform {

template <typename Picture>
class TextCache {
public:
    static constexpr int kUnusedFrames = 120;

    // Counts a frame; call once at the start of each.
    void BeginFrame() { ++frame_; }

    // The text's picture, made on first use by `make(text, pixelSize, align)`,
    // which returns std::optional<Picture>; null when it could not be made.
    template <typename Make>
    const Picture* FindOrMake(std::string_view text, float pixelSize, TextAlign align, Make make) {
        // Size, then a separator no digit can be, then the alignment and the text;
        // the key's buffer is kept, so a lookup allocates nothing.
        key_ = std::to_string(Fonts::RoundedSize(pixelSize));
        key_.push_back('|');
        key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
        key_.append(text);
        if (auto it = entries_.find(key_); it != entries_.end()) {
            it->second.lastFrame = frame_;
            return &it->second.picture;
        }
        std::optional<Picture> made = make(std::string(text), pixelSize, align);
        if (!made) return nullptr;
        return &entries_.insert_or_assign(key_, Entry{std::move(*made), frame_}).first->second.picture;
    }

    // Drops the pictures not drawn for kUnusedFrames frames, handing each to `release`.
    template <typename Release>
    void DropUnused(Release release) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (frame_ - it->second.lastFrame <= kUnusedFrames) {
                ++it;
                continue;
            }
            release(it->second.picture);
            it = entries_.erase(it);
        }
    }

    // Drops every picture, handing each to `release`.
    template <typename Release>
    void DropAll(Release release) {
        for (auto& [key, entry] : entries_) release(entry.picture);
        entries_.clear();
    }

    // The top-left pixel of a text block of the given size whose anchor is
    // `anchor` (the block's vertical middle and, by align, left end, centre or
    // right end); whole pixels keep the glyphs as sharp as SDL_ttf drew them.
    static std::pair<int, int> TopLeft(Vec2 anchor, int width, int height, TextAlign align) {
        float left = anchor.x;
        if (align == TextAlign::Center) left -= static_cast<float>(width) / 2;
        if (align == TextAlign::Right) left -= static_cast<float>(width);
        const float top = anchor.y - static_cast<float>(height) / 2;
        return {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))};
    }

private:
    struct Entry {
        Picture picture;
        long lastFrame = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::string key_;
    long frame_ = 0;
};

// A text command as the drawers take it: the text, its size in pixels and its
// anchor on the output; nothing for a command that would draw nothing (no text
// or anchor, clear, or under a pixel tall).
struct TextToDraw {
    std::string_view text;
    float pixelSize = 0;
    Vec2 anchor;
};
inline std::optional<TextToDraw> TextToDrawOf(const DrawList& list, const DrawCommand& command, const Camera& view) {
    const bool world = command.key.space == DrawSpace::World;
    const float pixelSize = world ? command.width * view.PixelsPerUnit() : command.width;
    const std::span<const Vec2> anchor = list.PointsOf(command);
    const std::string_view text = list.TextOf(command);
    if (anchor.empty() || text.empty() || command.color.a <= 0 || pixelSize < 1) return std::nullopt;
    return TextToDraw{text, pixelSize, world ? view.WorldToScreen(anchor[0]) : anchor[0]};
}

}  // namespace platform
