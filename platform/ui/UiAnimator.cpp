/*
 * Turns flags, triggers and a state name into a scale, offset and alpha for the object and a
 * colour overlay on target graphics. The setters record the change and clear settled_; the next
 * Advance starts triggered effects, moves the progress on and composes the picture from scratch.
 * Once everything rests, Advance repeats just the colour writes. progress_, targets_ and
 * targetsResolved_ run parallel to effects by index, so an effect's position is its identity.
 */
#include "platform/ui/UiAnimator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/EnumSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"
#include "platform/ui/UiGraphic.h"

namespace platform {
namespace {
const EnumNames<UiEffectSource> kSources = {
    {UiEffectSource::Bool, "bool"}, {UiEffectSource::Trigger, "trigger"}, {UiEffectSource::State, "state"}};
const EnumNames<UiEffectKind> kKinds = {{UiEffectKind::Pulse, "pulse"}, {UiEffectKind::Shake, "shake"},
                                        {UiEffectKind::Flash, "flash"}, {UiEffectKind::Tint, "tint"},
                                        {UiEffectKind::Show, "show"},   {UiEffectKind::Hide, "hide"}};

// Only Pulse and Shake read the amount: a scale factor for the one, a distance for the other.
float DefaultAmount(UiEffectKind kind) { return kind == UiEffectKind::Shake ? 12.f : 1.15f; }

// Kinds that stay at full strength while their flag or state is on; the others loop.
bool Holds(UiEffectKind kind) {
    return kind == UiEffectKind::Show || kind == UiEffectKind::Hide || kind == UiEffectKind::Tint;
}

template <class E>
E ReadEnum(const nlohmann::ordered_json& j, const char* field, EnumNames<E> names, E fallback) {
    if (!j.contains(field)) return fallback;
    const std::string text = j.at(field).get<std::string>();
    E value = fallback;
    if (!EnumFromName(text, names, value))
        throw std::invalid_argument(std::string("effect \"") + field + "\" is \"" + text + "\", not one of " +
                                    EnumChoices(names));
    return value;
}

// A colour effect's write: the strongest of the effects on one graphic covers its colour.
void Shade(UiGraphic& graphic, const Color& color, float weight) {
    // On a tie the later effect wins. Weights 0.7 then 0.4 keep the first colour, 0.4 then 0.7
    // take the second. This relies on the weight having been cleared before the round of writes.
    if (weight < graphic.overlayWeight) return;
    graphic.overlay = color;
    graphic.overlayWeight = weight;
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const UiAnimatorEffect& e) {
    j = nlohmann::ordered_json::object();
    j["when"] = e.when;
    j["on"] = EnumName(e.on, kSources);
    j["effect"] = EnumName(e.effect, kKinds);
    j["duration"] = e.duration;
    j["amount"] = e.amount;
    j["color"] = e.color;
    j["target"] = e.target;
}

void from_json(const nlohmann::ordered_json& j, UiAnimatorEffect& e) {
    if (!j.is_object() || !j.contains("when")) throw std::invalid_argument("an effect is {\"when\": name, ...}");
    // Starts from the defaults, so a reused object keeps nothing of its earlier values.
    e = UiAnimatorEffect{};
    e.when = j.at("when").get<std::string>();
    e.on = ReadEnum(j, "on", kSources, e.on);
    e.effect = ReadEnum(j, "effect", kKinds, e.effect);
    // A negative duration becomes 0, which makes a flag's or state's effect switch in one step.
    e.duration = std::max(0.f, j.value("duration", e.duration));
    // Needs the kind read above: a shake without an amount gets 12, not the struct's 1.15.
    e.amount = j.value("amount", DefaultAmount(e.effect));
    e.color = j.value("color", e.color);
    e.target = j.value("target", e.target);
}

void UiAnimator::VisitSettings(SettingsVisitor& s) {
    s("effects", effects);
    s("defaultState", defaultState);
}

void UiAnimator::Awake() {
    state_ = defaultState;
    Unsettle();
    Compose();  // Show effects hide the object from its first frame
}

void UiAnimator::Update() { Advance(engine().clock().UnscaledDeltaTime()); }

void UiAnimator::OnDisable() {
    // Flags, state and progress outlive the disabling. Without this, the next advance could take
    // the settled path and leave visual_ at its defaults, showing an object that Hide should
    // cover.
    Unsettle();
    ClearOverlays();
    visual_ = {};
}

void UiAnimator::SetBool(const std::string& name, bool value) {
    Unsettle();
    if (value)
        bools_.insert(name);
    else
        bools_.erase(name);
}

void UiAnimator::Play(const std::string& state) {
    state_ = state;
    // Only the clock restarts. Weights carry on from where they are, so the old state's effects
    // fade out while the new one's blend in.
    stateTime_ = 0;
    Unsettle();
}

float UiAnimator::StateNormalizedTime() const {
    float length = 0;
    for (const auto& e : effects)
        if (e.on == UiEffectSource::State && e.when == state_) length = std::max(length, e.duration);
    // With effects of 0.2 and 0.5 seconds, a state time of 0.25 gives 0.5. A state with no
    // effects, or only instant ones, counts as finished at once.
    return length > 0 ? static_cast<float>(stateTime_ / length) : 1.f;
}

bool UiAnimator::IsOn(const UiAnimatorEffect& e) const {
    return e.on == UiEffectSource::Bool ? GetBool(e.when) : e.on == UiEffectSource::State && state_ == e.when;
}

void UiAnimator::Advance(double dt) {
    // Counted before the settled exit, so HasFinishedState still comes true while nothing moves.
    stateTime_ += dt;
    // A list of effects changed in length is new to the kept progress: it moves on in full.
    if (settled_ && progress_.size() == effects.size()) {
        // Another animator sharing the graphic zeroes its overlay weight when it clears, so these
        // colours must be written again even at rest.
        ReapplyShades();
        return;
    }
    progress_.resize(effects.size());
    StartTriggeredEffects();
    settled_ = AdvanceProgress(dt);
    Compose();
}

void UiAnimator::StartTriggeredEffects() {
    if (triggers_.empty()) return;  // most updates: no trigger set since the last
    // A trigger set again while its effect runs restarts that effect from 0.
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (effects[i].on == UiEffectSource::Trigger && triggers_.count(effects[i].when)) progress_[i].runTime = 0;
    triggers_.clear();
}

bool UiAnimator::AdvanceProgress(double dt) {
    bool atRest = true;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const UiAnimatorEffect& e = effects[i];
        Progress& p = progress_[i];
        if (e.on == UiEffectSource::Trigger) {
            if (p.runTime < 0) continue;
            p.runTime += dt;
            // Time is added in the starting update too: with a duration of 0.25 and steps of 0.1,
            // the effect draws at 0.1 and 0.2, then ends. A first step as long as the duration
            // draws nothing.
            if (p.runTime >= e.duration) p.runTime = -1;
            atRest = atRest && p.runTime < 0;
            continue;
        }
        const bool on = IsOn(e);
        // A duration of 0.25 and a dt of 0.05 give steps of 0.2, so a full blend takes five
        // updates; a zero duration jumps there in one.
        const float step = e.duration > 0 ? static_cast<float>(dt / e.duration) : 1.f;
        p.weight = on ? std::min(1.f, p.weight + step) : std::max(0.f, p.weight - step);
        // Repeating effects stop at once when the flag goes off.
        if (!Holds(e.effect) && !on) p.weight = 0;
        p.loopTime = on ? p.loopTime + dt : 0;
        // A held effect fully on draws the same whatever its loop time; one fully off draws nothing.
        atRest = atRest && (on ? Holds(e.effect) && p.weight == 1 : p.weight == 0);
    }
    return atRest;
}

void UiAnimator::Compose() {
    // Awake composes before any Advance has sized the list.
    progress_.resize(effects.size());
    // Must come before the shading: Shade keeps the strongest weight, so last frame's stronger one
    // would block a fading colour.
    ClearOverlays();
    visual_ = {};
    bool hasShow = false;
    float shown = 0;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const UiAnimatorEffect& e = effects[i];
        const Progress& p = progress_[i];
        const bool triggered = e.on == UiEffectSource::Trigger;
        // How much the effect applies, and where in its course it is (0..1).
        const float strength = triggered ? (p.runTime >= 0 ? 1.f : 0.f) : p.weight;
        // A scale or offset at no strength moves nothing whatever its course, so the course
        // (a remainder and a sine) is left at 0 for them; colours still claim their graphic.
        const bool coursed = strength != 0 || e.effect == UiEffectKind::Flash || e.effect == UiEffectKind::Tint;
        const float phase = coursed ? Phase(e, p) : 0.f;
        const float bump = coursed ? std::sin(kPi * phase) : 0.f;  // 0 → 1 → 0 over the course
        switch (e.effect) {
            // Scales multiply, so two pulses of 1.15 at their peak give about 1.32.
            case UiEffectKind::Pulse: visual_.scale *= 1 + (e.amount - 1) * bump * strength; break;
            case UiEffectKind::Shake:
                // Three full swings per course, shrinking to nothing: an amount of 12 at phase
                // 1/12 moves 12 * 1 * 11/12 = 11 units.
                visual_.offset.x += e.amount * (coursed ? std::sin(phase * 6 * kPi) : 0.f) * (1 - phase) * strength;
                break;
            case UiEffectKind::Flash:
            case UiEffectKind::Tint:
                if (auto* graphic = TargetOf(i)) {
                    // A held Tint stays at its strength; a Flash, or a Tint from a trigger, rises
                    // and falls back.
                    const float weight = (e.effect == UiEffectKind::Flash || triggered ? bump : 1.f) * strength;
                    progress_[i].shade = weight;
                    Shade(*graphic, e.color, weight);
                }
                break;
            case UiEffectKind::Show:
                hasShow = true;
                // Any one Show is enough to reveal the object, while each Hide takes its share: a
                // Show at 1 and a Hide at 0.25 leave alpha 0.75.
                shown = std::max(shown, strength);
                break;
            case UiEffectKind::Hide: visual_.alpha *= 1 - strength; break;
        }
    }
    if (hasShow) visual_.alpha *= shown;
}

