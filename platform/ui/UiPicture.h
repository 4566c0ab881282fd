#pragma once
// A picture shown in its rectangle, tinted by the graphic's colour and turned
// by `rotation` about the rectangle's centre (the UI's rectangles themselves
// never turn). The picture is not owned: whoever sets it keeps it alive while
// it is shown and clears it before it goes. Without a picture nothing is drawn.
#include "platform/core/Image.h"
#include "platform/ui/UiGraphic.h"

namespace platform {

class UiPicture : public UiGraphic {
public:
    const Image* picture = nullptr;
    float rotation = 0;  // degrees, anticlockwise on screen

    void VisitSettings(SettingsVisitor& settings) override;
    void Draw(DrawList& list, const DrawKey& key, const Canvas::Node& node) const override;
};

}  // namespace platform
