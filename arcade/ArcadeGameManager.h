#pragma once
// The arcade controller (scene "ArcadeScene", object "GameManager"): the rooster progress files, the enemy
// ladder position, the intro, the attack loop and the critical-hit panels of the arcade fight. The roosters
// (ArcadeRoosterScript) find it by the object's name; the selection screen starts BeginFight and FoodButton
// calls SaveRoosterDataFile.
//
// The scene references come as one struct (Refs), handed over by the builder with Wire once the scene is
// built; a missing one is named in an error line then. LoadArcadeManagerAssets (ArcadeTemplates.h) fills the
// intro controllers. The controller's object must also carry an engine::AudioSource (the critical sounds play
// on it). What a kind shows and plays is its row of the kind table (fight/Chicken.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "arcade/RoosterProgress.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class FightSounds;

class CameraShake;

class ArcadeGameManager : public engine::Behaviour {
public:
    enum class AttackSide { Player = 0, Enemy = 1 };

    // The value the start step writes to "Progress" every time the scene starts.
    static constexpr std::int32_t kStartProgress = 5;
    static constexpr float kIntroSeconds = 3.0f;      // game time
    static constexpr float kTurnSeconds = 2.0f;       // game time between two attacks
    static constexpr float kCritPanelSeconds = 1.5f;  // real time, while the game is frozen

    // What the scene builder hands over; all of it lives as long as the scene.
    struct Refs {
        engine::GameObject* p1 = nullptr;             // the side anchor "p1" (blue, the player)
        engine::GameObject* p2 = nullptr;             // the side anchor "p2" (red, the enemy)
        engine::GameObject* MainCritPanel = nullptr;  // the critical overlay, inactive at start
        // the panels under it by their place in the kind table (KindRow::arcadePanel), inactive at start
        std::vector<engine::GameObject*> critPanels;
        // the Default panel's portraits (left blue, right red), each with an Image
        std::vector<engine::GameObject*> LeftandRightRoosterImg;
        engine::Slider* levelSlider =
            nullptr;  // the upgrade screen's level gauge; its child 2 carries a Label
        engine::Slider* blueSideHPSlider = nullptr;  // health bars (range from 0)
        engine::Slider* redSideHPSlider = nullptr;
        engine::GameObject* introPanel = nullptr;  // shown for the 3 s intro, inactive at start
        engine::GameObject* introTimeline = nullptr;
        engine::Animator* BlueSidePanelAnimator = nullptr;  // Animators of the intro panel's halves
        engine::Animator* RedSidePanelAnimator = nullptr;
        engine::GameObject* enemySelectContent = nullptr;  // child i is the button of ladder entry i
        CameraShake* cameraShake = nullptr;                // on the main camera; shakes after a critical

        FightSounds* sounds = nullptr;  // the scene's fight sounds

        void List(engine::WiringCheck& check) const;
    };
    // Takes the scene references and checks them once.
    void Wire(const Refs& refs);
    const Refs& refs() const { return refs_; }

    AttackSide atkSide = AttackSide::Player;
    // The intro portraits' animators, one per kind in the order of kAllKinds.
    std::array<engine::AnimatorControllerPtr, std::size(kAllKinds)> introControllers;
    std::vector<engine::GameObject*> playerButtons;  // the player's rooster buttons, in the focus order
    std::vector<std::string> fileNames;
    // The arcade fight runs: the attack loop goes on while it is set. One value for the whole program.
    static inline bool isPlaying = false;
    std::string dataToJson;              // the JSON text most recently written by this controller
    std::int32_t progressionNumber = 0;  // "Progress" as read at the scene's start

    void Start() override;
    void Update() override;

    // The intro, then the attack loop, as one routine on the controller. Started by the selection screen's
    // FightButton.
    engine::Routine BeginFight();
    // One attack every 2 s of game time, by a coin flip, while isPlaying holds.
    engine::Routine CoinFlipAttacks();
    // Freezes the game for 1.5 s of real time behind the critical panel of the striker's kind, with its
    // sound, then shakes the camera. A striker outside the kinds gets the shared panel, as the plain kinds
    // do. Started by the attacking rooster, run by the controller.
    engine::Routine CriticalPanelDelay(std::optional<RoosterKind> striker);
    // The intro portrait's animator of a kind.
    const engine::AnimatorControllerPtr& IntroController(RoosterKind kind) const {
        return introControllers[static_cast<std::size_t>(kind)];
    }

    // Makes sure every stem of fileNames has a file; an existing file is never touched.
    void CreateFileData();
    // Feeds one food to the rooster of stem `fileName`, saves its file and shows it on levelSlider.
    // False when the food could not be saved: the gauge then shows what the file still holds.
    bool SaveRoosterDataFile(const std::string& fileName);

private:
    void OpenEnemyLadder();
    void ShowIntroRooster(engine::GameObject* anchor, engine::Animator* panelAnimator);
    void ShowDefaultPortrait();

    Refs refs_;
};

}  // namespace roost
