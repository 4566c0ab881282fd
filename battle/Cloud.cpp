/*
 * Moves a cloud left at its own random speed and puts it back at the right marker once it has
 * passed the left one. Start has to find the markers and draw the speed before Update can use
 * them.
 */
#include "battle/Cloud.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPath.h"

namespace quendar {

void Cloud::VisitSettings(platform::SettingsVisitor& s) {
    s("minSpeed", minSpeed);
    s("maxSpeed", maxSpeed);
    s("left", leftPath);
    s("right", rightPath);
}

void Cloud::Start() {
    if (!leftPath.empty()) left = platform::ObjectPath::Find(gameObject(), leftPath);
    if (!rightPath.empty()) right = platform::ObjectPath::Find(gameObject(), rightPath);
    speed = engine().random().Range(minSpeed, maxSpeed);
}

void Cloud::Update() {
    platform::Vec3 position = transform().Position();
    position.x -= speed * static_cast<float>(engine().clock().DeltaTime());
    // Without both markers the cloud just drifts on to the left.
    if (left && right && position.x < left->transform().Position().x) position.x = right->transform().Position().x;
    transform().SetPosition(position);
}

}  // namespace quendar
