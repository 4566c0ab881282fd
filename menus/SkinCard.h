#pragma once
// One skin on the skin page: its picture, a glow while it is the selected
// skin, a tick while its unit wears it, and its price while it is not owned.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "store/Skin.h"

namespace quendar {

class SkinCard : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override;

    // Shows the skin: the gear sprite's template (empty: none), the tick when equipped, the price
    // when not owned; a press calls onSelect.
    void Show(const Skin& skin, const std::string& sprite, bool equipped, bool owned, std::function<void()> onSelect);
    // Shows the glow exactly when on.
    void SetGlow(bool on);
    // The skin shown; none before the first.
    const std::optional<Skin>& skin() const { return skin_; }
    // The sprite template of the skin's telling gear; empty when it has none.
    const std::string& sprite() const { return sprite_; }

    std::string skinImage = "Image";
    std::string glow = "Glow";
    std::string checkBox = "CheckBox";
    std::string costDisplay = "Cost";
    std::string gemCost = "Cost/Text";
    std::string title = "Title";

private:
    std::optional<Skin> skin_;
    std::string sprite_;
};

}  // namespace quendar
