/*
 * Turns the paths in a component's settings into objects and acts on them. The other operations
 * all reach Find, directly or through OnClick, so a missing object is logged in one place and then
 * skipped. BindButtons joins two tables, path to operation name and operation name to function,
 * and hands each match to OnClick.
 */
#include "menus/MenuLinks.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"

namespace quendar {

using platform::GameObject;

platform::GameObject* MenuLinks::Find(GameObject& from, const std::string& path) {
    if (path.empty()) return nullptr;
    // The path from the component's own object wins over the engine-wide lookup.
    if (GameObject* found = platform::ObjectPath::Find(from, path)) return found;
    if (GameObject* found = from.engine().Find(path)) return found;
    platform::Log::Warning("\"" + from.name() + "\": no object \"" + path + "\"");
    return nullptr;
}

std::vector<GameObject*> MenuLinks::FindAll(GameObject& from, const std::vector<std::string>& paths) {
    std::vector<GameObject*> found;
    for (const std::string& path : paths)
        if (GameObject* object = Find(from, path)) found.push_back(object);
    return found;
}

bool MenuLinks::OnClick(GameObject& from, const std::string& path, std::function<void()> onClick) {
    GameObject* object = Find(from, path);
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (!button) {
        // Find has already logged a missing object or ignored an empty path, so only an object
        // without a Button is logged here.
        if (object) platform::Log::Warning("\"" + from.name() + "\": \"" + path + "\" is not a button");
        return false;
    }
    button->onClick.AddListener(std::move(onClick));
    return true;
}

void MenuLinks::BindButtons(GameObject& from, const std::map<std::string, std::string>& buttons,
                            const std::map<std::string, std::function<void()>>& operations) {
    for (const auto& [path, operation] : buttons) {
        const auto found = operations.find(operation);
        // An unknown name costs only this button; the rest are still bound.
        if (found == operations.end()) {
            platform::Log::Warning("\"" + from.name() + "\": button \"" + path + "\" names no operation \"" +
                                   operation + "\"");
            continue;
        }
        // The function is copied into OnClick's parameter, so one operation can serve several
        // buttons and the table may be a temporary.
        OnClick(from, path, found->second);
    }
}

void MenuLinks::SetActive(GameObject& from, const std::string& path, bool active) {
    if (GameObject* object = Find(from, path)) object->SetActive(active);
}

void MenuLinks::SetText(GameObject& from, const std::string& path, const std::string& text) {
    GameObject* object = Find(from, path);
    // An object without a UiText is passed over without a log, unlike in OnClick.
    if (auto* label = object ? object->GetComponent<platform::UiText>() : nullptr) label->text = text;
}

}  // namespace quendar
