#pragma once
// A button that opens a web page: at its start it adds a click action that
// opens url (checked first; see WebLink).
#include <string>

#include "platform/core/Component.h"

namespace quendar {

class LinkButton : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& settings) override { settings("url", url); }
    void Start() override;

    // The page; templates set their own. Its default, the other game's store page, is content's.
    std::string url;
};

}  // namespace quendar
