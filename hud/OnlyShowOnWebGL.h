#pragma once
// An object meant only for the browser build, which this game does not have: hidden at start.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace quendar {

class OnlyShowOnWebGL : public platform::Component {
public:
    void Start() override { gameObject().SetActive(false); }
};

}  // namespace quendar
