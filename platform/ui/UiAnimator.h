#pragma once
// Named flags and one-shot triggers driving simple visual effects on a UI
// object, on the unscaled clock (menus animate while the game is paused).
//
// Each effect listens to a bool flag, a trigger or the animator's current
// state (a name set with Play; buttons and toggles set "Normal",
// "Highlighted", "Pressed" and "Disabled" on an animator of their own object):
//   Pulse  scale up to `amount` (default 1.15) and back over `duration`
//   Shake  shake sideways by `amount` reference units (default 12), dying out
//   Flash  the target graphic's colour to `color` and back
//   Tint   the target graphic's colour toward `color`
//   Show   the object is shown only while the effect runs (fading over `duration` for a flag or state)
//   Hide   the object is hidden while the effect runs
// A trigger plays its effects once, for `duration`. A flag or state holds Show,
// Hide and Tint while it is on (blending over `duration`) and repeats Pulse,
// Shake and Flash every `duration` while it is on.
//
// A trigger is consumed by the animator's next update, whether or not an
// effect listens to it, so a trigger never fires late.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class UiGraphic;

enum class UiEffectSource { Bool, Trigger, State };
enum class UiEffectKind { Pulse, Shake, Flash, Tint, Show, Hide };

struct UiAnimatorEffect {
    std::string when;  // the flag's, trigger's or state's name
    UiEffectSource on = UiEffectSource::Trigger;
    UiEffectKind effect = UiEffectKind::Pulse;
    float duration = 0.25f;  // unscaled seconds
    float amount = 1.15f;
    Color color = Color::Rgb(255, 80, 80);
    std::string target;  // object whose graphic Flash and Tint colour (see ObjectPath); "" its own
};
void to_json(nlohmann::ordered_json& j, const UiAnimatorEffect& effect);
void from_json(const nlohmann::ordered_json& j, UiAnimatorEffect& effect);

class UiAnimator : public Component {
public:
    // What the effects do to the object this frame; the canvas applies it to the subtree.
    struct Visual {
        Vec2 scale{1, 1};
        Vec2 offset;  // reference units
        float alpha = 1;
    };

    std::vector<UiAnimatorEffect> effects;
    std::string defaultState = "Normal";

    void VisitSettings(SettingsVisitor& settings) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const { return bools_.count(name) != 0; }
    // Set until the animator's next update, which plays the trigger's effects.
    void SetTrigger(const std::string& name) {
        triggers_.insert(name);
        Unsettle();
    }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) != 0; }

    // Enters a state (even the current one, which restarts it).
    void Play(const std::string& state);
    const std::string& CurrentState() const { return state_; }
    bool IsInState(const std::string& state) const { return state_ == state; }
    // Unscaled seconds since the state was entered.
    double StateTime() const { return stateTime_; }
    // StateTime over the longest duration of the state's effects; 1 or more once it has played through.
    float StateNormalizedTime() const;
    // In that state and played to its end: where an animation event would mark the end.
    bool HasFinishedState(const std::string& state) const { return IsInState(state) && StateNormalizedTime() >= 1; }

    const Visual& visual() const { return visual_; }

    // Moves the effects on by dt unscaled seconds (Update does this with the frame's unscaled delta).
    void Advance(double dt);

private:
    struct Progress {
        double runTime = -1;  // a trigger's effect: seconds since it started; -1 while not running
        float weight = 0;     // a flag's or state's effect: how far it is on (0..1)
        double loopTime = 0;  // seconds it has been on, for repeating effects
        float shade = 0;      // a colour effect: the weight its last compose gave the graphic
    };
    bool IsOn(const UiAnimatorEffect& effect) const;
    void StartTriggeredEffects();
    // Moves every effect on; true when each is left at rest (see settled_).
    bool AdvanceProgress(double dt);
    void Compose();
    // The colour writes of the last compose again, on graphics another animator may share.
    void ReapplyShades();
    // An effect may move: the next advance works every effect out again.
    void Unsettle() { settled_ = false; }
    // Where the effect is in its course (0..1).
    static float Phase(const UiAnimatorEffect& effect, const Progress& progress);
    UiGraphic* TargetOf(std::size_t index);
    void ClearOverlays();

    std::set<std::string> bools_;
    std::set<std::string> triggers_;
    std::string state_;
    double stateTime_ = 0;
    std::vector<Progress> progress_;
    std::vector<Weak<UiGraphic>> targets_;
    std::vector<bool> targetsResolved_;
    Visual visual_;
    // The last advance left every effect at rest (no trigger pending or running, held effects
    // fully on or off, repeating ones off): until a flag, trigger or state is set, or the effects
    // change in number, an advance would leave the same picture, so only the state's clock and
    // the colour writes go on. Effects are set up before the animator runs, not edited in place.
    bool settled_ = false;
};

}  // namespace platform
