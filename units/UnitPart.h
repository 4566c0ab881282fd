#pragma once
// A unit's hold on one of its own parts: a component on its object or on an
// object below it (its body, colliders, health bar, effects). A part is made
// with the unit's object tree and is destroyed only with it, after the unit's
// last frame, so the hold is a plain pointer: a third of a handle's size, so
// that the unit's often-read fields fit in fewer cache lines, and it joins no
// list of the part's handles.
namespace quendar {

template <class T>
class UnitPart {
public:
    UnitPart() = default;
    UnitPart(T* part) : part_(part) {}

    // The part; nullptr when the unit has none.
    T* Get() const { return part_; }
    T* operator->() const { return part_; }
    T& operator*() const { return *part_; }
    explicit operator bool() const { return part_ != nullptr; }

private:
    T* part_ = nullptr;
};

}  // namespace quendar
