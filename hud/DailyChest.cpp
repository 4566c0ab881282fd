/*
 * Shows the daily chest as one panel with a group of content for each state. Make builds the
 * groups, Start loads the data, and each Update lets the data advance its state and then shows the
 * group that matches. The buttons only pass the request on to the data, so their effect appears
 * with the next Update. Until Start has run there is no data, and both updates and presses do
 * nothing.
 */
#include "hud/DailyChest.h"

#include <chrono>
#include <string>

#include "hud/HudKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "services/Localization.h"

namespace quendar {

using platform::GameObject;
using platform::Vec2;
using State = DailyChestData::DAILY_CHEST_STATE;

namespace {

constexpr Vec2 kSize{380, 250};
constexpr platform::Color kBarBack = platform::Color::Rgb(12, 16, 26, 230);

GameObject* Text(platform::Engine& engine, GameObject* parent, const std::string& name, const std::string& text,
                 Vec2 anchor, Vec2 size, float fontSize, platform::Color color = HudKit::kLightText) {
    // The anchor is a fraction of the parent and the text is centred on it. A y of 0.13 in the
    // panel's height of 250 puts the title's middle 32.5 below the top.
    GameObject* object = HudKit::Place(engine, parent, name, anchor, {0.5f, 0.5f}, {0, 0}, size);
    HudKit::AddText(object, text, fontSize, color);
    return object;
}

// A state's group with its button (none for the wait), filling the panel.
GameObject* Group(platform::Engine& engine, GameObject* panel, const std::string& name, const std::string& button,
                  std::function<void()> onClick) {
    // The group fills the panel, so fractions inside it mean the same places as in the panel
    // itself. The button at 0.78 is centred 195 units down.
    GameObject* group = HudKit::Fill(engine, panel, name, false);
    if (button.empty()) return group;
    GameObject* object = HudKit::Place(engine, group, "Button", {0.5f, 0.78f}, {0.5f, 0.5f}, {0, 0}, {260, 64});
    HudKit::AddPanel(object, HudKit::kAccent, 14, true);
    Text(engine, object, "Label", button, {0.5f, 0.5f}, {260, 64}, 26);
    HudKit::AddButton(object, std::move(onClick));
    return group;
}

}  // namespace

DailyChest* DailyChest::Make(platform::Engine& engine, GameObject* parent, Vec2 position) {
    GameObject* panel = HudKit::Place(engine, parent, "DailyChest", {0.5f, 0.5f}, {0.5f, 0.5f}, position, kSize);
    HudKit::AddPanel(panel, HudKit::kPanel, 20, true);
    // The button handlers below keep this raw pointer. The buttons are children of the object that
    // owns the component.
    auto* daily = panel->AddComponent<DailyChest>();
    Text(engine, panel, "Title", Localization::Localize(engine, "Daily Chest"), {0.5f, 0.13f}, {360, 50}, 32,
         HudKit::kGoldText);
    // Placed on the panel and not in a group, because the waiting and the unlocking state both
    // write their countdown to it.
    daily->timeLeftToWait = Text(engine, panel, "TimeLeft", "", {0.5f, 0.36f}, {360, 44}, 24)
                                ->GetComponent<platform::UiText>();
    // The slot is the state's integer value, which Update compares with the index. A new state
    // therefore needs its own slot in groups, or no group shows for it.
    daily->groups[static_cast<int>(State::WAITING)] = Group(engine, panel, "Waiting", "", {});
    daily->groups[static_cast<int>(State::READY)] =
        Group(engine, panel, "Ready", Localization::Localize(engine, "Start unlocking"), [daily] { daily->StartUnlocking(); });
    GameObject* unlocking =
        Group(engine, panel, "Unlocking", Localization::Localize(engine, "Open now"), [daily] { daily->SkipUnlocking(); });
    daily->groups[static_cast<int>(State::UNLOCKING)] = unlocking;
    daily->groups[static_cast<int>(State::COLLECT)] =
        Group(engine, panel, "Collect", Localization::Localize(engine, "Collect"), [daily] { daily->Collect(); });

    // A child of the unlocking group, like the cost below it, so both disappear with the group and
    // need no switching of their own.
    GameObject* back = HudKit::Place(engine, unlocking, "TimerBar", {0.5f, 0.52f}, {0.5f, 0.5f}, {0, 0}, {320, 18});
    HudKit::AddPanel(back, kBarBack, 9);
    auto* fill = HudKit::AddPanel(HudKit::Fill(engine, back, "Fill"), HudKit::kGoldText, 9);
    fill->fillMethod = platform::FillMethod::Horizontal;
    daily->unlockTimerBar = fill;
    daily->gemCostToSkip = Text(engine, unlocking, "GemCost", "", {0.5f, 0.63f}, {200, 30}, 22, HudKit::kGoldText)
                               ->GetComponent<platform::UiText>();
    return daily;
}

void DailyChest::Start() { dailyChestData = DailyChestData::Load(engine()); }

void DailyChest::Update() {
    if (!dailyChestData) return;
    DailyChestData& data = *dailyChestData;
    // Comes first, so that the groups and texts below are chosen from the state as it is in this
    // frame.
    data.UpdateState();
    // At most one group is active, the one whose index equals the state; a slot with no object is
    // passed over.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (GameObject* group = groups[i].Get()) group->SetActive(static_cast<int>(data.currentState) == static_cast<int>(i));
    platform::UiText* countdown = timeLeftToWait.Get();
    if (data.currentState == State::WAITING && countdown)
        countdown->text = DailyChestData::FormatTimeSpan(engine(), data.TimeLeftToWait()) + " " +
                          Localization::Localize(engine(), "until next Chest available");
    // The cost, the second countdown and the bar belong to this state alone, so the other states
    // end here.
    if (data.currentState != State::UNLOCKING) return;
    if (platform::UiText* cost = gemCostToSkip.Get()) cost->text = std::to_string(data.GetGemCostToSkip());
    if (countdown)
        countdown->text = DailyChestData::FormatTimeSpan(engine(), data.TimeLeftToUnlock()) + " " +
                          Localization::Localize(engine(), "until Chest unlocked");
    // Taken as fractional seconds, so the bar moves smoothly and the division is not a
    // whole-number one. With a quarter of the unlock time left the result is 0.25: the bar drains
    // as the chest gets closer to opening.
    const double secondsLeft = std::chrono::duration<double>(data.TimeLeftToUnlock()).count();
    const double unlockSeconds = std::chrono::duration<double>(DailyChestData::TIME_TO_UNLOCK).count();
    if (platform::UiImage* bar = unlockTimerBar.Get()) bar->SetFillAmount(static_cast<float>(secondsLeft / unlockSeconds));
}

// Like the two handlers below, it changes no group itself; Update picks up whatever state the data
// reports afterwards.
void DailyChest::StartUnlocking() {
    if (dailyChestData) dailyChestData->StartUnlocking();
}

void DailyChest::SkipUnlocking() {
    if (dailyChestData) dailyChestData->SkipUnlocking();
}

void DailyChest::Collect() {
    if (dailyChestData) dailyChestData->Collect();
}

}  // namespace quendar
