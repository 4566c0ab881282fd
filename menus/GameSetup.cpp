/*
 * Tells the platform what the game is made of. RegisterComponents pairs component classes with
 * text names in a registry reached without an engine, RegisterScenes gives one engine its scene
 * and page builders along with the set-up of several services, and FirstScene names the scene to
 * begin with. Registering passes on types and functions and builds no scene here. Both
 * registrations have to be done before anything asks for one of their names.
 */
#include "menus/GameSetup.h"

#include <utility>

#include "platform/EngineComponents.h"

#include "units/Archer.h"
#include "units/Arrow.h"
#include "units/GutSpinner.h"
#include "battle/ArrowEffect.h"
#include "battle/AssetCache.h"
#include "battle/Blood.h"
#include "battle/Cloud.h"
#include "battle/CorrectDepth.h"
#include "battle/DirectionalBlood.h"
#include "battle/EarthquakeEffect.h"
#include "battle/ExplosionScorch.h"
#include "battle/FadeOutIn.h"
#include "battle/GameBackgroundMusic.h"
#include "battle/GameCamera.h"
#include "battle/GameController.h"
#include "battle/GroundSlam.h"
#include "battle/HudText.h"
#include "battle/LightningBolt.h"
#include "battle/LineRenderer.h"
#include "battle/LoadingScreen.h"
#include "battle/LoadingScreenMiner.h"
#include "battle/Mine.h"
#include "battle/ParticleSystem.h"
#include "battle/ParticleSystemToScaledTimeAfterLoad.h"
#include "battle/Pools.h"
#include "battle/Rain.h"
#include "battle/ScreenEdge.h"
#include "battle/ScreenshotAtBestMomentOfGame.h"
#include "battle/SetInActiveAfterTime.h"
#include "battle/SetInActiveAfterTimeOnDemand.h"
#include "battle/ShapeRenderer.h"
#include "battle/SkyGradient.h"
#include "battle/SortingOrder.h"
#include "battle/StoneParticleSystem.h"
#include "battle/UserInterface.h"
#include "battle/WinMenu.h"
#include "battle/WorldText.h"
#include "hud/Animate.h"
#include "hud/AnimateAfterLoad.h"
#include "hud/AnimateOnEnable.h"
#include "hud/AnimationTimeOffsetForAnimations.h"
#include "hud/ArcherPredictedArrowPath.h"
#include "hud/AspectRatioDisabler.h"
#include "hud/AchievementPopup.h"
#include "hud/AspectRatioScaler.h"
#include "hud/AwardStarsPopup.h"
#include "hud/AwardedChestPopup.h"
#include "hud/ChestMenu.h"
#include "hud/CanvasScalerPhysicalSizeModifier.h"
#include "hud/EarnRewardByWatchingAdPanel.h"
#include "hud/CanvasStartDisabled.h"
#include "hud/ComicBookCutSceneEvents.h"
#include "hud/EaseUI.h"
#include "hud/EndlessUndeadAlert.h"
#include "hud/EndlessUndeadAlertManager.h"
#include "hud/EndlessUndeadConditionalShow.h"
#include "hud/EndlessUndeadNewUnitMenu.h"
#include "hud/EndlessUndeadSurvivingUnit.h"
#include "hud/EndlessUndeadSurvivorsDisplay.h"
#include "hud/GameScene.h"
#include "hud/GemBonusForWatchingAdMenu.h"
#include "hud/GemShopAdOffer.h"
#include "hud/GemShopAdsBuilder.h"
#include "hud/HideAfterAnimatingAway.h"
#include "hud/HighlightAnimator.h"
#include "hud/Hud.h"
#include "hud/ItemShopBuilder.h"
#include "hud/LevelRewardPanel.h"
#include "hud/OpenLootBoxScreen.h"
#include "hud/OnlyShowOnWebGL.h"
#include "hud/DefeatMenu.h"
#include "hud/MissionModeVictoryMenu.h"
#include "hud/Move.h"
#include "hud/OpenGemShop.h"
#include "hud/PauseMenu.h"
#include "hud/ResumeBoard.h"
#include "hud/StarsPanel.h"
#include "hud/UnitUnlocked.h"
#include "hud/PlayRandomSound.h"
#include "hud/PlaySoundOnEvent.h"
#include "hud/RandomGlowForImage.h"
#include "hud/RandomGlowForSprite.h"
#include "hud/RectScaler.h"
#include "hud/SafeAreaRect.h"
#include "hud/ScrollViewArrows.h"
#include "hud/SetRenderLayer.h"
#include "hud/ShakableEasterEgg.h"
#include "hud/ShowBestMoment.h"
#include "hud/ShowObjectAfterDate.h"
#include "hud/SimpleSpinRandomized.h"
#include "hud/Snapshots.h"
#include "hud/SpineAnimationOffset.h"
#include "hud/SpineAnimationRandomator.h"
#include "hud/SpineAnimatorWhenGamePaused.h"
#include "hud/SpineSlots.h"
#include "hud/StarEffect.h"
#include "hud/ShopBuilder.h"
#include "hud/ShopPages.h"
#include "hud/StartOfGameScroll.h"
#include "hud/TextAnnotatorScaffold.h"
#include "hud/TutorialArrow.h"
#include "hud/TutorialMessage.h"
#include "levels/EndlessUndead.h"
#include "levels/EndlessUndeadNightBackground.h"
#include "levels/EndlessUndeadSignPost.h"
#include "levels/AmbushLevel.h"
#include "levels/GiantBossLevel.h"
#include "levels/LastAmbushLevel.h"
#include "levels/Level.h"
#include "levels/RizuvurevaCounterLevel.h"
#include "levels/RizuvurevaLevelVuzedivoTutorial.h"
#include "levels/SagaLevel.h"
#include "levels/SandboxLevel.h"
#include "levels/SuperDeathMatchLevel.h"
#include "levels/TournamentLevel.h"
#include "levels/Tutorial.h"
#include "levels/VuzedivoTutorial.h"
#include "levels/Personality.h"
#include "ai/AiMakers.h"
#include "ai/ArrowVolley.h"
#include "ai/HealSpell.h"
#include "ai/LazerBeam.h"
#include "ai/LightningStorm.h"
#include "ai/Spell.h"
#include "ai/MinerGoldRush.h"
#include "ai/RaiseGold.h"
#include "ai/RizuvurevaRage.h"
#include "ai/SpawnUnit.h"
#include "ai/SummonElite.h"
#include "ai/SummonGiant.h"
#include "ai/SummonGoldenZivizuvu.h"
#include "ai/TrainingHaste.h"
#include "ai/TurretPower.h"
#include "ai/UnitBoostSpell.h"
#include "ai/ZivizuvuMadness.h"
#include "menus/ArmoryMenu.h"
#include "menus/BasicGameLoopTest.h"
#include "menus/GameLoopTests.h"
#include "menus/CutScenePlayer.h"
#include "menus/DebugController.h"
#include "menus/EndOfGame.h"
#include "menus/EndOfGameGemsReward.h"
#include "menus/EndOfUndeadMenu.h"
#include "menus/GameGuide.h"
#include "menus/EndlessUndeadBarricadeUpgrade.h"
#include "menus/EndlessUndeadIntro.h"
#include "menus/EndlessUndeadLeaderboard.h"
#include "menus/EndlessUndeadMenu.h"
#include "menus/AvatarSelectMenu.h"
#include "menus/ProfileDisplayPicture.h"
#include "menus/TournamentCard.h"
#include "menus/TournamentGemSelector.h"
#include "menus/TournamentLadder.h"
#include "menus/TournamentMenu.h"
#include "menus/TournamentWinInfo.h"
#include "menus/TournamentWinLossScreen.h"
#include "menus/BrasknellAd.h"
#include "menus/CampaignFinishedMap.h"
#include "menus/MapMenu.h"
#include "menus/MapTrail.h"
#include "menus/CullMissionModeCanvasIfOffScreen.h"
#include "menus/MissionCard.h"
#include "menus/MissionMonthBanner.h"
#include "menus/MissionsLandscape.h"
#include "menus/MissionsMapPlace.h"
#include "menus/MissionsMapProp.h"
#include "menus/MissionsScroll.h"
#include "menus/MissionsStartPanel.h"
#include "menus/MissionsToPlayAttention.h"
#include "menus/PopInWithDistanceToCamera.h"
#include "menus/PopinSpineAnimation.h"
#include "menus/SagaMenu.h"
#include "menus/SagaModeLock.h"
#include "menus/TapToPlayAnyLevelOnlyShowOnce.h"
#include "menus/LeaderboardCard.h"
#include "menus/DevModeAccessMenu.h"
#include "menus/GiantSpineAnimationPoseSetter.h"
#include "menus/InitSystemsAtStartOfApp.h"
#include "menus/Intro.h"
#include "menus/MenuController.h"
#include "menus/Preloader.h"
#include "menus/GooglePlayMainMenu.h"
#include "menus/MainMenu.h"
#include "menus/PlayMenu.h"
#include "menus/AchievementCard.h"
#include "menus/AchievementsMenu.h"
#include "menus/AreYouSurePlayCampaignFirst.h"
#include "menus/CampaignMenu.h"
#include "menus/SaveSlot.h"
#include "menus/SceneButton.h"
#include "menus/SelectSkinCard.h"
#include "menus/SelectSkinMenu.h"
#include "menus/SelectUnitToSkinCard.h"
#include "menus/SelectedSkinPanel.h"
#include "menus/SkinCard.h"
#include "menus/SkinShop.h"
#include "menus/SkinsPageBuilder.h"
#include "menus/RateMenu.h"
#include "menus/RateStar.h"
#include "menus/LanguageSelectMenu.h"
#include "menus/LanguageCard.h"
#include "menus/LanguageButton.h"
#include "menus/ShowOrHideEnglish.h"
#include "menus/InfoPages.h"
#include "menus/Credits.h"
#include "menus/PopupAd.h"
#include "menus/LinkButton.h"
#include "services/Localization.h"
#include "menus/SkipIntroAtEnd.h"
#include "menus/SpineAnimationPoseSetter.h"
#include "menus/UnitSkinDisplay.h"
#include "menus/TitlePlaceholder.h"
#include "menus/UpgradeBox.h"
#include "menus/ZombieSpineAnimationPoseSetter.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "services/MenuMusic.h"
#include "services/PlaySoundClip.h"
#include "services/SoundManager.h"
#include "services/NotificationController.h"
#include "store/Shop.h"
#include "store/GemRewardEffect.h"
#include "store/ItemRewardEffect.h"
#include "store/HackGems.h"
#include "store/ItemShop.h"
#include "store/ShopData.h"
#include "store/ShopItemCard.h"
#include "units/Barricade.h"
#include "units/FollowUnit.h"
#include "units/HealthBar.h"
#include "units/HealthTick.h"
#include "units/King.h"
#include "units/LightningOnUnit.h"
#include "units/MainStatue.h"
#include "units/Miner.h"
#include "units/Minion.h"
#include "units/Rizuvureva.h"
#include "units/Statue.h"
#include "units/StatueDeath.h"
#include "units/StatueTower.h"
#include "units/UnitDescriptions.h"
#include "units/Unit.h"
#include "units/Zivizuvu.h"
#include "units/Durozovo.h"
#include "units/Giant.h"
#include "units/GiantBoss.h"
#include "units/Veduv.h"
#include "units/ConversionChannel.h"
#include "units/Zombie.h"

