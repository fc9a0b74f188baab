#pragma once
// The arcade's selection and upgrade screen: which rooster stands on each side, both roosters' numbers, the
// food of the upgrade screen, the way into the fight and out of the arcade. The almanac's handlers live here
// too, because the almanac screen uses this behaviour outside the arcade scene (the per-frame step only acts
// in "ArcadeScene").
//
// The screen keeps no state of its own: everything lives in the widgets below and the two side anchors. All
// references are set by the scene builder and live as long as the scene.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"

namespace roost {

class ArcadeGameManager;
struct ArcadeRooster;

class ArcadeModeButtonScript : public engine::Behaviour {
public:
    // What the arcade's builder hands over; all of it lives as long as the scene.
    struct Refs {
        ArcadeGameManager* arGameManager = nullptr;
        engine::GameObject* p1 = nullptr;  // blue side: its first child is the player's rooster
        engine::GameObject* p2 = nullptr;  // red side: its first child is the enemy rooster
        engine::Label* infoText = nullptr;
        engine::Label* playerNameText = nullptr;
        engine::Label* playerLevelText = nullptr;
        engine::Label* playerHpText = nullptr;
        engine::Label* playerAtkDmgText = nullptr;
        engine::Label* playerCritDmgText = nullptr;
        engine::Label* enemyNameText = nullptr;
        engine::Label* enemyLevelText = nullptr;
        engine::Label* enemyHpText = nullptr;
        engine::Label* enemyAtkDmgText = nullptr;
        engine::Label* enemyCritDmgText = nullptr;
        engine::Slider* levelSlider = nullptr;  // its child at index 2 carries the gauge's label
        engine::Button* upgradeButton = nullptr;
        engine::Button* startButton = nullptr;
        std::vector<engine::GameObject*> foodButtons;  // what one opening of the upgrade screen may offer
        // Each direct child is a food slot carrying a button; the slot's first child is its content.
        engine::GameObject* foodPanelObj = nullptr;

        void List(engine::WiringCheck& check) const;
    };
    // Takes the selection screen's references and checks them once. The almanac wires its own instead.
    void Wire(const Refs& refs);
    const Refs& refs() const { return refs_; }

    // What the almanac hands over, when this behaviour serves it; all of it lives as long as the scene.
    struct AlmanacRefs {
        engine::Image* cardZoominImage = nullptr;
        engine::Label* roosterNameText = nullptr;
        engine::Label* bgStoryText = nullptr;
        engine::Label* bgAbilityText = nullptr;
        std::vector<engine::Label*> CardZoominTexts;    // coloured by rarity; 6
        engine::GameObject* CardZoominPanel = nullptr;  // its image is coloured by rarity
        engine::GameObject* characters = nullptr;       // "CharacterBgPanel": child i is rooster i's picture
        engine::GameObject* cards = nullptr;            // "CardBgPanel": child i is rooster i's card

        void List(engine::WiringCheck& check) const;
    };
    void WireAlmanac(const AlmanacRefs& refs);
    const AlmanacRefs& almanacRefs() const { return almanac_; }

    // Keeps the fight and upgrade buttons and the hint in step with the two sides.
    void Update() override;

    // --- handlers of the selection and upgrade screen ---
    void FightButton();
    void PlayerLoadingStats(const std::string& fileName);
    void EnemyLoadingStats(const ArcadeRooster& roosterStats);
    void PlayerRoosterSpawnerButton(const engine::Prefab& rooster);
    void EnemyRoosterSpawnerButton(const engine::Prefab& rooster);
    void UpgradeButton();
    // True when the food was eaten and saved.
    bool FoodButton();
    void Upgrade_BackButton();
    void RestartButton();
    void MainMenuButton(const std::string& gameSceneName);

    // --- handlers of the almanac ---
    void AlmanacLoadRoosterImage(int roosterImageName);
    void AlmanacZoominCard(const engine::SpritePtr& cardImg);
    void AlmanacBGStoryText(const std::string& storyText);
    void AlmanacAbilityText(const std::string& abilityText);
    void RarityType(const std::string& rareType);

    // A float as the panels write it: plain decimal, no trailing zeros (15, 2.5).
    static std::string FormatNumber(float value);

    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color kRarePurple{0.3490196f, 0, 0.2354082f, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

private:
    // Replaces the rooster on `side` by a copy of the template, at the anchor's position.
    void SpawnOn(engine::GameObject* side, const engine::Prefab& rooster);

    Refs refs_;
    AlmanacRefs almanac_;
    bool selection_ = false;  // wired as the selection screen
};

}  // namespace roost
