/*
 * Runs one battle from loading its level to leaving for the next scene. Awake registers the
 * controller and freezes the clock; Start loads the level, builds both teams and leads, through
 * the start scroll or a short timer, to StartGame, which lets time run. FixedUpdate then steps the
 * teams. Win or Lose settles the result once, and a delayed call shows the outcome for the level's
 * game type. Quit picks the next scene from that type and winningTeam_. Much of this reads level_
 * and the teams, which exist only after Start has built them.
 */
#include "battle/GameController.h"

#include "battle/BattleRegistry.h"
#include "platform/store/Preferences.h"

#include <algorithm>
#include <cctype>

#include "battle/Barricades.h"
#include "battle/BattleInventory.h"
#include "battle/BattleScreen.h"
#include "battle/FadeOutIn.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameLifeCycleAnalytics.h"
#include "battle/HudText.h"
#include "battle/InGameShop.h"
#include "battle/LoadingScreen.h"
#include "battle/Mines.h"
#include "battle/Pools.h"
#include "battle/RenderLayer.h"
#include "battle/Team.h"
#include "battle/WinMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "progress/EndlessUndeadController.h"
#include "progress/EndlessUndeadData.h"
#include "progress/MissionsController.h"
#include "progress/TournamentData.h"
#include "services/Localization.h"
#include "services/QuendarAnalytics.h"
#include "store/GemController.h"
#include "store/ItemRewardEffect.h"
#include "store/LootBoxData.h"
#include "store/LootBoxItem.h"
#include "store/SkinShopController.h"
#include "store/Shop.h"
#include "store/ShopLoader.h"

