#pragma once
// Registers the engine's own components under their template names.
namespace platform {

class EngineComponents {
public:
    // Safe to call more than once; every Engine calls it when it is made.
    static void Register();
};

}  // namespace platform
