#pragma once
// The look of a caption burnt into a picture: the stored template
// "UI/TextAnnotator" holds one, so that the caption's size, colours and place
// are content. Sizes and places are shares of the picture (y down), so one
// look suits a picture of any size.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quendar {

class TextAnnotatorScaffold : public platform::Component {
public:
    static constexpr const char* kTemplate = "UI/TextAnnotator";

    void VisitSettings(platform::SettingsVisitor& s) override;
    std::string CheckSettings() const override;

    float textSize = 0.1f;                       // the font's pixel size, as a share of the picture's height
    platform::Vec2 textCentre{0.5f, 0.86f};      // the caption's middle, as shares of the picture
    platform::Color textColor = platform::Color::White();
    platform::Color shadowColor = platform::Color::Rgb(0, 0, 0, 180);
    float shadowOffset = 0.008f;                 // down and right, as a share of the picture's height
};

}  // namespace quendar
