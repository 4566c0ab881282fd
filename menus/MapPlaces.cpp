/*
 * Reads and writes places on the map through RectTransform, for one object or for a parent's
 * children.
 */
#include "menus/MapPlaces.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace quendar {

platform::Vec2 MapPlaces::Of(const platform::GameObject& object) {
    const auto* rect = object.GetComponent<platform::RectTransform>();
    return rect ? rect->anchoredPosition : platform::Vec2{};
}

void MapPlaces::Put(platform::GameObject& object, platform::Vec2 place) {
    if (auto* rect = object.GetComponent<platform::RectTransform>()) rect->anchoredPosition = place;
}

// A child without a RectTransform still adds (0, 0), so index i stays the i-th child; MapTrail
// relies on this to match points to levels.
std::vector<platform::Vec2> MapPlaces::OfChildren(const platform::GameObject& parent) {
    std::vector<platform::Vec2> places;
    places.reserve(parent.children().size());
    for (const platform::GameObject* child : parent.children()) places.push_back(Of(*child));
    return places;
}

}  // namespace quendar
