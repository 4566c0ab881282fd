#pragma once
// Draws a sorted DrawList on an accelerated SDL_Renderer: shapes become
// triangles (CommandTriangles, as for our rasteriser) for SDL_RenderGeometry,
// texts become cached textures, pictures textures made as they are drawn.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/DrawList.h"
#include "platform/core/Image.h"
#include "platform/render/CommandTriangles.h"
#include "platform/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlDrawer {
public:
    // The renderer is not owned and must outlive the drawer.
    explicit SdlDrawer(SDL_Renderer* renderer);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Fills the renderer's viewport with `clear` and draws the list in its order
    // inside it. World commands are seen through the camera with its viewport
    // set to the output size. Does not present.
    void Draw(const DrawList& sortedList, const Camera& camera, Color clear);
    // The size of the renderer's viewport (its whole output unless one was set).
    Vec2 OutputSize() const;

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    struct Vertices;  // the SDL vertices of the shape being drawn, kept to reuse their memory

    void DrawTriangles(std::span<const Vec2> triangles, Color color);
    void DrawText(const DrawList& list, const DrawCommand& command, const Camera& view);
    void DrawPicture(const DrawList& list, const DrawCommand& command);
    std::optional<TextTexture> MakeText(const std::string& text, float pixelSize, TextAlign align);
    static void DestroyText(TextTexture& text);

    SDL_Renderer* renderer_;
    std::unique_ptr<Vertices> vertices_;
    CommandTriangles shapes_;
    TextCache<TextTexture> texts_;
};

}  // namespace platform
