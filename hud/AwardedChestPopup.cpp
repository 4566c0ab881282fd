/*
 * Builds the chest announcement in code and lets one follow another. AwardedChest either makes a
 * pop-up or raises a count; when the time is up, Update gives up the slot, destroys its object
 * and, if the count is above zero, calls AwardedChest again for the next. The slot and the count
 * belong to the engine's PopupQueue rather than to a pop-up, so the count outlasts each one.
 */
#include "hud/AwardedChestPopup.h"

#include "hud/HudKit.h"
#include "hud/OpenLootBoxScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/UiAnimator.h"
#include "store/LootBoxData.h"

namespace quendar {

using platform::GameObject;

namespace {

// The engine's pop-up showing, and the count queued behind it.
struct PopupQueue final : platform::EngineSystem {
    explicit PopupQueue(platform::Engine&) {}
    platform::Weak<AwardedChestPopup> showing;
    int chestsInQueue = 0;
};

PopupQueue& Queue(platform::Engine& engine) { return engine.GetOrCreateSystem<PopupQueue>(); }

}  // namespace

void AwardedChestPopup::Register(platform::Engine& engine) {
    // AwardStarsPopup::StarArrived calls this hook when its bar reaches a full chest.
    LootBoxData::Of(engine).showAwardedChest = [&engine] { AwardedChest(engine, false); };
}

void AwardedChestPopup::AwardedChest(platform::Engine& engine, bool wasQueued) {
    platform::Log::Info("Award chest");
    // Three chests at once show one and leave a count of 2. The call from Update passes wasQueued,
    // which goes straight to Make instead of raising the count it has just lowered.
    if (!IsShowing(engine) || wasQueued)
        Make(engine);
    else
        ++Queue(engine).chestsInQueue;
}

int AwardedChestPopup::ChestsInQueue(platform::Engine& engine) { return Queue(engine).chestsInQueue; }

bool AwardedChestPopup::IsShowing(platform::Engine& engine) { return Queue(engine).showing.Get() != nullptr; }

void AwardedChestPopup::Make(platform::Engine& engine) {
    GameObject* root = engine.CreateObject("Awardedchest");
    HudKit::AddCanvas(root, kSortOrder);
    GameObject* panel = HudKit::Place(engine, root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {460, 240});
    HudKit::AddPanel(panel, HudKit::kPanel, 24, true);
    auto* animator = panel->AddComponent<platform::UiAnimator>();
    animator->effects.push_back(HudKit::Effect("Appear", platform::UiEffectSource::Trigger,
                                               platform::UiEffectKind::Pulse, 0.4f, 1.15f, platform::Color::White()));
    animator->SetTrigger("Appear");
    GameObject* title = HudKit::Place(engine, panel, "Title", {0.5f, 0.3f}, {0.5f, 0.5f}, {0, 0}, {420, 70});
    HudKit::AddText(title, "You got a Chest!", 40, HudKit::kGoldText);
    GameObject* button = HudKit::Place(engine, panel, "Open", {0.5f, 0.72f}, {0.5f, 0.5f}, {0, 0}, {220, 70});
    HudKit::AddPanel(button, HudKit::kAccent, 16, true);
    HudKit::AddText(HudKit::Fill(engine, button, "Label"), "OPEN", 30, HudKit::kLightText);
    auto* popup = root->AddComponent<AwardedChestPopup>();
    // The button keeps a bare pointer to the pop-up. The component sits on the root above the
    // button, so both go together.
    HudKit::AddButton(button, [popup] { popup->OpenChests(); });
    popup->shownAt = engine.clock().UnscaledTime();
    Queue(engine).showing = popup;
    // A scene change does not cut the announcement short; Update ends it.
    engine.DontDestroyOnLoad(root);
}

void AwardedChestPopup::OnDestroy() {
    PopupQueue& queue = Queue(engine());
    // By the time this runs the slot may already hold the next pop-up, which must stay there.
    if (queue.showing.Get() == this) queue.showing = {};
}

void AwardedChestPopup::Update() {
    // Unscaled time lets the pop-up expire while the game is paused.
    if (engine().clock().UnscaledTime() - shownAt < kShowSeconds) return;
    PopupQueue& queue = Queue(engine());
    // Free the slot before the next pop-up is made, so that Make can fill it with the new one.
    if (queue.showing.Get() == this) queue.showing = {};
    engine().Destroy(&gameObject());
    if (queue.chestsInQueue > 0) {
        --queue.chestsInQueue;
        AwardedChest(engine(), true);
    }
}

void AwardedChestPopup::OpenChests() { OpenLootBoxScreen::Show(engine()); }

}  // namespace quendar
