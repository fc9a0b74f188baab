#pragma once
// The arcade controller (scene "ArcadeScene", object "GameManager"): the rooster progress files, the enemy
// ladder position, the intro, the attack loop and the critical-hit panels of the arcade fight. The roosters
// (ArcadeRoosterScript) find it by the object's name; the selection screen starts BeginFight and FoodButton
// calls SaveRoosterDataFile.
//
// What the scene builder sets (all of these live as long as the scene, so plain pointers):
//   p1, p2                      required: the side anchors "p1" (blue, player) and "p2" (red, enemy)
//   MainCritPanel               the critical overlay, inactive at start
//   critPanels[0..3]            Default, Peklat, Ginaw, Yare panels under it, inactive at start
//   LeftandRightRoosterImg[0,1] the Default panel's portraits (left blue, right red), each with an Image
//   levelSlider                 the upgrade screen's level gauge; its child 2 carries a Label
//   blueSideHPSlider, redSideHPSlider   health bars (range from 0)
//   introPanel, introTimeline   shown for the 3 s intro, inactive at start
//   BlueSidePanelAnimator, RedSidePanelAnimator   Animators of the intro panel's halves
//   enemySelectContent          the enemy list: child i is the button of ladder entry i
//   fileNames                   the stems whose files the start step creates
// and, by LoadArcadeManagerAssets (ArcadeTemplates.h): the five intro controllers and critAudio[0..3].
// The controller's object must also carry an engine::AudioSource (the critical sounds play on it).
// Any reference left null is passed over where it is used.
#include <cstdint>
#include <string>
#include <vector>

#include "arcade/RoosterProgress.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/fwd.h"

namespace roost {

class ArcadeGameManager : public engine::Behaviour {
public:
    enum class AttackSide { Player = 0, Enemy = 1 };

    // The value the start step writes to "Progress" every time the scene starts.
    static constexpr std::int32_t kStartProgress = 5;
    static constexpr float kIntroSeconds = 3.0f;      // game time
    static constexpr float kTurnSeconds = 2.0f;       // game time between two attacks
    static constexpr float kCritPanelSeconds = 1.5f;  // real time, while the game is frozen

    AttackSide atkSide = AttackSide::Player;
    engine::GameObject* p1 = nullptr;
    engine::GameObject* p2 = nullptr;
    engine::GameObject* MainCritPanel = nullptr;
    engine::Slider* levelSlider = nullptr;
    engine::Slider* blueSideHPSlider = nullptr;
    engine::Slider* redSideHPSlider = nullptr;
    engine::GameObject* introTimeline = nullptr;
    engine::GameObject* introPanel = nullptr;
    engine::Animator* BlueSidePanelAnimator = nullptr;
    engine::Animator* RedSidePanelAnimator = nullptr;
    engine::AnimatorControllerPtr BlackRoosterAnimator;
    engine::AnimatorControllerPtr WhiteRoosterAnimator;
    engine::AnimatorControllerPtr PeklatRoosterAnimator;
    engine::AnimatorControllerPtr GinawRoosterAnimator;
    engine::AnimatorControllerPtr YareRoosterAnimator;
    engine::GameObject* enemySelectContent = nullptr;
    std::vector<engine::GameObject*>
        LeftandRightRoosterImg;                      // 0 left (blue attacker), 1 right (red attacker)
    std::vector<engine::GameObject*> critPanels;     // 0 Default, 1 Peklat, 2 Ginaw, 3 Yare
    std::vector<engine::AudioClipPtr> critAudio;     // 0 default, 1 Peklat, 2 Ginaw, 3 Yare
    std::vector<engine::GameObject*> playerButtons;  // kept for the scene; nothing reads it
    std::vector<std::string> fileNames;
    // The arcade fight runs: the attack loop goes on while it is set. One value for the whole program.
    static inline bool isPlaying = false;
    std::string dataToJson;              // the JSON text most recently written by this controller
    std::int32_t progressionNumber = 0;  // "Progress" as read at the scene's start

    void Start() override;
    void Update() override;

    // The intro, then the attack loop (run by the controller). Started by the selection screen's FightButton.
    engine::Routine BeginFight();
    // One attack every 2 s of game time, by a coin flip, while isPlaying holds.
    engine::Routine CoinFlipAttacks();
    // Freezes the game for 1.5 s of real time behind the critical panel of `critType` ("Default", "Peklat",
    // "Ginaw", "Yare"), then shakes the camera. Started and run by the attacking rooster.
    engine::Routine CriticalPanelDelay(std::string critType);

    // Makes sure every stem of fileNames has a file; an existing file is never touched.
    void CreateFileData();
    // Feeds one food to the rooster of stem `fileName`, saves its file and shows it on levelSlider.
    void SaveRoosterDataFile(const std::string& fileName);

private:
    void OpenEnemyLadder();
    void ShowIntroRooster(engine::GameObject* anchor, engine::Animator* panelAnimator);
    void ShowDefaultPortrait();
    engine::AnimatorControllerPtr IntroControllerOf(const std::string& tag) const;
};

}  // namespace roost
