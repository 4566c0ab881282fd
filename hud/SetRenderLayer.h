#pragma once
// Gives a scenery object the depth of its height at start, so it sorts with the units.
#include "battle/RenderLayer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace quendar {

class SetRenderLayer : public platform::Component {
public:
    void Start() override { RenderLayer::SetRenderLayer(gameObject(), gameObject().transform().Position().y); }
};

}  // namespace quendar
