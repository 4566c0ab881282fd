#pragma once
// One request to change scene. The next scene is built, inactive, at the end
// of the frame after the request, and replaces the current scene at the end of
// the first frame in which allowSceneActivation holds.
#include <string>

namespace platform {

struct SceneLoad {
    std::string name;
    bool allowSceneActivation = true;
    float progress = 0;  // 0.9 once built, 1 once active
    bool isDone = false;
    bool built = false;
    long requestedFrame = 0;
};

}  // namespace platform
