/*
 * Handles sign-in to GamesService for one engine. Login and ManualLogin both go through
 * Authenticate, which activates first if needed and raises AfterSignIn once the service reports
 * success. The two screen methods check the sign-in state at each call and fall back to Login.
 */
#include "services/GooglePlayManager.h"

#include "platform/core/Log.h"
#include "services/GamesService.h"

namespace quendar {

using platform::Log;

namespace {

const char* StatusName(GamesService::SignInStatus status) {
    // Without a default case a compiler can warn about an enumerator that has no name here; a
    // value outside the listed ones reaches the final return.
    switch (status) {
    case GamesService::SignInStatus::Success: return "Success";
    case GamesService::SignInStatus::Canceled: return "Canceled";
    case GamesService::SignInStatus::Failed: return "Failed";
    }
    return "Unknown";
}

}  // namespace

GooglePlayManager& GooglePlayManager::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<GooglePlayManager>(); }

void GooglePlayManager::Init(platform::Engine& engine) {
    Log::Info("Init Google Play Games");
    Of(engine);
}

bool GooglePlayManager::IsLoggedIn(platform::Engine& engine) { return GamesService::Of(engine).IsSignedIn(); }

bool GooglePlayManager::CanUseSocialFeatures(platform::Engine& engine) { return GamesService::Of(engine).IsSignedIn(); }

void GooglePlayManager::Activate() {
    Log::Info("Attempt to init google play");
    activated_ = true;
}

void GooglePlayManager::Login() {
    Log::Info("Login to social google play");
    Authenticate(false);
}

void GooglePlayManager::ManualLogin() { Authenticate(true); }

// The service may answer later; the event is raised from its answer.
void GooglePlayManager::Authenticate(bool canPromptAlways) {
    if (!activated_) Activate();
    // The lambda holds this, so the manager must outlive a pending answer.
    GamesService::Of(engine_).Authenticate(canPromptAlways, [this](GamesService::SignInStatus status) {
        if (status != GamesService::SignInStatus::Success) return Log::Warning(std::string("Sign-in: ") + StatusName(status));
        AfterSignIn.Raise();
    });
}

void GooglePlayManager::ShowAchievements() {
    // The request is not remembered: this method does not open the screen once the sign-in
    // succeeds, so it has to be called again.
    if (!IsLoggedIn(engine_)) return Login();
    if (CanUseSocialFeatures(engine_)) GamesService::Of(engine_).ShowAchievementsUI();
}

void GooglePlayManager::ShowLeaderboards() {
    if (!IsLoggedIn(engine_)) return Login();
    if (CanUseSocialFeatures(engine_))
        GamesService::Of(engine_).ShowLeaderboardUI("", GamesService::TimeSpan::AllTime);
}

}  // namespace quendar