namespace quendar {

using platform::ComponentRegistry;


// Each line ties a class to the text it is known by. The compiler checks the class but not the
// text, so a misspelt name still builds and shows only when something looks it up. A new component
// needs its include, a line here and the same spelling wherever it is named. The lines stand
// alone: registering one class does not bring in the others it works with.
void GameSetup::RegisterComponents() {
    // The platform's own components are registered by the same call, so whoever calls this method
    // needs no separate step for them.
    platform::EngineComponents::Register();
    // The reference matters: plain auto would declare a copy of the registry, not the shared one.
    auto& r = ComponentRegistry::Instance();
    r.Register<TitlePlaceholder>("TitlePlaceholder");
    r.Register<NotificationController>("NotificationController");
    // This class needs two registrations: its component name here and its own Register call in
    // RegisterScenes, which works on an engine. AwardStarsPopup is handled the same way, and
    // dropping either call leaves the other in place.
    r.Register<AchievementPopup>("AchievementPopup");
    r.Register<InitSystemsAtStartOfApp>("InitSystemsAtStartOfApp");
    // StartTest instantiates an entry from this component's list of templates, so a component that
    // such a template names needs a line of its own here.
    r.Register<GameLoopTests>("GameLoopTests");
    // GameLoopTest, the base for scenarios, has no line in this list. A scenario class derived
    // from it is registered under its own name.
    r.Register<BasicGameLoopTest>("BasicGameLoopTest");
    r.Register<AchievementsMenu>("AchievementsMenu");
    r.Register<AchievementCard>("AchievementCard");
    r.Register<SceneButton>("SceneButton");
    // The word names a component here and a scene in FirstScene. EndlessUndeadMenu uses both: it
    // sets startWithPlayMenuOpen through MainMenu::Of and then loads the scene.
    r.Register<MainMenu>("MainMenu");
    r.Register<RateMenu>("RateMenu");
    r.Register<RateStar>("RateStar");
    r.Register<LanguageSelectMenu>("LanguageSelectMenu");
    r.Register<LanguageCard>("LanguageCard");
    r.Register<LanguageButton>("LanguageButton");
    r.Register<ShowOrHideEnglish>("ShowOrHideEnglish");
    r.Register<InfoPages>("InfoPages");
    // GameGuide loads a scene called Credits; this line covers only the component of that name, so
    // renaming one does not rename the other.
    r.Register<Credits>("Credits");
    r.Register<PopupAd>("PopupAd");
    r.Register<LinkButton>("LinkButton");
    r.Register<GooglePlayMainMenu>("GooglePlayMainMenu");
    r.Register<PlayMenu>("PlayMenu");
    r.Register<AreYouSurePlayCampaignFirst>("AreYouSurePlayCampaignFirst");
    r.Register<CampaignMenu>("CampaignMenu");
    r.Register<SaveSlot>("SaveSlot");
    r.Register<MenuController>("MenuController");
    r.Register<Preloader>("Preloader");
    r.Register<Intro>("Intro");
    r.Register<SkipIntroAtEnd>("SkipIntroAtEnd");
    // EndlessUndeadIntro expects this component on the object its playableDirector setting names,
    // "Timeline" by default.
    r.Register<CutScenePlayer>("CutScenePlayer");
    // The menu keeps a second set of names apart from this one: its constructor registers the
    // method LightningStrike so that Invoke can find it.
    r.Register<EndlessUndeadMenu>("EndlessUndeadMenu");
    r.Register<TournamentMenu>("TournamentMenu");
    r.Register<TournamentLadder>("TournamentLadder");
    r.Register<TournamentCard>("TournamentCard");
    r.Register<AvatarSelectMenu>("AvatarSelectMenu");
    r.Register<ProfileDisplayPicture>("ProfileDisplayPicture");
    r.Register<TournamentWinLossScreen>("TournamentWinLossScreen");
    r.Register<TournamentWinInfo>("TournamentWinInfo");
    r.Register<TournamentGemSelector>("TournamentGemSelector");
    r.Register<MapMenu>("MapMenu");
    r.Register<MapTrail>("MapTrail");
    r.Register<SagaMenu>("SagaMenu");
    r.Register<MissionsScroll>("MissionsScroll");
    r.Register<MissionsLandscape>("MissionsLandscape");
    r.Register<MissionsMapPlace>("MissionsMapPlace");
    r.Register<MissionsMapProp>("MissionsMapProp");
    r.Register<MissionCard>("MissionCard");
    r.Register<MissionsStartPanel>("MissionsStartPanel");
    r.Register<MissionsToPlayAttention>("MissionsToPlayAttention");
    r.Register<MissionMonthBanner>("MissionMonthBanner");
    r.Register<SagaModeLock>("SagaModeLock");
    r.Register<CullMissionModeCanvasIfOffScreen>("CullMissionModeCanvasIfOffScreen");
    r.Register<PopInWithDistanceToCamera>("PopInWithDistanceToCamera");
    // The small i in Popin differs from PopInWithDistanceToCamera just above; the text follows
    // each class letter for letter.
    r.Register<PopinSpineAnimation>("PopinSpineAnimation");
    r.Register<CampaignFinishedMap>("CampaignFinishedMap");
    r.Register<TapToPlayAnyLevelOnlyShowOnce>("TapToPlayAnyLevelOnlyShowOnce");
    r.Register<BrasknellAd>("BrasknellAd");
    // EndlessUndeadMenu loads a scene of this same name, both for a new run and when the intro has
    // not been seen yet.
    r.Register<EndlessUndeadIntro>("EndlessUndeadIntro");
    r.Register<EndOfUndeadMenu>("EndOfUndeadMenu");
    r.Register<EndlessUndeadLeaderboard>("EndlessUndeadLeaderboard");
    // EndlessUndeadLeaderboard collects its rows by this type from the children of its panel. With
    // no such component there the list is empty, and Fill goes through without writing a row.
    r.Register<LeaderboardCard>("LeaderboardCard");
    r.Register<EndlessUndeadBarricadeUpgrade>("EndlessUndeadBarricadeUpgrade");
    r.Register<ArmoryMenu>("ArmoryMenu");
    r.Register<UpgradeBox>("UpgradeBox");
    // The six names from here to EndlessUndeadConditionalShow come from hud/ headers, though those
    // around them come from menus/. The list does not follow the folders, so look for a class by
    // name before adding it.
    r.Register<EndlessUndeadAlert>("EndlessUndeadAlert");
    r.Register<EndlessUndeadAlertManager>("EndlessUndeadAlertManager");
    r.Register<EndlessUndeadNewUnitMenu>("EndlessUndeadNewUnitMenu");
    r.Register<EndlessUndeadSurvivingUnit>("EndlessUndeadSurvivingUnit");
    r.Register<EndlessUndeadSurvivorsDisplay>("EndlessUndeadSurvivorsDisplay");
    r.Register<EndlessUndeadConditionalShow>("EndlessUndeadConditionalShow");
    // This name and the two longer ones that end in it are three entries, because Register takes
    // in only the class it is given.
    r.Register<SpineAnimationPoseSetter>("SpineAnimationPoseSetter");
    r.Register<GiantSpineAnimationPoseSetter>("GiantSpineAnimationPoseSetter");
    r.Register<ZombieSpineAnimationPoseSetter>("ZombieSpineAnimationPoseSetter");
    r.Register<DevModeAccessMenu>("DevModeAccessMenu");
    r.Register<DebugController>("DebugController");
    r.Register<AssetCache>("AssetCache");
    r.Register<Pools>("Pools");
    r.Register<GameController>("GameController");
    r.Register<GameBackgroundMusic>("GameBackgroundMusic");
    r.Register<GameCamera>("GameCamera");
    // Level also has RegisterMaker, which RegisterScenes calls for the engine. The other classes
    // from levels/ have a line here and no such call there.
    r.Register<Level>("Level");
    r.Register<GiantBossLevel>("GiantBossLevel");
    r.Register<SagaLevel>("SagaLevel");
    r.Register<SandboxLevel>("SandboxLevel");
    r.Register<TournamentLevel>("TournamentLevel");
    r.Register<SuperDeathMatchLevel>("SuperDeathMatchLevel");
    r.Register<LastAmbushLevel>("LastAmbushLevel");
    r.Register<RizuvurevaCounterLevel>("RizuvurevaCounterLevel");
    r.Register<Tutorial>("Tutorial");
    r.Register<AmbushLevel>("AmbushLevel");
    r.Register<RizuvurevaLevelVuzedivoTutorial>("RizuvurevaLevelVuzedivoTutorial");
    r.Register<VuzedivoTutorial>("VuzedivoTutorial");
    r.Register<EndlessUndead>("EndlessUndead");
    r.Register<EndlessUndeadNightBackground>("EndlessUndeadNightBackground");
    r.Register<EndlessUndeadSignPost>("EndlessUndeadSignPost");
    r.Register<Personality>("Personality");
    // The nine names from here to ZivizuvuMadness come from ai/ headers, and six more close the
    // list. AiMakers, from the same folder, is not a component name: RegisterScenes calls its
    // Register with the engine.
    r.Register<MinerGoldRush>("MinerGoldRush");
    r.Register<RaiseGold>("RaiseGold");
    r.Register<RizuvurevaRage>("RizuvurevaRage");
    r.Register<SpawnUnit>("SpawnUnit");
    r.Register<SummonElite>("SummonElite");
    r.Register<SummonGiant>("SummonGiant");
    r.Register<SummonGoldenZivizuvu>("SummonGoldenZivizuvu");
    r.Register<TrainingHaste>("TrainingHaste");
    r.Register<ZivizuvuMadness>("ZivizuvuMadness");
    r.Register<ScreenEdge>("ScreenEdge");
    r.Register<ShapeRenderer>("ShapeRenderer");
    // EndlessUndeadMenu::Start looks for this component on the object its backgroundMaterial
    // setting names, and its flash is written to lightningAdd there each frame.
    r.Register<SkyGradient>("SkyGradient");
    r.Register<SortingOrder>("SortingOrder");
    r.Register<Hud>("Hud");
    r.Register<HudText>("HudText");
    r.Register<PauseMenu>("PauseMenu");
    r.Register<ResumeBoard>("ResumeBoard");
    r.Register<DefeatMenu>("DefeatMenu");
    r.Register<StarsPanel>("StarsPanel");
    r.Register<MissionModeVictoryMenu>("MissionModeVictoryMenu");
    r.Register<UnitUnlocked>("UnitUnlocked");
    r.Register<EndOfGame>("EndOfGame");
    r.Register<EndOfGameGemsReward>("EndOfGameGemsReward");
    r.Register<GameGuide>("GameGuide");
    r.Register<StartOfGameScroll>("StartOfGameScroll");
    r.Register<TutorialArrow>("TutorialArrow");
    r.Register<TutorialMessage>("TutorialMessage");
    r.Register<UserInterface>("UserInterface");
    r.Register<WinMenu>("WinMenu");
    r.Register<FadeOutIn>("FadeOutIn");
    // GameGuide leaves its scene through LoadScene, called on the class itself. That call is
    // checked when the code is built, whereas the text here is not.
    r.Register<LoadingScreen>("LoadingScreen");
    r.Register<LoadingScreenMiner>("LoadingScreenMiner");
    // Shop is a component name here and a scene name in RegisterScenes. The two go to different
    // places, the registry and the engine, so using one word for both causes no clash.
    r.Register<Shop>("Shop");
    // Beyond its component name, this class provides the function that builds the shop scene. The
    // four page builders, ItemShopBuilder, ChestMenu, SkinsPageBuilder and GemShopAdsBuilder, have
    // no line here, as RegisterScenes takes just a function from each.
    r.Register<ShopBuilder>("ShopBuilder");
    r.Register<ItemShop>("ItemShop");
    r.Register<HackGems>("HackGems");
    r.Register<GemRewardEffect>("GemRewardEffect");
    r.Register<ItemRewardEffect>("ItemRewardEffect");
    r.Register<ShopItemCard>("ShopItemCard");
    r.Register<SkinShop>("SkinShop");
    r.Register<SkinCard>("SkinCard");
    r.Register<UnitSkinDisplay>("UnitSkinDisplay");
    r.Register<SelectedSkinPanel>("SelectedSkinPanel");
    r.Register<SelectSkinMenu>("SelectSkinMenu");
    // SelectSkinMenu, SelectSkinCard, SelectUnitToSkinCard and SkinCard are easy to mix up. Two
    // swapped texts would still build, and each name would then stand for the other class.
    r.Register<SelectSkinCard>("SelectSkinCard");
    r.Register<SelectUnitToSkinCard>("SelectUnitToSkinCard");
    r.Register<GemShopAdOffer>("GemShopAdOffer");
    r.Register<GemBonusForWatchingAdMenu>("GemBonusForWatchingAdMenu");
    r.Register<EarnRewardByWatchingAdPanel>("EarnRewardByWatchingAdPanel");
    // The other half of this popup's set-up is in RegisterScenes. AwardedChestPopup and
    // OpenLootBoxScreen are set up there as well but have no component name in this list.
    r.Register<AwardStarsPopup>("AwardStarsPopup");
    r.Register<StarEffect>("StarEffect");
    r.Register<LevelRewardPanel>("LevelRewardPanel");
    r.Register<Animate>("Animate");
    r.Register<AnimateOnEnable>("AnimateOnEnable");
    r.Register<AnimateAfterLoad>("AnimateAfterLoad");
    r.Register<AnimationTimeOffsetForAnimations>("AnimationTimeOffsetForAnimations");
    r.Register<AspectRatioDisabler>("AspectRatioDisabler");
    r.Register<CanvasScalerPhysicalSizeModifier>("CanvasScalerPhysicalSizeModifier");
    r.Register<EaseUI>("EaseUI");
    r.Register<HideAfterAnimatingAway>("HideAfterAnimatingAway");
    // No condition surrounds any line of the list, so this name is registered whatever the target,
    // not just for WebGL. A scene that uses it can therefore name it on each platform.
    r.Register<OnlyShowOnWebGL>("OnlyShowOnWebGL");
    r.Register<PlayRandomSound>("PlayRandomSound");
    r.Register<PlaySoundOnEvent>("PlaySoundOnEvent");
    r.Register<RectScaler>("RectScaler");
    r.Register<SafeAreaRect>("SafeAreaRect");
    r.Register<ScrollViewArrows>("ScrollViewArrows");
    r.Register<SetRenderLayer>("SetRenderLayer");
    r.Register<SpineAnimationOffset>("SpineAnimationOffset");
    r.Register<SpineAnimationRandomator>("SpineAnimationRandomator");
    r.Register<SpineAnimatorWhenGamePaused>("SpineAnimatorWhenGamePaused");
    r.Register<SpineSlots>("SpineSlots");
    r.Register<AspectRatioScaler>("AspectRatioScaler");
    r.Register<CanvasStartDisabled>("CanvasStartDisabled");
    r.Register<ComicBookCutSceneEvents>("ComicBookCutSceneEvents");
    r.Register<HighlightAnimator>("HighlightAnimator");
    r.Register<Move>("Move");
    r.Register<OpenGemShop>("OpenGemShop");
    r.Register<RandomGlowForImage>("RandomGlowForImage");
    r.Register<RandomGlowForSprite>("RandomGlowForSprite");
    r.Register<ShakableEasterEgg>("ShakableEasterEgg");
    r.Register<ShowBestMoment>("ShowBestMoment");
    r.Register<ShowObjectAfterDate>("ShowObjectAfterDate");
    r.Register<SimpleSpinRandomized>("SimpleSpinRandomized");
    r.Register<Snapshots>("Snapshots");
    r.Register<TextAnnotatorScaffold>("TextAnnotatorScaffold");
    r.Register<ShopData>("ShopData");
    r.Register<Statue>("Statue");
    r.Register<MainStatue>("MainStatue");
    r.Register<Barricade>("Barricade");
    r.Register<King>("King");
    r.Register<HealthBar>("HealthBar");
    // Unit is an entry of its own beside the more particular names that follow. The template
    // argument alone decides the class, so the order of these lines does not make one stand in for
    // another.
    r.Register<Unit>("Unit");
    r.Register<Mine>("Mine");
    r.Register<Miner>("Miner");
    r.Register<Rizuvureva>("Rizuvureva");
    r.Register<Zivizuvu>("Zivizuvu");
    r.Register<Minion>("Minion");
    r.Register<Archer>("Archer");
    // This one comes from hud/, while Archer before it and Durozovo after it come from units/.
    r.Register<ArcherPredictedArrowPath>("ArcherPredictedArrowPath");
    r.Register<Durozovo>("Durozovo");
    r.Register<Veduv>("Veduv");
    r.Register<Giant>("Giant");
    r.Register<GiantBoss>("GiantBoss");
    r.Register<Arrow>("Arrow");
    r.Register<GutSpinner>("GutSpinner");
    r.Register<Zombie>("Zombie");
    r.Register<ConversionChannel>("ConversionChannel");
    r.Register<ArrowEffect>("ArrowEffect");
    r.Register<Blood>("Blood");
    r.Register<Cloud>("Cloud");
    r.Register<CorrectDepth>("CorrectDepth");
    r.Register<DirectionalBlood>("DirectionalBlood");
    r.Register<EarthquakeEffect>("EarthquakeEffect");
    r.Register<ExplosionScorch>("ExplosionScorch");
    r.Register<FollowUnit>("FollowUnit");
    r.Register<GroundSlam>("GroundSlam");
    r.Register<LightningOnUnit>("LightningOnUnit");
    // EndlessUndeadMenu::LightningStrike looks for this component on the object made from its
    // prefab, and sets the two ends and the life time only if it is there.
    r.Register<LightningBolt>("LightningBolt");
    r.Register<ParticleSystemToScaledTimeAfterLoad>("ParticleSystemToScaledTimeAfterLoad");
    r.Register<Rain>("Rain");
    r.Register<SetInActiveAfterTime>("SetInActiveAfterTime");
    // The text of the line above is the beginning of this one, so search for the whole quoted name
    // when changing either.
    r.Register<SetInActiveAfterTimeOnDemand>("SetInActiveAfterTimeOnDemand");
    r.Register<StatueDeath>("StatueDeath");
    r.Register<StatueTower>("StatueTower");
    r.Register<StoneParticleSystem>("StoneParticleSystem");
    r.Register<ScreenshotAtBestMomentOfGame>("ScreenshotAtBestMomentOfGame");
    // ParticleSystem, LineRenderer and WorldText have general names but are declared in the game's
    // own battle/ headers, so they are registered here along with the game's other classes.
    r.Register<ParticleSystem>("ParticleSystem");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<WorldText>("WorldText");
    r.Register<HealthTick>("HealthTick");
    // EndlessUndeadMenu plays its thunder through a function of this class that takes the engine,
    // so the menu holds no pointer to a SoundManager.
    r.Register<SoundManager>("SoundManager");
    r.Register<MenuMusic>("MenuMusic");
    r.Register<PlaySoundClip>("PlaySoundClip");
    // These last six are the rest of the ai/ components. UnitBoostSpell is not among them: its own
    // Register call in RegisterScenes takes the engine instead.
    r.Register<Spell>("Spell");
    r.Register<ArrowVolley>("ArrowVolley");
    r.Register<HealSpell>("HealSpell");
    r.Register<LightningStorm>("LightningStorm");
    r.Register<TurretPower>("TurretPower");
    r.Register<LazerBeam>("LazerBeam");
}

// Unlike the component list, these registrations are made on the engine passed in, so a second
// engine would need its own call. The first group leaves the details to the classes themselves;
// the lines after it name the scenes and shop pages outright.
void GameSetup::RegisterScenes(platform::Engine& engine) {
    Localization::Register(engine);
    Level::RegisterMaker(engine);
    AiMakers::Register(engine);
    UnitBoostSpell::Register(engine);
    UnitDescriptions::Register(engine);
    AwardStarsPopup::Register(engine);
    AchievementPopup::Register(engine);
    AwardedChestPopup::Register(engine);
    OpenLootBoxScreen::Register(engine);
    // The builder is passed without being called, so this line builds nothing. The scene name is
    // plain text, and code that loads the scene has to spell it the same way.
    engine.RegisterScene("Game", GameScene::Build);
    // Only "Game" and "Shop" are given builders in this method; the names "MainMenu", "Credits"
    // and "EndlessUndeadIntro", which the menus load, are not registered here.
    engine.RegisterScene("Shop", ShopBuilder::BuildScene);
    // Shop pages are keyed by the ShopPage enumeration and not by text, so a misspelt page fails
    // to build. A further page needs its enumerator and a line like these.
    ShopPages::Of(engine).Register(ShopPage::Items, ItemShopBuilder::Build);
    ShopPages::Of(engine).Register(ShopPage::Chests, ChestMenu::Build);
    // The skins page passes a function called Fill where the other three pass Build; the name
    // makes no difference to Register as long as the function can be called in the same way.
    ShopPages::Of(engine).Register(ShopPage::Skins, SkinsPageBuilder::Fill);
    ShopPages::Of(engine).Register(ShopPage::Gems, GemShopAdsBuilder::Build);
}

// GameGuide::BackButton and EndlessUndeadMenu::MainMenuButton write out the same scene name, so a
// rename has to reach those two places as well as this one.
std::string GameSetup::FirstScene() { return "MainMenu"; }

}  // namespace quendar
