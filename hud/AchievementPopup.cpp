/*
 * Shows queued achievements one after another in a single pop-up per engine. A queued name calls
 * Ensure, which makes the pop-up or finds the one in the engine's slot. From then on Update polls
 * the queue while nothing is shown, and a delayed call by method name ends each showing and tries
 * the next name. The string showing_ is the state both paths share: non-empty means the panel is
 * taken.
 */
#include "hud/AchievementPopup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiText.h"
#include "progress/AchievementsData.h"
#include "progress/AchievementsShowDelayed.h"

namespace quendar {

using platform::GameObject;
using platform::Log;

namespace {

// The engine's one pop-up slot; it reads as none once the pop-up is destroyed.
struct PopupSlot final : platform::EngineSystem {
    explicit PopupSlot(platform::Engine&) {}
    platform::Weak<AchievementPopup> popup;
};

// An empty path means the part is not used and gives null instead of a search; the callers check
// each part before touching it.
GameObject* FindUnder(GameObject& from, const std::string& path) {
    return path.empty() ? nullptr : platform::ObjectPath::Find(from, path);
}

platform::UiText* TextUnder(GameObject& from, const std::string& path) {
    GameObject* object = FindUnder(from, path);
    return object ? object->GetComponent<platform::UiText>() : nullptr;
}

}  // namespace

void AchievementPopup::Register(platform::Engine& engine) {
    AchievementsShowDelayed::Of(engine).onQueued = [&engine] { Ensure(engine); };
}

AchievementPopup* AchievementPopup::Instance(platform::Engine& engine) {
    return engine.GetOrCreateSystem<PopupSlot>().popup.Get();
}

AchievementPopup* AchievementPopup::Ensure(platform::Engine& engine) {
    if (AchievementPopup* popup = Instance(engine)) return popup;
    GameObject* object = engine.Instantiate(kTemplate);
    if (!object) return nullptr;  // the engine logged why
    auto* popup = object->GetComponent<AchievementPopup>();
    if (!popup) {
        Log::Error(std::string("Achievement popup: the template \"") + kTemplate + "\" has no AchievementPopup");
        // Nothing else would hold this object, and since the slot stays empty, each further queued
        // name would add another one.
        engine.Destroy(object);
        return nullptr;
    }
    engine.GetOrCreateSystem<PopupSlot>().popup = popup;
    engine.DontDestroyOnLoad(object);
    return popup;
}

void AchievementPopup::VisitSettings(platform::SettingsVisitor& s) {
    s("panel", panel);
    s("title", title);
    s("description", description);
}

void AchievementPopup::Awake() {
    RegisterMethod("FinishShowingAchievement", [this] { FinishShowingAchievement(); });
    title_ = TextUnder(gameObject(), title);
    description_ = TextUnder(gameObject(), description);
    panel_ = FindUnder(gameObject(), panel);
    // Only the panel is hidden. The pop-up's own object is left active so that Update goes on
    // asking the queue.
    if (panel_) panel_->SetActive(false);
}

void AchievementPopup::Update() {
    if (showing_.empty()) ShowAchievement();
}

void AchievementPopup::ShowAchievement() {
    if (!showing_.empty()) return;
    std::optional<std::string> name = AchievementsShowDelayed::Of(engine()).TakeReady();
    if (!name) return;
    const std::optional<AchievementsData::AchievementType> type = AchievementsData::TypeNamed(*name);
    // The name has already left the queue here, so an unknown one is dropped; showing_ is still
    // empty and the next Update tries the following name.
    if (!type) return;
    Log::Info("Show achievement: " + *name);
    showing_ = *name;
    const AchievementsData::Achievement& row = AchievementsData::Row(*type);
    if (title_) title_->text = row.title;
    if (description_) description_->text = row.description;
    if (panel_) panel_->SetActive(true);
    Invoke("FinishShowingAchievement", kShowTime);
}

void AchievementPopup::FinishShowingAchievement() {
    // Must be cleared before ShowAchievement, which returns at once while a name is set.
    showing_.clear();
    if (panel_) panel_->SetActive(false);
    ShowAchievement();
}

}  // namespace quendar
