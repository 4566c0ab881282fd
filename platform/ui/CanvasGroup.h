#pragma once
// Settings for a UI subtree as a whole: its opacity, whether its buttons and
// toggles respond, and whether its graphics catch the pointer. Groups nest:
// alphas multiply, and a false anywhere above wins.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    // True: the subtree's raycast targets catch the pointer, and so shield what
    // lies behind them. False: the pointer passes through the whole subtree.
    bool blocksRaycasts = true;

    void VisitSettings(SettingsVisitor& settings) override;
    // Joins the engine's list of groups, which AllowsInteraction reads.
    void Awake() override;
    void OnDestroy() override;

    // Whether every enabled group on the object and above it lets its selectables respond.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace platform