namespace quendar {

using platform::GameObject;
using platform::Log;
using platform::Weak;


namespace {
// Seconds between a result and its screen (or the next scene).
constexpr double kResultDelay = 3;
// The tournament and the missions start without a scroll, this long after the controller starts.
constexpr double kSimplifiedStartDelay = 0.01;
constexpr double kLoadingTime = 0.25;

// A reference whose object is gone is skipped, so callers can pass HUD parts that a scene may
// lack.
void Show(const Weak<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// The character goes through unsigned char because std::tolower is undefined for negative values
// other than EOF.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "Levels/Tests/TestLevel" gives "TestLevel"; a path without a slash comes back whole.
std::string LastPathPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// These names are the strings later given to Invoke, so a renamed entry must be changed in both
// places.
GameController::GameController() {
    RegisterMethod("StartGame", [this] { StartGame(); });
    RegisterMethod("DelayedWin", [this] { DelayedWin(); });
    RegisterMethod("DelayedLose", [this] { DelayedLose(); });
}

// Defaulted here, where the types held by unique_ptr are complete, as deleting them requires.
GameController::~GameController() = default;

void GameController::Awake() {
    BattleRegistry::Claim(BattleRegistry::Of(engine()).gameController, this);
    // This callback and the landing pad below capture this, so OnDestroy must clear both before
    // the controller goes away.
    Shop::SetBackToBattle(engine(), [this] { GetInGameShop().CloseShop(); });
    ItemRewardEffect::SetBattleLandingPad(engine(), [this](Item item) { return ShownSpellButton(item); });
    FindSceneParts();
    inGameShop_ = std::make_unique<InGameShop>(*this);
    mines_ = std::make_unique<Mines>(*this);
    barricades_ = std::make_unique<Barricades>(*this);
    // The battle stays frozen until StartGame.
    engine().clock().SetTimeScale(0);
}

// Fills only references that are still empty, so a part that is already set is kept and a second
// call does no harm.
void GameController::FindSceneParts() {
    if (!gameCamera) gameCamera = engine().FindObjectOfType<GameCamera>();
    if (!hud) hud = engine().FindObjectOfType<BattleScreen>();
    if (!music) music = engine().FindObjectOfType<GameBackgroundMusic>();
}

void GameController::OnDestroy() {
    BattleRegistry::Release(BattleRegistry::Of(engine()).gameController, this);
    Shop::SetBackToBattle(engine(), nullptr);
    ItemRewardEffect::SetBattleLandingPad(engine(), nullptr);
}

// Gives a button only while the inventory panel is open and the button is active along its whole
// parent chain; in other cases the caller gets null.
platform::GameObject* GameController::ShownSpellButton(Item item) {
    BattleInventory* panel = BattleInventory::Instance(engine());
    if (!panel || !panel->IsOpen()) return nullptr;
    const auto found = panel->ItemToButtons.find(item);
    platform::GameObject* button = found == panel->ItemToButtons.end() ? nullptr : found->second.Get();
    return button && button->activeInHierarchy() ? button : nullptr;
}

void GameController::Start() {
    // Parts of a scene made from a template may have woken after the controller.
    FindSceneParts();
    ShopLoader::Of(engine()).Load();
    // The kill count is a running total, so its value now is kept for WinEndlessUndead to
    // subtract.
    zombiesKilledAtStart_ = EndlessUndeadData::ZombiesKilled(platform::Preferences(engine()));
    // The order matters from here on: loading sets level_ and finds the buildings, BuildTeams
    // needs both, and the statue steps reach the statues through the teams.
    const BattleLevel::TeamBuildings buildings = LoadLevel(BattleRegistry::Of(engine()).levelPrefabToLoad);
    BuildTeams(buildings);
    SetStatueHealths();
    SetStatueVisibilityForGameModes();
    mines_->InitMines();
    barricades_->InitBarricades();
    if (BattleLevel* level = level_.Get()) level->LoadAi();
    if (BattleScreen* h = hud.Get()) h->UpdateHud();
    StartOfGameSetup();
    if (BattleLevel* level = level_.Get()) GameLifeCycleAnalytics::StartGameAnalytics(*level);
}

// A level already in the scene is used as it stands, and levelPrefab is then ignored. Otherwise
// the prefab is instantiated, and if that yields no BattleLevel, a new object gets one, so level_
// is set in either case.
BattleLevel::TeamBuildings GameController::LoadLevel(const std::string& levelPrefab) {
    BattleLevel* level = engine().FindObjectOfType<BattleLevel>();
    if (!level) {
        const std::string prefab = FixUpLevelToLoadIfNull(levelPrefab);
        GameObject* object = engine().Instantiate(prefab);
        level = object ? object->GetComponent<BattleLevel>() : nullptr;
        if (!level) {
            Log::Error("GameController: level \"" + prefab + "\" has no Level; an empty level stands in");
            if (object) engine().Destroy(object);
            object = engine().CreateObject(LastPathPart(prefab));
            const auto& makeLevel = BattleRegistry::Of(engine()).makeLevel;
            level = makeLevel ? makeLevel(*object) : object->AddComponent<BattleLevel>();
        }
        object->SetName(LastPathPart(prefab));
    }
    level_ = level;
    return level->LoadLevel();
}

std::string GameController::FixUpLevelToLoadIfNull(const std::string& levelPrefab) {
    return levelPrefab.empty() ? "Levels/Tests/TestLevel" : levelPrefab;
}

void GameController::BuildTeams(const BattleLevel::TeamBuildings& buildings) {
    BattleLevel& level = *level_;
    friendlyTeam_ = std::make_unique<Team>(screenEdgeLeft.Get(), buildings.FriendlyWall, 1, buildings.FriendlyStatue,
                                           level.friendlyTeam);
    enemyTeam_ = std::make_unique<Team>(screenEdgeRight.Get(), buildings.EnemyWall, -1, buildings.EnemyStatue,
                                        level.enemyTeam);
    // The teams can be linked only once both exist. StatueFall later follows this link from the
    // winner to the loser.
    friendlyTeam_->enemyTeam = enemyTeam_.get();
    enemyTeam_->enemyTeam = friendlyTeam_.get();
}

void GameController::SetStatueHealths() {
    BattleLevel& level = *level_;
    if (Combatant* statue = enemyTeam_->statue) statue->SetHealth(level.enemyTeam.statueHealth);
    if (Combatant* statue = friendlyTeam_->statue) statue->SetHealth(level.friendlyTeam.statueHealth);
}

// Only LAST_MAN_STANDING hides the statues. Their objects are made inactive, not destroyed, so the
// teams' statue pointers stay set.
void GameController::SetStatueVisibilityForGameModes() {
    if (level_->levelType != BattleLevel::LEVEL_TYPE::LAST_MAN_STANDING) return;
    for (Team* team : {friendlyTeam_.get(), enemyTeam_.get()})
        if (Combatant* statue = team->statue) statue->gameObject().SetActive(false);
}

void GameController::StartOfGameSetup() {
    if (ShouldSetUpScroll())
        SetupScroll();
    else
        SimplifiedGameStartForSomeGameModes();
}

bool GameController::ShouldSetUpScroll() {
    return !CampaignData::Of(engine()).IsInTournamentMode() && !CampaignData::Of(engine()).IsInSagaMode();
}

// The clock has stood at 0 since Awake, so without a scroll to close, the battle must be started
// here or it would stay frozen.
void GameController::SetupScroll() {
    BattleScreen* h = hud.Get();
    if (!h || !h->ShowStartOfGameScroll()) {
        Log::Error("GameController: the HUD has no start-of-game scroll; the battle starts at once");
        StartGame();
    }
}

void GameController::SimplifiedGameStartForSomeGameModes() {
    BattleScreen* h = hud.Get();
    if (h) h->HideStartOfGameScroll();
    if (h && CampaignData::Of(engine()).IsInSagaMode()) {
        const std::string objective = Localization::Localize(engine(), level_->Objective());
        HudText::Set(h->levelObjectiveText.Get(), objective);
        // An empty objective hides the panel instead of showing an empty one.
        Show(h->levelObjectivePanel, !objective.empty());
    }
    // The time scale is still 0 here: the call waits on the unscaled clock.
    Invoke("StartGame", kSimplifiedStartDelay, platform::ClockKind::Unscaled);
}

void GameController::StartGame() {
    // Later calls do nothing, so the starting units are built once. The flag is set only after the
    // level check below, so a call that came too early does not block the real start.
    if (hasStarted_) return;
    // The scroll can be closed before this controller's Start has built the battle.
    if (!level_) {
        Log::Warning("GameController: the battle cannot start before its level is built");
        return;
    }
    engine().clock().SetTimeScale(1);
    hasStarted_ = true;
    Log::Info("Build starting units");
    BuildStartingUnits();
}

void GameController::BuildStartingUnits() {
    BattleLevel& level = *level_;
    for (UnitType type : level.friendlyTeam.startingUnits) friendlyTeam_->BuildUnit(type, true, nullptr, nullptr);
    for (UnitType type : level.enemyTeam.startingUnits) enemyTeam_->BuildUnit(type, true, nullptr, nullptr);
    // The extra miners go to the enemy alone and come on top of its listed units: a list of three
    // with extraMiners at 2 makes five.
    if (level.levelType == BattleLevel::LEVEL_TYPE::STANDARD)
        for (int i = 0; i < level.difficultyModifiers.extraMiners; ++i)
            enemyTeam_->BuildUnit(UnitType::MINER, true, nullptr, nullptr);
}

void GameController::FixedUpdate() {
    // The teams do not exist until Start has run BuildTeams.
    if (!friendlyTeam_ || !enemyTeam_) return;
    friendlyTeam_->Update();
    enemyTeam_->Update();
}

void GameController::Update() { ReadBackKey(); }

void GameController::ReadBackKey() {
    // Once a winner is set the key does nothing. Before that, an open shop swallows it, an open
    // pause menu is closed by it, and otherwise it opens the pause menu.
    if (!engine().input().GetKeyDown(platform::Key::Escape) || winningTeam_) return;
    BattleScreen* h = hud.Get();
    if (Shop::Instance(engine())) {
        Log::Info("Can't use back key while shop is open");
    } else if (h && h->pauseMenu && h->pauseMenu->activeInHierarchy()) {
        h->pauseMenu->SetActive(false);
    } else {
        OpenPauseMenu();
    }
}

void GameController::OpenPauseMenu() {
    BattleScreen* h = hud.Get();
    if (!h || h->disablePauseMenu) return;
    // The camera's glide runs on the unscaled clock, so a time scale of 0 would not stop it.
    if (GameCamera* camera = gameCamera.Get()) camera->StopScrolling();
    Show(h->pauseMenu, true);
}

void GameController::OpenShop() { inGameShop_->OpenShop(); }

// ---- End of battle ----

void GameController::Win() {
    // The first result stands: hasEnded_ is shared with Lose, so a statue lost during the delay
    // cannot bring up a second screen.
    if (hasEnded_) return;
    Invoke("DelayedWin", kResultDelay);
    // The winner must be set before StatueFall, which works out the losing side from winningTeam_.
    DecideWinner(friendlyTeam_.get());
    StatueFall();
    hasEnded_ = true;
}

void GameController::Lose() {
    Log::Info("Lose");
    if (hasEnded_) return;
    Invoke("DelayedLose", kResultDelay);
    DecideWinner(enemyTeam_.get());
    StatueFall();
    hasEnded_ = true;
    // Reached only by the call that settled the battle, so the rival speaks once.
    if (level_ && level_->GetGameType() == BattleLevel::GAME_TYPE::TOURNAMENT) level_->RivalSaysItWon();
}

void GameController::DecideWinner(Team* winner) {
    winningTeam_ = winner;
    // The live level's unit holds wait for this news.
    if (BattleLevel* level = BattleLevel::Instance(engine())) level->OnWinnerDecided();
}

void GameController::StatueFall() {
    // When the player's side loses an endless undead night, its statue stays where it is.
    if (winningTeam_ == enemyTeam_.get() && CampaignData::Of(engine()).IsInEndlessUndeadMode()) {
        Log::Info("No statue fall if in endless undead mode and has lost");
        return;
    }
    Team* losing = winningTeam_ ? winningTeam_->enemyTeam : nullptr;
    Combatant* statue = losing ? losing->statue : nullptr;
    if (!statue) return;
    GameObject* effect = Pools::GetEffect(engine(), "StatueDeath");
    if (!effect) return;
    platform::Vec3 at = statue->transform().Position();
    // The effect is centred on the collider, whose middle may lie away from the statue's own
    // origin; without a collider the origin's x is used.
    if (const auto* collider = statue->gameObject().GetComponentInChildren<platform::Collider>(true))
        at.x = collider->WorldBounds().Center().x;
    effect->transform().SetPosition(at);
    RenderLayer::SetRenderLayer(*effect, at.y);
    GameObject* parent = effect->FindDescendant("statueParent");
    // The statue is hung under the effect so that it moves with it: on the "statueParent" child
    // where there is one, otherwise on the effect itself.
    statue->gameObject().SetParent(parent ? parent : effect, true);
}

void GameController::DelayedWin() {
    GameLifeCycleAnalytics::WinAnalytics(*level_, TimeSinceSceneLoad());
    // A menu can be found only through a live HUD. The win handlers and ShowWinScreen rely on this
    // and use hud without checking it again.
    WinMenu* winMenu = PrepareWinMenu();
    if (!winMenu) {
        Log::Error("GameController: the HUD has no win screen");
        return;
    }
    switch (level_->GetGameType()) {
        case BattleLevel::GAME_TYPE::SAGA: WinMission(*winMenu); break;
        case BattleLevel::GAME_TYPE::CAMPAIGN: WinCampaign(*winMenu); break;
        case BattleLevel::GAME_TYPE::TOURNAMENT: WinTournament(*winMenu); break;
        case BattleLevel::GAME_TYPE::ENDLESS_UNDEAD: WinEndlessUndead(*winMenu); break;
    }
}

WinMenu* GameController::PrepareWinMenu() {
    BattleScreen* h = hud.Get();
    if (!h) return nullptr;
    Show(h->personalityMessage, false);
    WinMenu* winMenu = h->winScreen ? h->winScreen->GetComponentInChildren<WinMenu>(true) : nullptr;
    if (winMenu) {
        // These parts belong to the endless undead result; WinEndlessUndead turns them on again
        // after this reset.
        Show(winMenu->endlessBackground, false);
        Show(winMenu->gemsEndlessText, false);
        Show(winMenu->gemLandingPadTournament, false);
    }
    Show(h->levelRewardPanel, false);
    return winMenu;
}

// Turns off what lies directly under each canvas but leaves the canvas itself active, so a result
// screen can still be shown on it afterwards.
void GameController::DisableAllHudElementsFromCanvases() {
    BattleScreen* h = hud.Get();
    if (!h) return;
    for (const auto& canvas : h->canvases)
        if (GameObject* c = canvas.Get())
            for (GameObject* child : c->children()) child->SetActive(false);
}

void GameController::ShowWinScreen() {
    engine().clock().SetTimeScale(0);
    // The clearing has to come before the win screen is shown, or it would also hide a win screen
    // that sits directly under a canvas.
    DisableAllHudElementsFromCanvases();
    Show(hud->winScreen, true);
    GemController::Of(engine()).GenerateGems();
    SaveCampaign();
}

void GameController::SetTimeText(WinMenu& winMenu) {
    HudText::Set(winMenu.timeText.Get(), FormatTime(static_cast<int>(TimeSinceSceneLoad())));
}

void GameController::WinMission(WinMenu& winMenu) {
    Log::Info("Win saga");
    MissionsController::Of(engine()).LevelCompleted().AwardStars(engine());
    ShowWinScreen();
    SetTimeText(winMenu);
    HudText::Set(winMenu.winMessageText.Get(), "Well done!");
}

void GameController::WinCampaign(WinMenu& winMenu) {
    Show(winMenu.titleText, true);
    Show(winMenu.tournamentModeProfiles, false);
    // Read before NextLevel, so that the steps below go by the campaign's state during the battle,
    // whatever NextLevel changes.
    const bool wasFinished = CampaignData::Of(engine()).isCampaignFinished;
    Log::Info(std::string("Was campaign already finished: ") + (wasFinished ? "True" : "False"));
    if (!wasFinished) GameLifeCycleAnalytics::CampaignLevelFinishedAnalytics(engine());
    ShowLevelReward();
    const int frontierBefore = CampaignData::Of(engine()).level;
    const bool hasNext = CampaignData::Of(engine()).NextLevel();
    // ShowUnlockOrQuit reads this. A level of 5 before and 6 after makes it true; 5 both times
    // leaves it false.
    frontierAdvanced_ = CampaignData::Of(engine()).level != frontierBefore;
    Log::Info(std::string("Is not finished campaign: ") + (hasNext ? "True" : "False"));
    // A battle replayed after the campaign is finished adds nothing to its times.
    if (!wasFinished) {
        CampaignData::Of(engine()).time += static_cast<float>(TimeSinceSceneLoad());
        CampaignData::Of(engine()).totalTime += static_cast<float>(TimeSinceSceneLoad());
    }
    ShowWinScreen();
    Show(hud->winScreen, false);
    // The screen comes back when there is a next level or the campaign had been finished earlier.
    // The win that completes the campaign gets the larger ending instead: its own star award, the
    // completion report and the "EndOfGame" scene.
    if (hasNext || wasFinished) {
        Show(hud->winScreen, true);
        LootBoxData::Of(engine()).AwardStars(LootBoxData::Of(engine()).StarsForCampaignLevel());
        SetTimeText(winMenu);
        HudText::Set(winMenu.winMessageText.Get(), Localization::Localize(engine(), level_->winMessage));
        StartFadeOut();
    } else {
        LootBoxData::Of(engine()).AwardStars(LootBoxData::Of(engine()).StarsForCompletingCampaign());
        CampaignData::Of(engine()).ReportCampaignCompleteAnalyticsAndLeaderboards();
        SaveCampaign();
        LeaveFor("EndOfGame");
    }
    SaveCampaign();
}

void GameController::ShowLevelReward() {
    BattleScreen* h = hud.Get();
    if (!h) return;
    CampaignData& campaign = CampaignData::Of(engine());
    const std::optional<platform::json> record = campaign.GetRewardWon(campaign.campaignMapLevelSelected);
    const auto findSkin = [this](Skin::SkinableUnit kind, const std::string& name) -> std::optional<Skin> {
        const Skin& skin = SkinShopController::GetSkinFromName(SkinShopController::Of(engine()).GetSkins(kind), name);
        // A failed search returns the shared None() object, so comparing addresses tells it apart
        // from a real skin. It becomes an empty optional for LootBoxItem::Read.
        return &skin == &SkinShopController::None() ? std::nullopt : std::optional<Skin>(skin);
    };
    const std::optional<LootBoxItem> reward = record ? LootBoxItem::Read(*record, findSkin) : std::nullopt;
    // Null means there is no reward to show. Otherwise the pointer refers to a local, so it is
    // valid only for the length of this call.
    h->ShowLevelReward(reward ? &*reward : nullptr);
}

void GameController::WinTournament(WinMenu& winMenu) {
    Log::Info("Won a tournament level");
    // The rival's kind picks its portrait; without a rival none is shown.
    const std::string rival = Lower(level_->RivalTypeName());
    // Both names are lowered, so the match ignores case, and each child that does not match is
    // switched off.
    if (GameObject* profiles = winMenu.tournamentModeProfiles.Get())
        for (GameObject* child : profiles->children()) child->SetActive(Lower(child->name()) == rival);
    TournamentData::Of(engine()).ProgressToNextRound();
    LootBoxData& stars = LootBoxData::Of(engine());
    // Asked after ProgressToNextRound, so the round that wins the tournament earns the
    // tournament's award in place of the level's.
    stars.AwardStars(TournamentData::Of(engine()).HasWonTournament() ? stars.StarsForWinningTournament()
                                                                     : stars.StarsForTournamentLevel());
    ShowWinScreen();
    Show(hud->winScreen, false);
    Show(hud->winScreen, true);
    Show(winMenu.titleText, false);
    Show(winMenu.tournamentModeProfiles, true);
    HudText::Set(winMenu.timeText.Get(), TournamentLevelTime());
    const std::string lost = PersonalityLostMessage();
    // An empty line leaves the menu's message as it was.
    if (!lost.empty()) HudText::Set(winMenu.winMessageText.Get(), lost);
    StartFadeOut();
}

void GameController::WinEndlessUndead(WinMenu& winMenu) {
    Log::Info("Won an endless undead day");
    LootBoxData::Of(engine()).AwardStars(LootBoxData::Of(engine()).StarsForEndlessUndeadLevel());
    for (auto* shown : {&winMenu.endlessBackground, &winMenu.gemsEndlessText, &winMenu.gemLandingPadTournament,
                        &winMenu.titleText})
        Show(*shown, true);
    for (auto* hidden : {&winMenu.gemsText, &winMenu.timeText, &winMenu.gemLandingPad, &winMenu.tournamentModeProfiles})
        Show(*hidden, false);
    DisableAllHudElementsFromCanvases();
    CampaignData::Of(engine()).upgradePoints += 2;
    SaveCampaign();
    ShowWinScreen();
    Show(hud->winScreen, false);
    Show(hud->winScreen, true);
    const int total = EndlessUndeadData::ZombiesKilled(platform::Preferences(engine()));
    // With 120 kills at the start and 140 now, the first line says 20 and the second 140.
    HudText::Set(winMenu.winMessageText.Get(),
                 std::to_string(total - zombiesKilledAtStart_) + " " + Localization::Localize(engine(), "deads_killed_this_night") +
                     "\n" + std::to_string(total) + " " + Localization::Localize(engine(), "deads_killed_total"));
    Show(winMenu.titleText, false);
    SetTimeText(winMenu);
    StartFadeOut();
}

std::string GameController::TournamentLevelTime() { return FormatTime(static_cast<int>(TimeSinceSceneLoad())); }

std::string GameController::PersonalityLostMessage() { return level_->RivalLostLine(); }

void GameController::StartFadeOut() {
    // The fade is optional: without an object tagged "Fade" that carries a FadeOutIn, nothing
    // happens.
    GameObject* fade = engine().FindWithTag("Fade");
    FadeOutIn* overlay = fade ? fade->GetComponent<FadeOutIn>() : nullptr;
    if (overlay) overlay->StartFadeOut();
}

// Campaign and saga losses stop at the defeat screen, while tournament and endless undead losses
// leave the battle at once through Quit.
void GameController::DelayedLose() {
    QuendarAnalytics::Of(engine()).ReportEvent(QuendarAnalytics::EventName(QuendarAnalytics::Event::GameLose),
                                  GameLifeCycleAnalytics::ResultParameters(*level_, TimeSinceSceneLoad()));
    engine().clock().SetTimeScale(0);
    DisableAllHudElementsFromCanvases();
    switch (level_->GetGameType()) {
        case BattleLevel::GAME_TYPE::CAMPAIGN:
            if (!CampaignData::Of(engine()).isCampaignFinished) {
                // Lost battles count towards totalTime only; time grows in WinCampaign alone, so
                // it holds the winning attempts.
                CampaignData::Of(engine()).totalTime += static_cast<float>(TimeSinceSceneLoad());
                SaveCampaign();  // the defeat screen may be left by closing the app
            }
            if (hud) Show(hud->defeatScreen, true);
            break;
        case BattleLevel::GAME_TYPE::SAGA:
            if (hud) Show(hud->defeatScreen, true);
            break;
        case BattleLevel::GAME_TYPE::TOURNAMENT:
            TournamentData::Of(engine()).FinishTournament();
            Quit();
            break;
        case BattleLevel::GAME_TYPE::ENDLESS_UNDEAD: Quit(); break;
    }
}

// ---- Leaving ----

void GameController::Quit() {
    engine().clock().SetTimeScale(0);
    // Switched off so that its Update cannot start the stopped source again if the time scale
    // rises above 0 while the next scene loads.
    if (GameBackgroundMusic* m = music.Get()) m->SetEnabled(false);
    for (platform::AudioSource* source : engine().FindObjectsOfType<platform::AudioSource>()) source->Stop();
    LeaveFor(NextSceneOnQuit());
}

// More than a look-up: it may finish the tournament, end the endless undead run or set the armory
// redirect. Call it only when really leaving the battle.
std::string GameController::NextSceneOnQuit() {
    // A battle left before any winner is set counts as not won, so quitting early ends a
    // tournament or an endless undead run.
    const bool friendlyWon = winningTeam_ && winningTeam_ == friendlyTeam_.get();
    switch (level_->GetGameType()) {
        case BattleLevel::GAME_TYPE::CAMPAIGN: return CampaignProgressToNextScreen();
        case BattleLevel::GAME_TYPE::SAGA: return "SagaMenu";
        case BattleLevel::GAME_TYPE::TOURNAMENT:
            if (!friendlyWon) TournamentData::Of(engine()).FinishTournament();
            return "Tournament";
        case BattleLevel::GAME_TYPE::ENDLESS_UNDEAD:
            if (!friendlyWon) {
                EndEndlessUndeadRun();
                return "EndOfUndead";
            }
            // Needs at least 101 gems and a day such as 2, 6 or 10, which leave 2 when divided by
            // 4. Other won nights go straight to the armory.
            if (GemController::Of(engine()).Gems() > 100 && EndlessUndeadData::CurrentDay(platform::Preferences(engine())) % 4 == 2) {
                BattleRegistry::Of(engine()).isReadyButtonRedirectingToArmoryForEndlessUndead = true;
                return "Shop";
            }
            return "Armory";
    }
    return "Map";
}

std::string GameController::CampaignProgressToNextScreen() {
    const bool friendlyWon = winningTeam_ && winningTeam_ == friendlyTeam_.get();
    // The armory is offered only after a win in an unfinished campaign with upgrade points left to
    // spend; everything else returns to the map.
    return !CampaignData::Of(engine()).isCampaignFinished && friendlyWon && CampaignData::Of(engine()).upgradePoints > 0 ? "Armory" : "Map";
}

void GameController::LeaveFor(const std::string& scene) {
    StartCoroutine(LoadingScreen::LoadScene(engine(), scene, false, kLoadingTime));
}

// Quits at once unless this win moved the campaign on and the HUD reports that it is showing
// unlocks. In that case the battle is not left from here.
void GameController::ShowUnlockOrQuit() {
    BattleScreen* h = hud.Get();
    // Replaying a level already won unlocks nothing new.
    if (!h || !frontierAdvanced_ || !h->ShowUnitUnlocks()) Quit();
}

void GameController::Restart() {
    // Result screens leave the time scale at 0, so it is set back before the level restarts.
    engine().clock().SetTimeScale(1);
    level_->Restart();
}

void GameController::SaveAndQuitForEndlessUndead() {
    // Leaving is allowed only in the first 30 seconds: at 29.9 the bought barricade is kept and
    // the scene changes, at 30 the refusal is shown. This way does not pass through Quit, so the
    // run is not ended.
    if (engine().clock().TimeSinceSceneLoad() < 30) {
        barricades_->KeepBoughtBarricadeForTheNight();
        LeaveFor("EndlessUndeadPlay");
    } else if (hud) {
        Show(hud->endlessUndeadCanNotSaveAndQuit, true);
    }
}

void GameController::LostEndlessUndead(platform::Engine& engine) {
    // The old run is finished before the new one begins; the new one is on NORMAL, whatever the
    // old difficulty was.
    EndlessUndeadController::Of(engine).Finish();
    EndlessUndeadController::Of(engine).StartNewEndlessUndeadCampaign(CampaignData::DIFFICULTY::NORMAL);
}

void GameController::EndEndlessUndeadRun() {
    // Both Quit and closing the app can lead here. Without the flag, the second call would finish
    // the fresh run that the first had just started.
    if (endlessUndeadRunEnded_) return;
    endlessUndeadRunEnded_ = true;
    LostEndlessUndead(engine());
}

void GameController::OnApplicationQuit() {
    Log::Info("Finish level because app was closed");
    BattleLevel* level = level_.Get();
    if (!level || level->GetGameType() != BattleLevel::GAME_TYPE::ENDLESS_UNDEAD) return;
    // A night the dead have won but whose result has not been handled yet is lost all the same.
    if (winningTeam_ && winningTeam_ == friendlyTeam_.get()) return;
    Log::Info("Lose endless undead on app close to avoid cheating");
    EndEndlessUndeadRun();
}

// Writes minutes and seconds with at least two digits each and never turns minutes into hours: 65
// gives "01:05", 600 gives "10:00" and 3725 gives "62:05".
std::string GameController::FormatTime(int seconds) {
    std::string text = seconds < 600 ? "0" : "";
    text += std::to_string(seconds / 60) + ":";
    if (seconds % 60 <= 9) text += "0";
    return text + std::to_string(seconds % 60);
}

float GameController::TimeSinceSceneLoad() const { return static_cast<float>(engine().clock().TimeSinceSceneLoad()); }

void GameController::SaveCampaign() { CampaignData::Of(engine()).Save(); }

}  // namespace quendar
