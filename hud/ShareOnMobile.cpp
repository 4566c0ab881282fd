/*
 * Runs one share as a routine: wait for the frame's end, write the file, report, then open the
 * sheet. Each step that cannot go on ends the routine before anything is reported or shared.
 */
#include "hud/ShareOnMobile.h"

#include <exception>
#include <filesystem>

#include "levels/Level.h"
#include "platform/core/Log.h"
#include "progress/CampaignData.h"
#include "progress/CampaignProgress.h"
#include "services/QuendarAnalytics.h"
#include "services/ShareSheet.h"

namespace quendar {

using platform::Log;

ShareOnMobile& ShareOnMobile::Of(platform::Engine& engine) { return engine.GetOrCreateSystem<ShareOnMobile>(); }

// The picture is taken by value because the routine outlives the call that starts it.
platform::Routine ShareOnMobile::ShareImageOnMobileDevice(platform::Image texture) {
    co_await platform::WaitForEndOfFrame{};
    ShareSheet& sheet = ShareSheet::Of(engine_);
    const std::filesystem::path folder = sheet.CacheFolder();
    // No cache folder means nowhere to write, so the share ends without a log line.
    if (folder.empty()) co_return;
    const std::filesystem::path path = folder / kFileName;
    if (!texture.SavePng(path.string())) {
        Log::Error("ShareOnMobile: the highlight could not be written; nothing is shared");
        co_return;
    }
    ShareAnalytics();
    // The callback captures nothing, so it may run after this routine has finished.
    sheet.Share(path, kSubject, "", [](const std::string& result, const std::string& app) {
        Log::Info("Share result: " + result + ", selected app: " + app);
    });
}

void ShareOnMobile::ShareAnalytics() {
    // A report that throws a standard exception is logged here, so the share still goes ahead.
    try {
        Level* level = Level::Instance(engine_);
        QuendarAnalytics::Of(engine_).ReportEvent(
            QuendarAnalytics::Event::ShareHighlight,
            {{"difficulty", CampaignProgress::DifficultyName(CampaignData::Of(engine_).difficulty)},
             {"gameType", level ? BattleLevel::GameTypeName(level->GetGameType()) : ""}});
    } catch (const std::exception& e) {
        Log::Error(std::string("ShareOnMobile: the share could not be reported: ") + e.what());
    }
}

}  // namespace quendar
