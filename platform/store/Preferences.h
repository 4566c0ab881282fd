#pragma once
// The engine's preference store: one per engine, opened on first use at the
// engine's preferencesPath (the user's data folder when that is empty).
namespace platform {

class Engine;
class PreferenceStore;

// The store of this engine; it lives as long as the engine.
PreferenceStore& Preferences(Engine& engine);

}  // namespace platform
