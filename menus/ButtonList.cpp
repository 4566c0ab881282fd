/*
 * Builds the buttons one after another from the template, names and labels each, puts it in the
 * grid and ties its click to the caller's function.
 */
#include "menus/ButtonList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"

namespace quendar {

using platform::GameObject;

namespace {

// Puts the button at its place in the grid, measured from the container's top-left corner.
void Place(GameObject& button, int index, ButtonListLayout layout) {
    button.transform().SetLocalScale({1, 1});
    auto* rect = button.GetComponent<platform::RectTransform>();
    if (!rect) return;
    // Keeps a setting of 0 from dividing by zero below; it gives a single column.
    const int columns = std::max(1, layout.columns);
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    // With 3 columns, a gap of 20 and buttons of 100 by 50, index 4 is column 1, row 1, at (120,
    // 70).
    rect->anchoredPosition = {static_cast<float>(index % columns) * (rect->sizeDelta.x + layout.gap),
                              static_cast<float>(index / columns) * (rect->sizeDelta.y + layout.gap)};
}

}  // namespace

void ButtonList::Fill(GameObject& content, const std::string& buttonTemplate, const std::vector<std::string>& labels,
                      ButtonListLayout layout, const std::function<void(const std::string&)>& onClick) {
    platform::Engine& engine = content.engine();
    // Children already under content stay, and places count from 0 again.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        GameObject* made = engine.Instantiate(buttonTemplate, &content);
        auto* button = made ? made->GetComponent<platform::Button>() : nullptr;
        // The same template would fail for every label, so the first failure ends the filling.
        if (!button) {
            platform::Log::Error("\"" + content.name() + "\": the template \"" + buttonTemplate + "\" is not a button");
            if (made) engine.Destroy(made);
            return;
        }
        const std::string label = labels[i];
        made->SetName(label);
        if (auto* text = made->GetComponentInChildren<platform::UiText>(true)) text->text = label;
        Place(*made, static_cast<int>(i), layout);
        // Captures copies, since the click comes after Fill's references are gone.
        button->onClick.AddListener([onClick, label] { onClick(label); });
    }
}

}  // namespace quendar
