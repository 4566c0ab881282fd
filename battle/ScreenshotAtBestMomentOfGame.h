#pragma once
// Keeps a picture of the battle's most spectacular moment. Four times a
// second of game time (from 2 s in) it scores the current view; whenever the
// score beats the best so far it keeps what the screen shows (the frame's
// draw list and camera); the bottom centre of that frame is drawn through the
// offscreen back end into its picture only when the picture is asked for, so
// that a battle pays for one drawing however often its best moment improves,
// and a battle whose picture nobody reads (headless) draws nothing at all.
// The end-of-battle highlight panel finds the component and shows the picture.
#include <memory>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/DrawList.h"
#include "platform/core/Image.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class SoftwareRenderer;
class Toggle;
}  // namespace platform

namespace quendar {

class Team;
class Combatant;

class ScreenshotAtBestMomentOfGame : public platform::Component {
public:
    // A rectangle of whole screen pixels; y = 0 is the bottom edge of the screen.
    struct PixelRect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const PixelRect&) const = default;
    };

    static constexpr float FractionOfScreen = 0.5f;
    static constexpr float FirstCheckDelay = 2;
    static constexpr float CheckPeriod = 0.25f;

    ScreenshotAtBestMomentOfGame();
    ~ScreenshotAtBestMomentOfGame() override;
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;

    // The picture of the best moment so far (drawn now when a newer moment was kept).
    const platform::Image& BestMomentOfGameTexture();
    // The same picture, for the end screen to burn its caption into.
    platform::Image& BestMomentOfGameTextureToAnnotate();
    bool HasABestMomentScreenshot() const { return _hasAScreenshot; }
    // The captured share of a screen of that size: half its width and height,
    // centred across, at the bottom.
    static PixelRect GetScreenShotRect(platform::Vec2 screenSize);
    PixelRect GetScreenShotRect() const { return GetScreenShotRect(ScreenSize()); }

    // The score and its factors.
    float CurrentMomentScore();
    float PopulationScore();
    float ControllingUnitScoreMultiplier();
    float ArmiesAreCloseScoreMultiplier();
    float ControllingUnitIsAttackingMultiplier();
    float ArmiesAreFightingMultiplier();
    float IsAttackingMultiplier();
    float ItemPanelMultiplier();
    float ScreenViewMultiplier(const Combatant& unit);
    static float InFocusOfScreenShotRatio(float r);

    // The repeated check; then the capture at the end of the frame.
    void TakeScreenShotWhenAtHighestScore();
    platform::Routine CaptureScreenshot();

    // Fields, in declaration order (the multipliers are scene settings).
    std::vector<platform::Weak<platform::GameObject>> doNotTakeScreenShotWhenAnyOfTheseActive;
    platform::Weak<platform::Toggle> hudInventory;  // the item panel's toggle
    float populationScoreMultiplier = 1;
    float populationScoreMultiplierFriendly = 1.1f;
    float isControllingAUnitMultiplier = 1.3f;
    float armiesAreCloseMultiplier = 1;
    float controlledUnitIsAttackMultiplier = 1.5f;
    float armiesAreFightingMultiplier = 1.5f;
    float attackingMultiplier = 1.2f;
    float hasBothArmiesInScreenshotMultiplier = 1.6f;
    float _bestScoreSoFar = 0;
    platform::Image _bestMomentOfGameTexture;
    platform::Camera* _camera = nullptr;
    bool _hasAScreenshot = false;

private:
    bool IsScoringBlocked() const;
    platform::Vec2 ScreenSize() const;
    Combatant* ControlledUnit() const;
    // Sums one side's terms; notes whether any term was above 0.
    float SideScore(const Team& team, float weight, bool& anyInView);
    void DrawKeptFrame();
    void CopyCapture(const platform::Image& frame);

    std::unique_ptr<platform::SoftwareRenderer> capture_;
    // The kept frame, drawn into the picture on the next read. It stays between
    // moments, so that keeping a newer one reuses its buffers.
    struct KeptFrame {
        platform::DrawList draws;  // in the order made; sorted when drawn
        platform::Camera camera;
        platform::Color clear;
        platform::Vec2 size;  // the screen's, in whole pixels
        bool drawn = true;    // already in the picture
    };
    KeptFrame kept_;
};

}  // namespace quendar
