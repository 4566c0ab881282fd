#pragma once
// Draws a sorted DrawList on any SDL_Renderer: shapes become triangles for
// SDL_RenderGeometry, texts become cached textures. Shared by the offscreen and
// the window back ends, so both produce the same pixels.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlDrawer {
public:
    // Width of polygon, circle and capsule outlines, in pixels.
    static constexpr float kOutlinePixels = 1.5f;
    // A text texture not drawn for this many frames is released.
    static constexpr int kTextCacheFrames = 120;

    // The renderer is not owned and must outlive the drawer.
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Fills the renderer's viewport with `clear` and draws the list in its order
    // inside it. World commands are seen through the camera with its viewport
    // set to the output size. Does not present.
    void Draw(const DrawList& sortedList, const Camera& camera, Color clear);
    // The pixels of the renderer's viewport; call after Draw and before presenting.
    std::optional<Image> ReadPixels() const;
    // The size of the renderer's viewport (its whole output unless one was set).
    Vec2 OutputSize() const;

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastFrame = 0;
    };

    struct Vertices;  // the SDL vertices of the shape being drawn, kept to reuse their memory

    void DrawShape(const DrawCommand& command, const Camera& view);
    void DrawFilled(const std::vector<Vec2>& outline, Color fill, Color outlineColor);
    void DrawTriangles(Color color);
    void DrawText(const DrawCommand& command, const Camera& view);
    const TextTexture* FindOrMakeText(const std::string& text, float pixelSize, TextAlign align);
    void ReleaseUnusedText();

    SDL_Renderer* renderer_;
    std::unique_ptr<Vertices> vertices_;
    long frame_ = 0;
    std::vector<Vec2> pixels_;     // the current command's points, in pixels
    std::vector<Vec2> triangles_;  // the tessellator's output for one shape
    std::map<std::string, TextTexture> texts_;
};

}  // namespace platform
