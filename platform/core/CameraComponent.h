#pragma once
// Puts a Camera on an object: the camera looks from the object's position.
#include "platform/core/Camera.h"
#include "platform/core/Component.h"

namespace platform {

class CameraComponent : public Component {
public:
    Camera camera;
    void VisitSettings(SettingsVisitor& s) override {
        float size = camera.OrthographicSize();
        s("orthographicSize", size);
        camera.SetOrthographicSize(size);
    }
};

}  // namespace platform
