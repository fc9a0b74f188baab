#pragma once
// The betting match controller (scene "Game", object "GameManager"): gold, the pick and the bet, the stake,
// the frozen intro, the attack loop, critical panels, winner detection and payout, the streaks, and the gold
// adverts with their cooldown. The roosters (ChickenScript) call back into it: it
// hands itself to each when it joins a side.
//
// [SECTION] start and tick        GameManager.cpp
// [SECTION] buttons               GameManager.cpp
// [SECTION] match routines        GameManager.cpp
// [SECTION] gold file             GameManager.cpp
// [SECTION] adverts and cooldown  GameManagerAds.cpp
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Ads.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Localization.h"
#include "engine/Prefab.h"
#include "engine/Wiring.h"
#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

class FightSounds;

class GameManager final : public engine::Behaviour {
public:
    static constexpr std::int32_t kStake = 100;
    static constexpr std::int32_t kStartingGold = 2500;
    static constexpr std::int32_t kPayoutPerStreak = 200;
    static constexpr std::int32_t kAdReward = 500;
    static constexpr int kCooldownMinutes = 15;
    static constexpr const char* kAdPlacement = "GoldAds";
    // What a won bet pays at the streak it brings (200 times the streak; 200 should the streak read 0).
    static std::int64_t PayoutFor(int streak) {
        return streak > 0 ? static_cast<std::int64_t>(kPayoutPerStreak) * streak : kPayoutPerStreak;
    }

    explicit GameManager(int targetFPS = 60) : targetFPS_(targetFPS) {}
    // Asks the frame loop for targetFPS once, when the controller comes alive.
    void OnEnable() override;

    // Whose critical panel the next panel routine shows: the striker's kind, set by an attacking rooster of
    // the five kinds; none shows no panel (the rest of the routine still runs). Cleared when the panel
    // closes.
    std::optional<RoosterKind> gState;
    std::string winner;       // "P1" or "P2" once decided
    std::string bet;          // "P1" (blue), "P2" (red), empty before a side is chosen
    int roundsBeforeAds = 3;  // won bets between two forced adverts; at least 1
    std::int32_t gold = 0;    // as last loaded or saved
    std::string gameId;       // the advertising service's identifier for this game (a setting)

    // The fight runs: the attack loop goes on while it is set. One value for the whole program.
    static inline bool sabong_isPlaying = false;

    // What the scene builder hands over; all of it lives as long as the scene.
    struct Refs {
        engine::GameObject* blackPanel = nullptr;  // dims the ring while a rooster charges its strike
        engine::GameObject* winnerPanel = nullptr;
        engine::GameObject* pickPanel = nullptr;
        engine::GameObject* ClickToGetGoldText = nullptr;
        engine::GameObject* introPanel = nullptr;
        engine::GameObject* introPanelBlue = nullptr;
        engine::GameObject* introPanelRed = nullptr;
        engine::GameObject* p1 = nullptr;  // the blue side anchor; its first child is the blue rooster
        engine::GameObject* p2 = nullptr;  // the red side anchor
        engine::GameObject* dmgNumbers = nullptr;         // "DmgNumbersCanvas3", where damage numbers float
        std::array<engine::GameObject*, 5> critPanels{};  // one per kind, in the order of kAllKinds
        engine::GameObject* DarkerBG = nullptr;
        engine::GameObject* CritPanelObj = nullptr;
        // Shown one frame after the winner panel, so its counting label starts after the payout.
        engine::GameObject* resultGold = nullptr;
        engine::Label* loseText = nullptr;
        engine::Notice* notice = nullptr;
        engine::Label* WinStreakText = nullptr;
        engine::Label* HighestWinStreakText = nullptr;
        engine::Label* GoldText = nullptr;
        engine::Label* cooldownText = nullptr;
        engine::Button* adsButton = nullptr;
        engine::Label* yourBetText = nullptr;
        engine::AudioSource* CheerSound = nullptr;
        engine::AudioSource* AwwSound = nullptr;

