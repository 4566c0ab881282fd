/*
 * Watches a text field for the access code and keeps two groups of objects in step with developer
 * mode. Start finds the objects and links the handlers; Update then reads the mode each frame and
 * shows one group and hides the other. Entering and leaving only change the mode held by DevMode,
 * so the display follows on the next Update, wherever the change came from.
 */
#include "menus/DevModeAccessMenu.h"

#include "menus/MenuLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "services/DevMode.h"

#ifndef QUENDAR_DEV_ACCESS_CODE
#error "the build sets QUENDAR_DEV_ACCESS_CODE (CMakeLists.txt)"
#endif

namespace quendar {

namespace {

// Turns the found pointers into weak handles, so that the lists can outlive the objects they name.
std::vector<platform::Weak<platform::GameObject>> Handles(const std::vector<platform::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

void ShowExactly(const std::vector<platform::Weak<platform::GameObject>>& objects, bool shown) {
    // An object destroyed since Start gives a null handle and is passed over.
    for (const auto& handle : objects)
        if (platform::GameObject* object = handle.Get()) object->SetActive(shown);
}

}  // namespace

void DevModeAccessMenu::VisitSettings(platform::SettingsVisitor& s) {
    s("passwordInput", passwordInput);
    s("showWhenInDevMode", showWhenInDevMode);
    s("hideWhenInDevMode", hideWhenInDevMode);
    s("devMenu", devMenu);
    s("leaveButton", leaveButton);
}

// The string is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::string& DevModeAccessMenu::AccessCode() {
    static const std::string code = QUENDAR_DEV_ACCESS_CODE;
    return code;
}

void DevModeAccessMenu::Start() {
    platform::GameObject* field = MenuLinks::Find(gameObject(), passwordInput);
    // The warning is for an object that was found but has no InputField; when nothing was found,
    // this code adds no warning of its own.
    if (auto* input = field ? field->GetComponent<platform::InputField>() : nullptr)
        input->onValueChanged.AddListener([this](const std::string& text) { CheckPassword(text); });
    else if (field)
        platform::Log::Warning("\"" + gameObject().name() + "\": \"" + passwordInput + "\" is not a text field");
    // Looked up once, so objects created later under these names do not join the groups.
    shownInDevMode_ = Handles(MenuLinks::FindAll(gameObject(), showWhenInDevMode));
    hiddenInDevMode_ = Handles(MenuLinks::FindAll(gameObject(), hideWhenInDevMode));
    // Done once only: if the menu is also listed in showWhenInDevMode, Update shows it again while
    // the mode is on.
    if (platform::GameObject* menu = MenuLinks::Find(gameObject(), devMenu)) menu->SetActive(false);
    if (!leaveButton.empty()) MenuLinks::OnClick(gameObject(), leaveButton, [this] { LeaveDevMode(); });
}

void DevModeAccessMenu::Update() {
    const bool on = DevMode::IsInDevMode(engine());
    ShowExactly(shownInDevMode_, on);
    // Runs second, so an object listed in both groups ends up shown only while the mode is off.
    ShowExactly(hiddenInDevMode_, !on);
}

void DevModeAccessMenu::CheckPassword(const std::string& password) {
    // Runs on each change of the text, so the mode turns on as soon as the full code stands in the
    // field, with no confirming press.
    if (password == AccessCode()) EnterDevMode();
}

void DevModeAccessMenu::EnterDevMode() { DevMode::SetInDevMode(engine(), true); }

void DevModeAccessMenu::LeaveDevMode() { DevMode::SetInDevMode(engine(), false); }

}  // namespace quendar
