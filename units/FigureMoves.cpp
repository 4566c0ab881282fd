#include "units/FigureMoves.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quendar::figures {

using platform::Vec2;

namespace {

// ------------------------------------------------------------------ poses

// One key of a pose: turns of bones in degrees, and offsets of the hip and root.
struct Pose {
    std::map<std::string, float> turn;
    std::map<std::string, Vec2> move;

    Pose& T(const std::string& bone, float degrees) {
        turn[bone] = degrees;
        return *this;
    }
    Pose& M(const std::string& bone, float x, float y) {
        move[bone] = {x, y};
        return *this;
    }
    // This pose with another laid over it.
    Pose With(const Pose& over) const {
        Pose p = *this;
        for (auto& [b, a] : over.turn) p.turn[b] = a;
        for (auto& [b, m] : over.move) p.move[b] = m;
        return p;
    }
};

Pose Legs(float frontThigh, float frontShin, float backThigh, float backShin) {
    return Pose()
        .T("thigh_front", frontThigh)
        .T("shin_front", frontShin)
        .T("thigh_back", backThigh)
        .T("shin_back", backShin);
}
Pose FrontArm(float upper, float fore, float hand = 0) {
    return Pose().T("upperarm_front", upper).T("forearm_front", fore).T("minerarm4", hand);
}
Pose BackArm(float upper, float fore, float hand = 0) {
    return Pose().T("upperarm_back", upper).T("forearm_back", fore).T("handarm_back", hand);
}
Pose Arms(float fu, float ff, float bu, float bf) { return FrontArm(fu, ff).With(BackArm(bu, bf)); }
Pose Body(float torso, float head = 0) { return Pose().T("torso", torso).T("head", head); }

// How each weapon is carried while standing and running.
Pose Carry(Weapon w) {
    switch (w) {
        case Weapon::Spear: return Arms(12, 48, 42, 58);
        case Weapon::Bow: return Arms(32, 12, 12, 30);
        case Weapon::Staff:
        case Weapon::HealStaff: return Arms(22, 28, -8, 22);
        case Weapon::Claws: return Arms(62, 18, 54, 22);
        default: return Arms(14, 46, -6, 24);
    }
}

Pose StandPose(Weapon w) { return Legs(4, -3, -5, -2).With(Carry(w)).With(Body(0)); }

// A run stride: phase 0 front foot down, 1 passing, 2 back foot down, 3 passing.
Pose Stride(int phase, float reach) {
    switch (phase) {
        case 0: return Legs(reach, -8, -reach * 0.9f, -40).M("hip", 0, -0.02f);
        case 1: return Legs(4, -12, 6, -78).M("hip", 0, 0.03f);
        case 2: return Legs(-reach * 0.9f, -40, reach, -8).M("hip", 0, -0.02f);
        default: return Legs(6, -78, 4, -12).M("hip", 0, 0.03f);
    }
}

// ------------------------------------------------------------------ animations

class Anim {
public:
    Anim(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}
    Anim& At(float time, const Pose& pose) {
        keys_.emplace_back(time, pose);
        return *this;
    }
    Anim& Event(float time, const std::string& name, const std::string& text = "", float number = 0) {
        json e = {{"time", R(time)}, {"name", name}};
        if (!text.empty()) e["string"] = text;
        if (number != 0) e["float"] = R(number);
        events_.push_back(e);
        return *this;
    }
    Anim& Show(const std::string& slot, float time, const std::string& attachment) {
        json key = {{"time", R(time)}, {"name", attachment.empty() ? json() : json(attachment)}};
        shows_[slot].push_back(key);
        return *this;
    }
    void AddTo(json& animations) const {
        json a = {{"duration", R(duration_)}};
        json bones = json::object();
        for (const auto& [bone, unused] : kBoneOrder()) {
            (void)unused;
            json rotate = json::array(), translate = json::array();
            for (const auto& [time, pose] : keys_) {
                if (HasTurn(bone)) rotate.push_back({{"time", R(time)}, {"angle", R(Value(pose.turn, bone, 0.f))}});
                if (HasMove(bone)) {
                    const Vec2 m = Value(pose.move, bone, Vec2{});
                    translate.push_back({{"time", R(time)}, {"x", R(m.x)}, {"y", R(m.y)}});
                }
            }
            json timelines = json::object();
            if (!rotate.empty()) timelines["rotate"] = rotate;
            if (!translate.empty()) timelines["translate"] = translate;
            if (!timelines.empty()) bones[bone] = timelines;
        }
        if (!bones.empty()) a["bones"] = bones;
        if (!shows_.empty()) {
            json slots = json::object();
            for (const auto& [slot, keys] : shows_) slots[slot]["attachment"] = keys;
            a["slots"] = slots;
        }
        if (!events_.empty()) a["events"] = events_;
        animations[name_] = a;
    }

private:
    static const std::vector<std::pair<std::string, int>>& kBoneOrder() {
        static const std::vector<std::pair<std::string, int>> order = [] {
            std::vector<std::pair<std::string, int>> list;
            for (const auto& b : kBones) list.emplace_back(b.name, 0);
            return list;
        }();
        return order;
    }
    template <class V>
    static V Value(const std::map<std::string, V>& map, const std::string& key, V fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
    bool HasTurn(const std::string& bone) const {
        for (const auto& [t, pose] : keys_)
            if (pose.turn.count(bone)) return true;
        return false;
    }
    bool HasMove(const std::string& bone) const {
        for (const auto& [t, pose] : keys_)
            if (pose.move.count(bone)) return true;
        return false;
    }

    std::string name_;
    float duration_;
    std::vector<std::pair<float, Pose>> keys_;
    json events_ = json::array();
    std::map<std::string, json> shows_;
};

// The weapon's blow: wind-up, strike and recovery poses for each weapon.
struct Blow {
    Pose windUp, strike;
};

Blow Chop(Weapon w) {
    switch (w) {
        case Weapon::Spear: return {Arms(22, -22, 50, 50).With(Body(6)), Arms(82, -82, 30, 40).With(Body(-12))};
        case Weapon::Staff:
        case Weapon::HealStaff: return {FrontArm(120, -10).With(Body(8)), FrontArm(60, -60).With(Body(-12))};
        case Weapon::Claws:
            return {Arms(150, 10, 120, 10).With(Body(10, 8)), Arms(40, -20, 60, -10).With(Body(-22, -8))};
        case Weapon::Bow: return {FrontArm(150, 20).With(Body(8)), FrontArm(30, -10).With(Body(-10))};
        default: return {FrontArm(165, 25).With(Body(8, 5)), FrontArm(20, -8).With(Body(-14, -6))};
    }
}

Blow Sweep(Weapon w) {
    if (w == Weapon::Spear) return {Arms(40, -60, 40, 50).With(Body(4)), Arms(95, -75, 20, 40).With(Body(-16))};
    if (w == Weapon::Claws) return {Arms(100, 60, 70, 40).With(Body(6)), Arms(20, 10, 110, -20).With(Body(-16))};
    return {FrontArm(100, 80, 10).With(Body(10)), FrontArm(55, -45, -10).With(Body(-18))};
}

// A melee attack: guard, wind-up, the blow at `hit`, back to guard. The weapon trail shows during the blow.
Anim Strike(const std::string& name, Weapon w, const Blow& blow, float duration, float hit) {
    const Pose guard = StandPose(w);
    Anim a(name, duration);
    a.At(0, guard).At(hit * 0.62f, guard.With(blow.windUp)).At(hit, guard.With(blow.strike)).At(duration, guard);
    a.Event(hit - 0.08f, "Sound", "Swoosh").Event(hit, "Hit");
    if (w != Weapon::Claws && w != Weapon::Bow) a.Show("Swoosh", hit - 0.06f, "swoosh").Show("Swoosh", hit + 0.08f, "");
    return a;
}

Anim Loop(const std::string& name, float duration, const Pose& a, const Pose& b) {
    Anim anim(name, duration);
    anim.At(0, a).At(duration / 2, b).At(duration, a);
    return anim;
}

Anim RunCycle(const std::string& name, Weapon w, float duration, float reach, float lean, const char* stepSound) {
    const Pose upper = Carry(w).With(Body(-lean));
    Anim a(name, duration);
    for (int i = 0; i <= 4; ++i) a.At(duration * i / 4, Stride(i % 4, reach).With(upper));
    a.Event(duration * 0.05f, "Sound", stepSound).Event(duration * 0.55f, "Sound", stepSound);
    return a;
}

// Falls back (or forward) onto the ground and stays there.
Anim Death(const std::string& name, Weapon w, bool forward, float headJerk) {
    const float s = forward ? -1 : 1;
    const Pose stand = StandPose(w);
    Anim a(name, 1.0f);
    a.At(0, stand)
        .At(0.12f, stand.With(Body(s * 14, s * headJerk)).With(FrontArm(s * 40, 20)))
        .At(0.45f, Legs(s * 30, -60, s * 20, -40).With(Body(s * 10, s * 20)).With(Arms(s * 90, 10, s * 70, 20))
                       .T("root", s * 60).M("root", -s * 0.1f, 0))
        .At(0.75f, Legs(s * 10, -10, s * 14, -6).With(Body(s * 4, s * 10)).With(Arms(s * 120, 0, s * 100, 10))
                       .T("root", s * 88).M("root", -s * 0.05f, 0.06f))
        .At(1.0f, Legs(s * 8, -8, s * 12, -4).With(Body(s * 4, s * 8)).With(Arms(s * 125, 0, s * 105, 10))
                      .T("root", s * 88).M("root", -s * 0.05f, 0.06f));
    return a;
}

// A knock off the feet and back up again.
Anim Fall(const std::string& name, Weapon w, float down) {
    const Pose stand = StandPose(w);
    const Pose lying =
        Legs(40, -70, 30, -50).With(Body(10, 20)).With(Arms(90, 10, 80, 20)).T("root", 80).M("root", 0.1f, 0.06f);
    Anim a(name, 0.5f + down + 0.45f);
    a.At(0, stand)
        .At(0.3f, lying)
        .At(0.3f + down, lying)
        .At(0.5f + down, Legs(60, -110, 20, -30).With(Body(-20)).T("root", 20))
        .At(0.5f + down + 0.45f, stand);
    return a;
}

// A jolt of the head or body, forward for a blow from behind.
Anim Jolt(const std::string& name, bool head, bool big, bool fromBehind) {
    const float s = fromBehind ? -1 : 1;
    const float k = big ? 2.0f : 1.0f;
    Pose hit = head ? Body(s * 6 * k, s * 16 * k) : Body(s * 10 * k, s * 4 * k).T("bone3", s * 6 * k);
    Anim a(name, big ? 0.6f : 0.4f);
    a.At(0, Body(0, 0).T("bone3", 0)).At(0.08f, hit).At(big ? 0.6f : 0.4f, Body(0, 0).T("bone3", 0));
    return a;
}

}  // namespace

void CommonMoves(json& animations, Weapon w) {
    const Pose stand = StandPose(w);
    Loop("Stand", 2.0f, stand, stand.With(Body(-2, 2)).T("bone3", 2).M("hip", 0, -0.008f)).AddTo(animations);
    RunCycle("Run", w, 0.6f, 32, 9, "Step").AddTo(animations);
    Strike("Attack", w, Chop(w), 0.7f, 0.38f).AddTo(animations);
    Strike("Attack2", w, Sweep(w), 0.65f, 0.34f).AddTo(animations);
    Death("Death", w, false, 10).AddTo(animations);
    Death("Death-Headshot", w, false, 40).AddTo(animations);
    Death("Death-Headshot-Forward", w, true, 40).AddTo(animations);
    Death("Death-Headshot-Spear", w, false, 55).AddTo(animations);
    Death("Death-Headshot-Zivizuvu-Spear", w, false, 65).AddTo(animations);
    Death("Death-Headshot-Forward-Spear", w, true, 55).AddTo(animations);
    Fall("Fall", w, 0.5f).AddTo(animations);
    Fall("Fall-Long", w, 1.6f).AddTo(animations);
    Anim("Knockdown", 0.8f)
        .At(0, stand)
        .At(0.12f, stand.With(Body(18, 14)).With(Legs(-10, -30, 20, -10)).M("root", -0.08f, 0))
        .At(0.45f, stand.With(Body(10, 6)).With(Legs(30, -60, -10, -30)).M("root", -0.14f, -0.04f))
        .At(0.8f, stand.With(Pose().M("root", -0.14f, 0)))
        .AddTo(animations);
    for (bool head : {true, false})
        for (bool behind : {false, true})
            for (bool big : {false, true})
                Jolt(std::string("Hit-") + (behind ? "Back-" : "Front-") + (head ? "Head-" : "Mid-") +
                         (big ? "Big" : "Small"),
                     head, big, behind)
                    .AddTo(animations);
    const Pose guardArms = w == Weapon::Spear ? Arms(30, 40, 70, 30) : Arms(70, 70, 60, 40);
    Loop("Block", 1.0f, guardArms, guardArms.With(FrontArm(72, 72).With(BackArm(62, 42)))).AddTo(animations);
    Anim("Block-Neutral", 0.3f).At(0, guardArms).At(0.3f, Carry(w)).AddTo(animations);
    Anim("Stand-Block", 0.3f)
        .At(0, stand)
        .At(0.3f, stand.With(Legs(24, -34, -16, -20)).With(Body(-6)).M("hip", 0, -0.05f))
        .AddTo(animations);
    RunCycle("Run-Block", w, 0.7f, 24, 14, "Step").AddTo(animations);
    Strike("Attack-Block", w, {guardArms.With(Body(6)), guardArms.With(FrontArm(95, -40)).With(Body(-14))}, 0.6f, 0.3f)
        .AddTo(animations);
    Anim("Transition-To-Stand", 0.4f)
        .At(0, Stride(1, 20).With(Carry(w)))
        .At(0.2f, stand.With(Body(3)).M("hip", 0, -0.02f))
        .At(0.4f, stand)
        .AddTo(animations);
    Loop("Cheering", 0.8f, stand.With(Arms(160, 20, 150, 30)).M("hip", 0, 0.0f),
         stand.With(Arms(175, -10, 165, 10)).With(Body(-3, 10)).M("hip", 0, 0.08f))
        .AddTo(animations);
    Anim("Control-Unit1", 0.8f)
        .At(0, stand)
        .At(0.25f, stand.With(FrontArm(150, 10)).With(Body(-4, 8)))
        .At(0.55f, stand.With(FrontArm(150, 10)).With(Body(-4, 8)))
        .At(0.8f, stand)
        .AddTo(animations);
    Anim("Idle", 2.5f)
        .At(0, stand)
        .At(0.6f, stand.With(Body(1, -14)))
        .At(1.4f, stand.With(Body(1, 12)).With(FrontArm(40, 70)))
        .At(2.5f, stand)
        .AddTo(animations);
}

// ------------------------------------------------------------------ the kinds' own moves

void SoldierMoves(json& a, Weapon w) {
    Strike("Rizuvureva-Attack", w, Chop(w), 0.6f, 0.32f).AddTo(a);
    Strike("Rizuvureva-Attack2", w, Sweep(w), 0.6f, 0.3f).AddTo(a);
    const Pose stand = StandPose(w);
    Anim jump("Rizuvureva-JumpAttack", 1.0f);
    jump.At(0, stand)
        .At(0.18f, stand.With(Legs(50, -90, -10, -60)).With(Body(-12)).M("hip", 0, -0.12f))
        .At(0.4f, stand.With(Legs(20, -50, -30, -70)).With(Chop(w).windUp).M("root", 0.3f, 0.45f))
        .At(0.6f, stand.With(Legs(40, -70, -20, -30)).With(Chop(w).strike).M("root", 0.6f, 0).M("hip", 0, -0.1f))
        .At(1.0f, stand);
    jump.Event(0.52f, "Sound", "Swoosh").Event(0.6f, "Hit").Show("Swoosh", 0.54f, "swoosh").Show("Swoosh", 0.68f, "");
    jump.AddTo(a);
}

void ArcherMoves(json& a, Weapon w) {
    const Pose hold = Arms(38, 16, 18, 34);
    Loop("Vuzedivo-Hold", 1.0f, hold, hold.With(FrontArm(40, 14)).With(BackArm(20, 32))).AddTo(a);
    // The draw runs from 0 to fully drawn at 0.46 s; the release plays from 0.575 s.
    Anim draw("Vuzedivo-Attack", 1.0f);
    draw.At(0, hold)
        .At(0.18f, FrontArm(90, 0).With(BackArm(90, -40, -130)))
        .At(0.46f, FrontArm(90, 0).With(BackArm(90, -170, 0)))
        .At(0.575f, FrontArm(90, 0).With(BackArm(90, -170, 0)))
        .At(0.64f, FrontArm(88, 2).With(BackArm(70, -120, 0)))
        .At(1.0f, hold);
    draw.Show("Arrow1", 0.05f, "arrow").Show("Arrow1", 0.62f, "").Event(0.62f, "Hit");
    draw.AddTo(a);
    RunCycle("Vuzedivo-Run", w, 0.6f, 32, 8, "Step").AddTo(a);
    RunCycle("Vuzedivo-Walk", w, 0.9f, 20, 2, "Step").AddTo(a);
    Anim back("Vuzedivo-Walk2", 0.9f);
    for (int i = 0; i <= 4; ++i) back.At(0.9f * i / 4, Stride((4 - i) % 4, 18).With(Carry(w)).With(Body(3)));
    back.AddTo(a);
}

void ZivizuvuMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Strike("Zivizuvu-Attack", w, Chop(w), 0.6f, 0.3f).AddTo(a);
    Strike("Zivizuvu-Attack2", w, Sweep(w), 0.65f, 0.32f).AddTo(a);
    Anim butt("Zivizuvu-Attack3", 0.6f);
    butt.At(0, stand).At(0.2f, stand.With(Body(14, 20))).At(0.32f, stand.With(Body(-24, -30)).M("root", 0.12f, 0))
        .At(0.6f, stand);
    butt.Event(0.32f, "Hit").AddTo(a);
    const Pose guard = stand.With(Arms(30, 40, 70, 30));
    Strike("Zivizuvu-Block-Attack2", w, {guard.With(FrontArm(20, -10)), guard.With(FrontArm(85, -85)).With(Body(-10))},
           0.55f, 0.28f)
        .AddTo(a);
    Anim thr("Zivizuvu-Throw", 0.8f);
    thr.At(0, stand)
        .At(0.22f, stand.With(FrontArm(150, -40)).With(BackArm(80, 10)).With(Body(12, 6)))
        .At(0.35f, stand.With(FrontArm(70, -20)).With(BackArm(40, 40)).With(Body(-16, -6)))
        .At(0.8f, stand);
    thr.Event(0.3f, "Sound", "Swoosh").Event(0.35f, "Hit").AddTo(a);
    Loop("Zivizuvu-Block", 1.0f, Arms(30, 40, 72, 28), Arms(32, 40, 74, 26)).AddTo(a);
    RunCycle("Zivizuvu-Run", w, 0.55f, 34, 10, "Step").AddTo(a);
    // Held up by a giant: legs kicking, arms pushing at its grip.
    Anim lifted("Zivizuvu-Lifted", 3.0f);
    const Pose kick = Legs(30, -60, -20, -40).With(Arms(150, -30, 140, -20)).With(Body(6, 14));
    lifted.At(0, stand).At(0.6f, kick).At(1.2f, kick.With(Legs(-10, -30, 25, -70))).At(1.8f, kick)
        .At(2.4f, kick.With(Legs(-10, -30, 25, -70))).At(3.0f, kick);
    lifted.AddTo(a);
    for (int i = 1; i <= 2; ++i) {
        Anim jolt("Hit-Zivizuvu-Block-" + std::to_string(i), 0.35f);
        jolt.At(0, Body(0).T("bone3", 0))
            .At(0.07f, Body(6.f * i, 4).T("bone3", 5.f * i))
            .At(0.35f, Body(0).T("bone3", 0));
        jolt.AddTo(a);
    }
}

void CasterMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Strike("Durozovo-Attack", w, Chop(w), 0.7f, 0.38f).AddTo(a);
    Anim stun("Durozovo-Stun", 1.0f);
    stun.At(0, stand)
        .At(0.3f, stand.With(FrontArm(150, -30)).With(Body(6, 10)))
        .At(0.5f, stand.With(FrontArm(40, -40)).With(Body(-14)))
        .At(1.0f, stand);
    stun.Event(0.5f, "Cast").AddTo(a);
    Anim summon("Durozovo-Summon", 1.2f);
    summon.At(0, stand)
        .At(0.35f, stand.With(Arms(120, -20, 110, 10)).With(Body(-4, 12)))
        .At(0.7f, stand.With(Arms(150, -30, 140, 0)).With(Body(-8, 16)))
        .At(1.2f, stand);
    summon.Event(0.7f, "Cast").AddTo(a);
}

void HealerMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Anim heal("Veduv-Heal", 1.0f);
    heal.At(0, stand)
        .At(0.3f, stand.With(Arms(110, -10, 90, 10)).With(Body(-4, 10)))
        .At(0.5f, stand.With(Arms(130, -20, 110, 0)))
        .At(1.0f, stand);
    heal.Event(0.5f, "Hit").AddTo(a);
}

void GiantMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Loop("Giant-Stand", 2.4f, stand.With(Body(-4)), stand.With(Body(-6, 4)).T("bone3", 3).M("hip", 0, -0.01f)).AddTo(a);
    RunCycle("Giant-Run", w, 1.0f, 26, 10, "Step").AddTo(a);
    Strike("Giant-Attack", w, Chop(w), 1.2f, 0.72f).AddTo(a);
    Strike("Giant-Attack2", w, Sweep(w), 1.1f, 0.6f).AddTo(a);
    Anim stomp("Giant-Stomp", 0.9f);
    stomp.At(0, stand)
        .At(0.35f, stand.With(Legs(70, -100, -4, -6)).With(Body(8)))
        .At(0.5f, stand.With(Legs(16, -4, -8, -10)).With(Body(-6)))
        .At(0.9f, stand);
    stomp.Event(0.5f, "Hit").Event(0.5f, "Sound", "GiantThump").AddTo(a);
    Anim quake("Giant-Earthquake", 1.6f);
    quake.At(0, stand)
        .At(0.6f, stand.With(Arms(170, 10, 165, 10)).With(Body(10, 10)).M("hip", 0, 0.04f))
        .At(0.9f,
            stand.With(Arms(35, -10, 30, -10)).With(Body(-28, -10)).With(Legs(30, -50, -20, -30)).M("hip", 0, -0.12f))
        .At(1.6f, stand);
    quake.Event(0.9f, "Hit").Event(0.9f, "Sound", "GiantThump").AddTo(a);
    // The boss beaten: slumped and swaying on its feet, then the grab of the spearman at the end.
    const Pose dazed = stand.With(Body(-18, -22)).With(Arms(-20, -10, -25, -5)).M("hip", 0, -0.06f);
    Loop("Giant-Stunned", 2.0f, dazed, dazed.With(Body(-12, -30)).T("bone3", 4)).AddTo(a);
    Anim grab("Giant-Grabbng-Zivizuvu", 3.0f);
    grab.At(0, dazed)
        .At(0.8f, stand.With(Arms(70, -10, 60, 0)).With(Body(14, 6)))
        .At(1.4f, stand.With(Arms(120, -40, 110, -30)).With(Body(-6, 10)))
        .At(3.0f, stand.With(Arms(135, -50, 125, -40)).With(Body(-10, 14)));
    grab.AddTo(a);
}

void MinerMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    Anim mine("Miner-Mine", 0.8f);
    mine.At(0, stand).At(0.3f, stand.With(Chop(w).windUp)).At(0.45f, stand.With(FrontArm(0, -30)).With(Body(-26, -10)))
        .At(0.8f, stand);
    mine.Event(0.45f, "Mine").Event(0.45f, "Sound", "PickAxe").AddTo(a);
    RunCycle("Miner-Run", w, 0.62f, 30, 12, "Step").AddTo(a);
}

void DeadMoves(json& a, Weapon w) {
    const Pose hunch = StandPose(w).With(Body(-14, -10));
    Loop("Zombie-Stand", 2.2f, hunch, hunch.With(Body(-17, -4)).With(FrontArm(58, 24))).AddTo(a);
    Anim walk("Zombie-Walk", 1.3f);
    for (int i = 0; i <= 4; ++i)
        walk.At(1.3f * i / 4, Stride(i % 4, 20).With(Carry(w)).With(Body(-14.f - 3 * (i % 2), -10)));
    walk.AddTo(a);
    Strike("Zombie-Attack", w, Chop(w), 0.8f, 0.45f).AddTo(a);
    Anim toss("Zombie-Attack2", 0.9f);
    toss.At(0, hunch).At(0.35f, hunch.With(FrontArm(160, 20))).At(0.5f, hunch.With(FrontArm(60, -10)).With(Body(-22)))
        .At(0.9f, hunch);
    // What is thrown leaves the hand at the release; the next is in hand by the end.
    toss.Show("weapon", 0.5f, "").Show("weapon", 0.8f, "guts").Event(0.5f, "Hit").AddTo(a);
    // Face down, pulling itself on its arms, the legs dragging flat behind.
    const Pose crawl =
        Legs(-6, -14, -12, -6).With(Arms(70, 30, 90, 20)).With(Body(0, 20)).T("root", -78).M("root", 0, 0.12f);
    Loop("Zombie-Crawl", 1.2f, crawl, crawl.With(Arms(110, 10, 60, 40)).With(Legs(-14, -4, -4, -16))).AddTo(a);
    for (int i = 1; i <= 2; ++i) {
        Anim lunge("Zombie-Crawler-Attack" + std::to_string(i), 0.8f);
        lunge.At(0, crawl)
            .At(0.3f, crawl.With(FrontArm(150, 10)).With(Body(0, 30)))
            .At(0.45f, crawl.With(FrontArm(100.f - 20 * i, -20)))
            .At(0.8f, crawl);
        lunge.Event(0.45f, "Hit").AddTo(a);
    }
    Anim toCrawl("Zombie-Deathinto-Crawl", 0.9f);
    toCrawl.At(0, hunch)
        .At(0.4f, hunch.With(Body(-20, 10)).T("root", -50).M("root", 0, 0.06f))
        .At(0.9f, crawl)
        .AddTo(a);
    Anim crawlDeath("Zombie-Crawl-Death", 0.8f);
    crawlDeath.At(0, crawl)
        .At(0.8f, crawl.With(Arms(160, 0, 150, 0)).With(Body(0, -10)).T("root", -88).M("root", 0, 0.06f))
        .AddTo(a);
    Anim crawlHit("Zombie-Crawl-Hit-1", 0.4f);
    crawlHit.At(0, Body(0, 0)).At(0.08f, Body(0, 24)).At(0.4f, Body(0, 0)).AddTo(a);
    Anim pounce("Zombie-Pounce", 1.0f);
    pounce.At(0, hunch)
        .At(0.2f, hunch.With(Legs(50, -90, -10, -70)).M("hip", 0, -0.12f))
        .At(0.45f, hunch.With(Arms(120, 0, 110, 0)).With(Legs(10, -40, -40, -60)).M("root", 0.5f, 0.35f))
        .At(0.6f, hunch.With(Arms(40, -10, 50, 0)).M("root", 0.9f, 0))
        .At(1.0f, hunch);
    pounce.Event(0.6f, "Hit").AddTo(a);
    Anim rise("Zombie-Rise-Up", 1.4f);
    rise.At(0, hunch.With(Arms(170, 0, 165, 0)).M("root", 0, -1.2f))
        .At(0.6f, hunch.With(Arms(150, 20, 120, 10)).M("root", 0, -0.55f))
        .At(1.1f, hunch.With(Body(-30, -20)).M("root", 0, -0.05f))
        .At(1.4f, hunch);
    rise.AddTo(a);
}

void DeadGiantMoves(json& a, Weapon w) {
    const Pose stand = StandPose(w);
    // Arms thrown up to the sky, then both hands driven into the ground, which gives up its dead.
    Anim summon("Giant-Summon", 1.6f);
    summon.At(0, stand)
        .At(0.5f, stand.With(Arms(170, 20, 160, 25)).With(Body(12, 16)).M("hip", 0, 0.03f))
        .At(0.8f, stand.With(Arms(40, -30, 30, -25)).With(Body(-38, -12)).With(Legs(36, -62, -18, -34))
                      .M("hip", 0, -0.14f))
        .At(1.15f, stand.With(Arms(40, -30, 30, -25)).With(Body(-38, -12)).With(Legs(36, -62, -18, -34))
                       .M("hip", 0, -0.14f))
        .At(1.6f, stand);
    summon.Event(0.8f, "Hit").Event(0.8f, "Sound", "GiantThump").AddTo(a);
}

}  // namespace quendar::figures
