#pragma once
// The picture of the avatar in use, on the image of its own object.
#include "platform/core/Component.h"

namespace quendar {

class ProfileDisplayPicture : public platform::Component {
public:
    // Reads the store, then UpdateProfile.
    void OnEnable() override;
    // The portrait of the avatar in use; an avatar without one keeps the picture shown.
    void UpdateProfile();
};

}  // namespace quendar
