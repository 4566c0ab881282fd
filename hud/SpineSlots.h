#pragma once
// Puts the listed attachments on their slots of its skeleton at start.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace quendar {

class SpineSlots : public platform::Component {
public:
    struct SlotAttachment {
        std::string slot;
        std::string attachment;
        void VisitSettings(platform::SettingsVisitor& s) {
            s("slot", slot);
            s("attachment", attachment);
        }
    };

    void VisitSettings(platform::SettingsVisitor& settings) override { settings.Records("spineSlots", spineSlots); }
    void Start() override;

    std::vector<SlotAttachment> spineSlots;
};

}  // namespace quendar
