/*
 * Finds DejaVu Sans on disk once, then opens it for each whole pixel size the first time that size
 * is drawn or measured. Drawing and measuring both go through OpenLocked, so they share one
 * TTF_Font for a size, and a single mutex guards the map, the start-up flags and the fonts while
 * they are in use. Without a font, drawing gives null while measuring falls back to estimated
 * proportions. After Shutdown a later call may start SDL_ttf and open fonts again, but the path
 * found stays for the whole run.
 */
#include "platform/render/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr const char* kFontFile = "DejaVuSans.ttf";
constexpr const char* kPreferredPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Rough DejaVu Sans proportions, used for layout only when the font is missing.
constexpr float kEstimatedAdvance = 0.6f;
constexpr float kEstimatedLineHeight = 1.17f;

struct FontCache {
    // Closing at exit keeps leak checkers quiet about fonts held for the whole run.
    ~FontCache() { CloseAll(); }
    // Fonts are closed before TTF_Quit, as SDL_ttf must still be running to close them; null
    // entries are sizes that failed to open. It takes no lock, because Shutdown already holds the
    // mutex and a std::mutex must not be locked twice by one thread.
    void CloseAll() {
        for (auto& [size, font] : bySize) {
            if (font) TTF_CloseFont(font);
        }
        bySize.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
        ttfFailed = false;
    }

    std::mutex mutex;
    bool ttfStarted = false;
    bool ttfFailed = false;
    std::map<int, TTF_Font*> bySize;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

std::string SearchFontFile() {
    std::error_code ec;
    if (std::filesystem::is_regular_file(kPreferredPath, ec)) return kPreferredPath;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts", "/usr/X11R6/lib/X11/fonts"}) {
        namespace fs = std::filesystem;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
        // A root that does not exist sets ec and is passed over; a failed step ends the walk of
        // that root only.
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == kFontFile) return it->path().string();
        }
        ec.clear();
    }
    Log::Warning(std::string("Fonts: ") + kFontFile + " not found under /usr/share/fonts; text will not be drawn");
    return {};
}

// Starts from one empty line, so empty text counts as one line and a text ending in '\n' has an
// empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}

// Counts the bytes that do not continue a character (those not of the form 10xxxxxx), so a
// two-byte letter counts once.
std::size_t CodePoints(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Caller holds the cache's mutex.
TTF_Font* OpenLocked(FontCache& cache, int size) {
    if (auto it = cache.bySize.find(size); it != cache.bySize.end()) return it->second;
    if (!cache.ttfStarted && !cache.ttfFailed) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("Fonts: SDL_ttf did not start: ") + TTF_GetError());
            cache.ttfFailed = true;
        } else {
            cache.ttfStarted = true;
        }
    }
    if (cache.ttfFailed) return nullptr;
    TTF_Font* font = TTF_OpenFont(Fonts::Path().c_str(), size);
    if (!font) Log::Error("Fonts: cannot open " + Fonts::Path() + ": " + TTF_GetError());
    // A failed open is cached too, so that it is reported once and not retried every frame.
    cache.bySize[size] = font;
    return font;
}

}  // namespace

const std::string& Fonts::Path() {
    static const std::string path = SearchFontFile();
    return path;
}

// Adding a half before the cut rounds to the nearest: 12.4 gives 12, 12.5 gives 13, and 0.3 gives
// 0, which is raised to 1.
int Fonts::RoundedSize(float pixelSize) { return std::max(1, static_cast<int>(pixelSize + 0.5f)); }

SDL_Surface* Fonts::RenderWhite(const std::string& text, float pixelSize, TextAlign align) {
    if (text.empty() || !Available()) return nullptr;
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    TTF_Font* font = OpenLocked(cache, RoundedSize(pixelSize));
    if (!font) return nullptr;
    // The alignment is kept in the font, which other texts of this size share, so it is set again
    // for each text, under the lock.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    // Wrap length 0 breaks lines only at '\n'.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) Log::Error("Fonts: cannot draw \"" + text + "\": " + TTF_GetError());
    return surface;
}

Vec2 Fonts::Measure(const std::string& text, float pixelSize) {
    const std::vector<std::string> lines = SplitLines(text);
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    TTF_Font* font = Available() ? OpenLocked(cache, RoundedSize(pixelSize)) : nullptr;
    if (!font) {
        // The longest line sets the width: "ab\ncde" at size 20 comes to 3 * 20 * 0.6 = 36 wide
        // and 2 * 20 * 1.17 = 46.8 high.
        std::size_t longest = 0;
        for (const auto& line : lines) longest = std::max(longest, CodePoints(line));
        return {longest * pixelSize * kEstimatedAdvance, lines.size() * pixelSize * kEstimatedLineHeight};
    }
    int widest = 0;
    for (const auto& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    // Empty lines add no width but still take up a line's height.
    return {static_cast<float>(widest), static_cast<float>(lines.size() * TTF_FontLineSkip(font))};
}

void Fonts::Shutdown() {
    FontCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.CloseAll();
}

}  // namespace platform