        FightSounds* sounds = nullptr;  // the scene's fight sounds

        void List(engine::WiringCheck& check) const;
    };
    // Takes the scene references and checks them once.
    void Wire(const Refs& refs);
    const Refs& refs() const { return refs_; }

    void Start() override;
    void Update() override;

    // --- bound to the scene's buttons ---
    // Puts a copy of the rooster template on the blue side and bets on blue.
    void ChickenOneButton(const engine::Prefab& chickenObj);
    // Puts a copy on the red side and bets on red.
    void ChickenTwoButton(const engine::Prefab& chickenObj);
    // Turns a rooster under a side anchor to that side: the red side faces left; each side's rooster is on
    // its own physics layer and strikes the other's, for `gm`, its damage numbers on `numbers`. The side
    // buttons and the scene's starting roosters use it.
    static void JoinSide(engine::GameObject& rooster, bool redSide, GameManager& gm,
                         engine::GameObject& numbers);
    void StartButton();
    void RestartButton();
    void AdsButton();

    // --- routines the roosters start ---
    engine::Routine CoinFlipAttacks();
    engine::Routine CriticalAttackPanelDelay();
    engine::Routine WinnerDetection();

private:
    struct Side {
        engine::GameObject* anchor;
        const char* betValue;
        const char* labelKey;
        engine::Color color;
    };
    Side SideOf(int player) const;
    void PlaceOnSide(int player, const engine::Prefab& chickenObj);
    void SetPortrait(engine::GameObject* anchor, engine::GameObject* portrait);

    engine::Routine Intro();
    // Names the winning side and colours the panel; true when it is the side bet on (a lost bet groans and
    // clears the streak).
    bool Decide(const char* side, engine::Color color);
    // A won bet: the streak, the advert count, the cheer and the gold.
    void Payout();
    // False when the file could not be written: the gold (and its label) then stay as the file holds them,
    // and the notice line says "Gold not saved".
    bool SaveData(std::int32_t goldAmount);
    // False when the file is missing or unreadable (kept aside by the reader), gold then unchanged.
    bool LoadDataFromFile();
    void BetWinDetection();

    engine::Routine AdsPerRound();
    void HandleShowResult(engine::ShowResult result);
    void CooldownChecker();
    void ShowGold(std::int32_t amount);

    // The screen's one notice place; what each notice is about, so the next outcome of it clears it.
    static constexpr std::string_view kSideTopic = "side";  // no side chosen
    static constexpr std::string_view kGoldTopic = "gold";  // too little gold for the stake
    static constexpr std::string_view kAdTopic = "ad";      // the gold advert failed or was skipped
    static constexpr std::string_view kSaveTopic = "save";  // the gold could not be saved
    void Notify(std::string_view topic, std::string text);
    void ClearNotice(std::string_view topic);

    int targetFPS_;
    bool frameRateRequested_ = false;
    std::int32_t winStreak_ = 0;
    bool paid_ = false;
    bool badCooldownLogged_ = false;
    bool farCooldownLogged_ = false;
    bool clampedCooldownWritten_ = false;
    engine::Ticks clampedEnd_ = 0;  // the end a far-future key was brought back to, local time
    int highScoreTriedFor_ = -1;    // the streak last written as the best, so a failing disk is not retried
                                    // every frame
    std::uint64_t storedSeen_ = ~std::uint64_t{0};  // the preferences' revision the two below were read at
    int storedStreak_ = 0;
    int storedHighScore_ = 0;
    Refs refs_;
    // The texts Update shows every frame.
    engine::CachedText winStreakText_{"betting.winStreak"};
    engine::CachedText highScoreText_{"betting.highScore"};
    engine::CachedText youWinText_{"betting.youWin"};
    engine::CachedText youLoseText_{"betting.youLose"};
};

}  // namespace roost