float UiAnimator::Phase(const UiAnimatorEffect& e, const Progress& p) {
    if (e.on == UiEffectSource::Trigger)
        return p.runTime >= 0 && e.duration > 0 ? static_cast<float>(p.runTime / e.duration) : 0.f;
    // The remainder makes the course repeat: 0.6 seconds on with a duration of 0.25 is 0.1 into
    // the third round, phase 0.4.
    return e.duration > 0 ? static_cast<float>(std::fmod(p.loopTime, e.duration) / e.duration) : 0.f;
}

UiGraphic* UiAnimator::TargetOf(std::size_t index) {
    targets_.resize(effects.size());
    targetsResolved_.resize(effects.size(), false);
    if (!targetsResolved_[index]) {
        // Marked before the lookup, so a missing graphic is searched for and warned about once,
        // not every frame.
        targetsResolved_[index] = true;
        GameObject* object = ObjectPath::Find(gameObject(), effects[index].target);
        UiGraphic* graphic = object ? object->GetComponent<UiGraphic>() : nullptr;
        if (!graphic)
            Log::Warning("UiAnimator on \"" + gameObject().name() + "\": no graphic at \"" + effects[index].target +
                         "\" for the effect of \"" + effects[index].when + "\"");
        targets_[index] = graphic;
    }
    return targets_[index].Get();
}

void UiAnimator::ReapplyShades() {
    ClearOverlays();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const UiAnimatorEffect& e = effects[i];
        // This test also guards the read of targets_, which stays empty when no colour effect has
        // ever asked for its graphic.
        if (e.effect != UiEffectKind::Flash && e.effect != UiEffectKind::Tint) continue;
        // The compose before found every colour effect's graphic.
        UiGraphic* graphic = targets_[i].Get();
        if (graphic) Shade(*graphic, e.color, progress_[i].shade);
    }
}

void UiAnimator::ClearOverlays() {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (auto* graphic = targets_[i].Get()) graphic->overlayWeight = 0;
}

}  // namespace platform
