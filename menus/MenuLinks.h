#pragma once
// Finds what a menu component's settings name: objects by path from the
// component's own object (see platform::ObjectPath), else by name among the
// scene's active objects, and the buttons on them. A name that finds nothing
// is logged once, with the component's object, and left out.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

namespace quendar {

class MenuLinks {
public:
    // The object the setting names; nullptr (logged) when nothing matches, or for an empty setting (not logged).
    static platform::GameObject* Find(platform::GameObject& from, const std::string& path);
    // Every object the list names, in order; the ones not found are left out.
    static std::vector<platform::GameObject*> FindAll(platform::GameObject& from, const std::vector<std::string>& paths);
    // Adds onClick to the button on the named object; false (logged) when it has none.
    static bool OnClick(platform::GameObject& from, const std::string& path, std::function<void()> onClick);
    // For each button path -> operation name of buttons, adds that operation of
    // operations to the button's clicks; an unknown operation name is logged.
    static void BindButtons(platform::GameObject& from, const std::map<std::string, std::string>& buttons,
                            const std::map<std::string, std::function<void()>>& operations);
    // Shows or hides the named object; nothing when it is not found.
    static void SetActive(platform::GameObject& from, const std::string& path, bool active);
    // Sets the text of the UiText on the named object; nothing when there is none.
    static void SetText(platform::GameObject& from, const std::string& path, const std::string& text);
};

}  // namespace quendar
