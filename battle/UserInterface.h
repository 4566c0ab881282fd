#pragma once
// The battle's input on the field itself, everything that is not a HUD
// control. A tap takes the nearest friendly unit under the player's control
// (on a finger's release; the mouse, being a finger too, already on its
// press), a swipe scrolls and takes nothing, and a quick second tap while a
// unit is controlled switches to the unit under the pointer or lets go. The
// unit is released when it dies, leaves its side or a side wins. Each frame it
// also keeps the camera on the controlled unit, moves the two selection
// markers, and, in developer mode, reads the developer keys; the player's UI
// size sizes the control panels' canvas.
//
// A pointer that went down over the UI stays the UI's until it is lifted, so
// neither a click on the HUD nor a drag that starts there takes a unit.
// Nothing happens while the game is paused (time scale 0).
#include <functional>
#include <limits>
#include <set>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Canvas;
class Engine;
class GameObject;
struct Pointer;
}

namespace quendar {

class Combatant;
class Team;

class UserInterface : public platform::Component {
public:
    void VisitSettings(platform::SettingsVisitor& s) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The engine's live UserInterface; nullptr when none is.
    static UserInterface* Instance(platform::Engine& engine);

    Combatant* UnitSelected() const { return unitSelected.Get(); }
    // Makes unit the player's (nullptr releases control) on the friendly team too.
    void SetUnitSelected(Combatant* unit);
    void DeselectUnit() { SetUnitSelected(nullptr); }
    // Takes control of unit as a tap does: selected, with its select sound, effect and animation.
    void TakeControlOf(Combatant& unit);

    // When taps may select, no unit is controlled and the first pointer has
    // just lifted (or the mouse just went down), takes the unit a tap there takes.
    void CheckForTouchOnUnit();
    // The friendly unit a tap at this world point takes: the nearest that is
    // selectable and no statue, nearer than selectionRadius; the earlier in the
    // side's list on equal distances; none when no unit is that near.
    Combatant* NearestSelectableUnit(platform::Vec2 worldPoint) const;
    // A pointer lifted on the field while a unit is controlled: within
    // doubleTapSeconds of the last one, control goes to the unit under it or is let go.
    void PointerUpOnScrollView();
    // Moves the camera toward the controlled unit (or the projectile it follows); instantly, all the way.
    void UpdateCamera(bool instantlyMove);
    // Moves each side's selection marker the fraction rate toward its selected unit; hides one with none.
    void UpdateStars(float rate);
    // Stores the player's UI size (true: the small panels) and applies it.
    void SetUISize(bool isSmallUI);
    // The stored UI size: true (small) when "uiSize" is 1 or absent.
    static bool GetUISize(platform::Engine& engine);
    // Gives the control panels' canvas the reference width of the stored size.
    void UpdateUISize();
    // Whether the pointer belongs to the field: it went down off the UI and
    // touches may move the camera. Pointers that went down on the UI are the UI's.
    bool IsFieldPointer(const platform::Pointer& pointer);

    platform::Weak<Combatant> unitSelected;
    bool isUnitSelectionEnabled = true;
    bool isCameraMovementEnabled = true;
    bool isNonUiTouch = false;     // the first pointer is a battlefield touch
    bool isScreenMoveSwipe = false;  // the current touch has moved fast enough to be a scroll
    // Game clock of the last pointer lifted on the field while controlling; none yet at the start.
    float lastTapTime = -std::numeric_limits<float>::infinity();
    bool debugKeyDown = false;     // a developer key acted and not every key is up yet
    // The canvas of the unit control panels (the HUD sets it); its reference width follows the UI size.
    platform::Weak<platform::Canvas> controlCanvas;
    float referencePixelsSmallUI = 20;
    float referencePixelsBigUI = 15;
    platform::Weak<platform::GameObject> star, enemyStar;
    // The projectile the camera follows instead of the unit, or none; the
    // archer's control panel sets it while it shows.
    std::function<platform::GameObject*()> arrowToFollow;
    // The last projectile the player's unit launched (the units set it), or none.
    platform::Weak<platform::GameObject> launchedProjectile;

    // Tunables.
    float selectionRadius = 2;     // world units from the tap
    float swipeSpeed = 5;          // world units a second across the field
    float doubleTapSeconds = 0.6f;  // game time between two lifts
    float cameraFollowRate = 0.1f;  // the camera's aim moves this share toward the unit a frame
    float cameraMoveRate = 0.6f;    // and the camera this share toward its aim
    float archerLookAhead = 2.2f;   // world units kept ahead of a forward-facing archer
    float starRate = 0.5f;          // share of the way the markers move a frame

private:
    bool IsPaused() const;
    // Notes which pointers went down on the field rather than over the UI, once a frame.
    void TrackPointers();
    // Lets go of a unit that died, left its side or whose side's battle is decided; shows its panel otherwise.
    void KeepOrReleaseUnit();
    void BattlefieldTouchStep();
    // Sets the swipe flag when a field pointer crosses the field fast enough this frame.
    void ReadSwipe(const platform::Pointer& pointer);
    void ReadDoubleTap();
    const platform::Pointer* FirstPointer() const;
    // Just lifted, or the mouse just pressed.
    static bool IsTap(const platform::Pointer& pointer);
    void ShowSelectedUnitObject();
    void UpdateStar(platform::GameObject* marker, const Combatant* unit, float rate);
    void DebugControls();
    // The developer keys held now acted on; false when none was.
    bool ActOnDebugKeys(Team& friendly, Team& enemy);
    // Cancels every queued unit and kills every unit but the statue.
    static void WipeOut(Team& team);

    std::set<int> fieldPointers_;  // pointers that went down on the field, while they last
    long trackedFrame_ = -1;
};

}  // namespace quendar
