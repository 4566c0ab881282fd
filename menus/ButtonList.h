#pragma once
// Fills a container with one button per label, made from a button template
// and laid out in rows of `columns`, left to right and top to bottom, each a
// button's size plus `gap` from the last. The menus' lists of levels and
// scenes are built this way.
#include <functional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace quendar {

struct ButtonListLayout {
    int columns = 3;  // at least 1
    float gap = 20;   // reference units between buttons
};

class ButtonList {
public:
    // Adds a button per label under content; a click calls onClick with the
    // button's label. Nothing (logged) when the template is missing or has no button.
    static void Fill(platform::GameObject& content, const std::string& buttonTemplate,
                     const std::vector<std::string>& labels, ButtonListLayout layout,
                     const std::function<void(const std::string&)>& onClick);
};

}  // namespace quendar
