#pragma once
// The connection to the games service: activation, automatic and manual
// sign-in, what follows a sign-in (the cloud sync and the achievements'
// reconciliation subscribe to AfterSignIn), and the service's own
// achievements and leaderboards screens. It keeps the cloud data store.
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "services/GooglePlayCloudDataStore.h"

namespace quendar {

class GooglePlayManager final : public platform::EngineSystem {
public:
    explicit GooglePlayManager(platform::Engine& engine) : engine_(engine), dataStore_(engine) {}
    // The engine's GooglePlayManager, made on first use.
    static GooglePlayManager& Of(platform::Engine& engine);
    // Brings the service up at start-up (logged); a second call does nothing more.
    static void Init(platform::Engine& engine);
    // True when the games-service player is signed in.
    static bool IsLoggedIn(platform::Engine& engine);
    // True when the games-service player is signed in.
    static bool CanUseSocialFeatures(platform::Engine& engine);

    // Readies the service with saved games enabled (logged).
    void Activate();
    // Signs in; the service may ask the player once. Success raises AfterSignIn;
    // any other answer is logged by its name.
    void Login();
    // The same, and the service may ask every time (the main menu's button).
    void ManualLogin();
    // Opens the service's achievements screen; signed out it only starts a sign-in.
    void ShowAchievements();
    // Opens the service's leaderboards screen; signed out it only starts a sign-in.
    void ShowLeaderboards();

    // The saved-game store the cloud sync reads and writes.
    ICloudDataStore& DataStore() { return dataStore_; }
    // Raised after every successful sign-in.
    platform::Event<> AfterSignIn;

private:
    void Authenticate(bool canPromptAlways);

    platform::Engine& engine_;
    GooglePlayCloudDataStore dataStore_;
    bool activated_ = false;
};

}  // namespace quendar
