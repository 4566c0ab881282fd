#pragma once
// Whether a component is of a class (or derives from it), answered by a table
// instead of a dynamic_cast. GetComponent and its kin ask this for every
// component they pass, thousands of times a frame, and a dynamic_cast walks the
// class tree each time; the answer for a pair of classes never changes, so the
// engine works it out once per pair (with one dynamic_cast) and keeps it.
#include <cstddef>
#include <deque>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/TypeTable.h"

namespace platform {

class ComponentCasts {
public:
    // The component as a T, or nullptr when it is not one.
    template <class T>
    T* As(Component* component) {
        if (!component) return nullptr;
        const std::type_info& made = typeid(*component);
        if constexpr (std::is_base_of_v<Component, T>)
            if (&made == &typeid(T)) return static_cast<T*>(component);
        const Cast* cast = Find(made, typeid(T));
        if (!cast) [[unlikely]]
            cast = Learn(made, typeid(T), dynamic_cast<T*>(component), component);
        if (!cast->isA) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + cast->offset);
    }

private:
    // How a component of one class reaches its part of another: the pointer's
    // shift, when it is one at all.
    struct Cast {
        bool isA = false;
        std::ptrdiff_t offset = 0;
    };
    using Row = TypeTable<const Cast>;  // by the component's class

    const Cast* Find(const std::type_info& made, const std::type_info& wanted) const {
        const Row* row = rows_.Find(wanted);
        return row ? row->Find(made) : nullptr;
    }
    const Cast* Learn(const std::type_info& made, const std::type_info& wanted, const void* cast, const void* component);

    TypeTable<Row> rows_;  // by the class asked for
    std::deque<Row> rowStore_;
    std::deque<Cast> castStore_;
};

}  // namespace platform
