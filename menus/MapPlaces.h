#pragma once
// Where things stand on the campaign map. The map is drawn on the canvas: its
// points, trail dots, level buttons and flag sit in containers that share one
// frame (the map's, see docs/content.md), each placed by its RectTransform's
// anchoredPosition, in map units.
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace quendar {

class MapPlaces {
public:
    // The object's place; (0, 0) when it has no RectTransform.
    static platform::Vec2 Of(const platform::GameObject& object);
    // Moves the object to the place; nothing when it has no RectTransform.
    static void Put(platform::GameObject& object, platform::Vec2 place);
    // The places of the children, in order.
    static std::vector<platform::Vec2> OfChildren(const platform::GameObject& parent);
};

}  // namespace quendar
