// The match's controller.
// [SECTION] start and tick      wiring, the first frame, the gold and cooldown texts
// [SECTION] buttons             the picks, the start, the gold advert
// [SECTION] match routines      the intro, the attack loop, the critical panel, the winner and payout
// [SECTION] gold file           reading and saving the player's gold
#include "betting/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "betting/ChickenScript.h"
#include "engine/Notice.h"
#include "engine/Runtime.h"
#include "fight/Chicken.h"
#include "fight/FightSounds.h"
#include "fight/GoldTicker.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"
#include "saved/Settings.h"

namespace roost {

namespace {
const std::string& T(engine::Runtime& rt, const char* key) {
    return rt.text.Get(key);
}

engine::GameObject* FirstChild(engine::GameObject* anchor) {
    return anchor->GetChild(0);
}

// The music volume the player chose: the cheer's full loudness. Without a whole settings file the source
// keeps what the scene's settings gave it.
float VolumeSetting(engine::Runtime& rt, const engine::AudioSource& source) {
    const Settings& settings = Settings::Of(rt);
    if (settings.Stored() && std::isfinite(settings.Volume()))
        return std::clamp(settings.Volume(), 0.0f, 1.0f);
    return source.Volume();
}

ChickenScript* RoosterOn(engine::GameObject* anchor) {
    engine::GameObject* rooster = FirstChild(anchor);
    return rooster ? rooster->GetComponent<ChickenScript>() : nullptr;
}

}  // namespace

void GameManager::Refs::List(engine::WiringCheck& check) const {
    check("blackPanel", blackPanel);
    check("winnerPanel", winnerPanel);
    check("pickPanel", pickPanel);
    check("ClickToGetGoldText", ClickToGetGoldText);
    check("introPanel", introPanel);
    check("introPanelBlue", introPanelBlue);
    check("introPanelRed", introPanelRed);
    check("p1", p1);
    check("p2", p2);
    check("dmgNumbers", dmgNumbers);
    check("critPanels", critPanels);
    check("DarkerBG", DarkerBG);
    check("CritPanelObj", CritPanelObj);
    check("resultGold", resultGold);
    check("loseText", loseText);
    check("notice", notice);
    check("WinStreakText", WinStreakText);
    check("HighestWinStreakText", HighestWinStreakText);
    check("GoldText", GoldText);
    check("cooldownText", cooldownText);
    check("adsButton", adsButton);
    check("yourBetText", yourBetText);
    check("CheerSound", CheerSound);
    check("AwwSound", AwwSound);
    check("sounds", sounds);
}

void GameManager::Wire(const Refs& refs) {
    refs_ = refs;
    engine::CheckWiring(runtime(), "GameManager", refs_);
}

// [SECTION] start and tick ---------------------------------------------------------------------------------

void GameManager::OnEnable() {
    if (frameRateRequested_) return;
    frameRateRequested_ = true;
    runtime().targetFrameRate = targetFPS_;
}

void GameManager::Start() {
    engine::Runtime& rt = runtime();
    rt.SetTimeScale(1);
    if (rt.prefs.GetInt(pref::kFirstCounter) == 0) rt.scenes.LoadScene("TutorialScene");

    // A count of 0 would force an advert every frame.
    if (roundsBeforeAds < 1) {
        rt.log.Error("roundsBeforeAds must be at least 1; using 1");
        roundsBeforeAds = 1;
    }
    StartRoutine(AdsPerRound());

    // A damaged file has been kept aside by the reader: the match goes on as on a first run.
    // A save that cannot be created leaves the starting gold in play: it is what the next start gives too.
    if (!rt.storage.Exists(file::kSaveData) || !LoadDataFromFile()) {
        gold = kStartingGold;
        SaveData(kStartingGold);
    }

    ShowGold(gold);
    refs_.ClickToGetGoldText->SetActive(gold <= 0);

    if (!RoosterOn(refs_.p1) || !RoosterOn(refs_.p2)) {
        rt.log.Error("GameManager: a side has no rooster; the match cannot run");
        return;
    }
    refs_.CheerSound->SetVolume(0.4f);

    rt.ads.Initialize(gameId, /*testMode=*/false);
}

void GameManager::Update() {
    engine::Runtime& rt = runtime();
    // The stored streak and best, read again only when the preferences have changed.
    auto stored = [&] {
        if (storedSeen_ == rt.prefs.Revision()) return;
        storedSeen_ = rt.prefs.Revision();
        storedStreak_ = rt.prefs.GetInt(pref::kWinStreak);
        storedHighScore_ = rt.prefs.GetInt(pref::kHighScore);
    };
    stored();
    winStreak_ = storedStreak_;
    // Written in place every frame: the labels keep their buffers, nothing is allocated.
    refs_.WinStreakText->text.assign(winStreakText_.Get(rt.text)).append(std::to_string(winStreak_));
    if (storedHighScore_ < winStreak_ && highScoreTriedFor_ != winStreak_) {
        highScoreTriedFor_ = winStreak_;
        rt.prefs.SetInt(pref::kHighScore, winStreak_);
        stored();
    }
    refs_.HighestWinStreakText->text.assign(highScoreText_.Get(rt.text))
        .append(std::to_string(storedHighScore_));
    BetWinDetection();
    CooldownChecker();
}

void GameManager::BetWinDetection() {
    refs_.loseText->text = (bet == winner ? youWinText_ : youLoseText_).Get(runtime().text);
}

// [SECTION] buttons ----------------------------------------------------------------------------------------

GameManager::Side GameManager::SideOf(int player) const {
    if (player == 1) return {refs_.p1, "P1", "betting.blue", {0, 0, 1, 1}};
    return {refs_.p2, "P2", "betting.red", {1, 0, 0, 1}};
}

void GameManager::ChickenOneButton(const engine::Prefab& chickenObj) {
    PlaceOnSide(1, chickenObj);
}
void GameManager::ChickenTwoButton(const engine::Prefab& chickenObj) {
    PlaceOnSide(2, chickenObj);
}

void GameManager::PlaceOnSide(int player, const engine::Prefab& chickenObj) {
    engine::Runtime& rt = runtime();
    Side side = SideOf(player);
    bet = side.betValue;
    ClearNotice(kSideTopic);
    refs_.yourBetText->text = T(rt, side.labelKey);
    refs_.yourBetText->color = side.color;
    if (side.anchor->ChildCount() > 0) rt.Destroy(*side.anchor->GetChild(0));

    engine::GameObject& copy = rt.Instantiate(chickenObj, side.anchor->Position());
    copy.SetParent(side.anchor, /*worldPositionStays=*/true);
    JoinSide(copy, player == 2, *this, *refs_.dmgNumbers);
}

void GameManager::JoinSide(engine::GameObject& rooster, bool redSide, GameManager& gm,
                           engine::GameObject& numbers) {
    engine::Runtime& rt = rooster.runtime();
    if (auto* sprite = rooster.GetComponent<engine::SpriteRenderer>()) sprite->flipX = redSide;
    if (auto* chicken = rooster.GetComponent<ChickenScript>()) {
        chicken->enemyLayer = rt.layers.GetMask(redSide ? "Chicken1" : "Chicken2");
        chicken->Join(gm, numbers);
    }
    rooster.layer = rt.layers.NameToLayer(redSide ? "Chicken2" : "Chicken1");
}

void GameManager::StartButton() {
    StartRoutine(Intro());
}

void GameManager::RestartButton() {
    runtime().scenes.LoadScene("Game");
}

// [SECTION] match routines ---------------------------------------------------------------------------------

engine::Routine GameManager::Intro() {
    engine::Runtime& rt = runtime();
    if (bet.empty()) {
        Notify(kSideTopic, T(rt, "betting.chooseSide"));
        co_return;
    }
    if (gold < kStake) {
        // In 64 bits: a gold amount near the lower limit must not wrap the shortfall.
        std::int64_t missing = static_cast<std::int64_t>(kStake) - gold;
        Notify(kGoldTopic,
               T(rt, "betting.needPrefix") + std::to_string(missing) + T(rt, "betting.needSuffix"));
        co_return;
    }
    // An old "choose your side" notice would hang over the whole fight.
    ClearNotice(kSideTopic);
    ClearNotice(kGoldTopic);
    // No fight on a stake the save does not hold: the next start would give the gold back.
    if (!SaveData(gold - kStake)) co_return;
    rt.SetTimeScale(0);
    refs_.pickPanel->SetActive(false);
    refs_.introPanel->SetActive(true);
    SetPortrait(refs_.p1, refs_.introPanelBlue);
    SetPortrait(refs_.p2, refs_.introPanelRed);

    co_await engine::RealSeconds(2);

    rt.SetTimeScale(1);
    refs_.introPanel->SetActive(false);
    sabong_isPlaying = true;
    StartRoutine(CoinFlipAttacks());
}

void GameManager::SetPortrait(engine::GameObject* anchor, engine::GameObject* portrait) {
    engine::GameObject* rooster = FirstChild(anchor);
    if (!rooster) return;
    std::optional<RoosterKind> kind = KindOfTag(rooster->tag);
    if (!kind) return;
    engine::Runtime& rt = runtime();
    // A path that holds no controller puts none: the portrait then stands still.
    if (auto* animator = portrait->GetComponent<engine::Animator>())
        animator->SetController(rt.resources.LoadController(PortraitControllerOf(*kind)));
    if (auto* image = portrait->GetComponent<engine::Image>())
        image->sprite = rt.resources.GetSprite(std::string("portrait_") + ArtNameOf(*kind));
}

engine::Routine GameManager::CoinFlipAttacks() {
    engine::Runtime& rt = runtime();
    // A fallen rooster leaves its side: the match is decided, even when a critical set the flag again after.
    while (sabong_isPlaying && FirstChild(refs_.p1) && FirstChild(refs_.p2)) {
        int side = rt.random.Range(0, 2);
        float pause = rt.random.Range(0.7f, 1.0f);
        ChickenScript* attacker = RoosterOn(side == 1 ? refs_.p2 : refs_.p1);
        // An ordinary attack is over at once; a critical one holds the loop until its strike has landed and
        // the ring has settled, then the loop goes on with fresh draws.
        engine::Routine attack = attacker ? attacker->Attack() : engine::Routine{};
        co_await engine::AllOf(std::move(attack), engine::Seconds(pause));
    }
}

engine::Routine GameManager::CriticalAttackPanelDelay() {
    engine::Runtime& rt = runtime();
    refs_.CritPanelObj->SetActive(true);
    refs_.DarkerBG->SetActive(true);
    if (gState) refs_.critPanels[static_cast<std::size_t>(*gState)]->SetActive(true);
    rt.SetTimeScale(0);
    refs_.sounds->Play(FightCue::Critical);

    co_await engine::RealSeconds(1);

    refs_.CritPanelObj->SetActive(false);
    refs_.DarkerBG->SetActive(false);
    for (engine::GameObject* panel : refs_.critPanels) panel->SetActive(false);
    gState.reset();
    rt.SetTimeScale(1);
}

engine::Routine GameManager::WinnerDetection() {
    co_await engine::Seconds(2);

    // Both run when both sides are empty: the later one names the winner.
    bool won = false;
    if (refs_.p1->ChildCount() == 0) won = Decide("P2", {0.3207547f, 0.0147856f, 0, 1}) || won;
    if (refs_.p2->ChildCount() == 0) won = Decide("P1", {0, 0.165003f, 0.4811321f, 1}) || won;
    refs_.winnerPanel->SetActive(true);

    // A frame after the panel, the payout; the counting gold label starts after it.
    co_await engine::NextFrame();
    if (won && !paid_) Payout();
    refs_.resultGold->SetActive(true);
}

bool GameManager::Decide(const char* side, engine::Color color) {
    winner = side;
    if (auto* image = refs_.winnerPanel->GetComponent<engine::Image>()) image->color = color;
    if (bet == side) return true;
    refs_.AwwSound->Play();
    runtime().prefs.SetInt(pref::kWinStreak, 0);
    return false;
}

void GameManager::Payout() {
    engine::Runtime& rt = runtime();
    paid_ = true;  // one match, one payout
    rt.prefs.SetInt(pref::kRoundAds, SaturatingAdd(rt.prefs.GetInt(pref::kRoundAds), 1));
    refs_.CheerSound->SetVolume(VolumeSetting(rt, *refs_.CheerSound));
    refs_.CheerSound->Play();
    winStreak_ = SaturatingAdd(winStreak_, 1);
    rt.prefs.SetInt(pref::kWinStreak, winStreak_);
    int streak = rt.prefs.GetInt(pref::kWinStreak);
    SaveData(SaturatingAdd(gold, PayoutFor(streak)));
    refs_.sounds->Play(FightCue::Coin);
}

// [SECTION] gold file --------------------------------------------------------------------------------------

void GameManager::Notify(std::string_view topic, std::string text) {
    refs_.notice->Show(topic, std::move(text));
}

void GameManager::ClearNotice(std::string_view topic) {
    refs_.notice->Clear(topic);
}

void GameManager::ShowGold(std::int32_t amount) {
    if (GoldTicker* ticker = TickerOf(refs_.GoldText))
        ticker->Show(amount);
    else
        refs_.GoldText->text = std::to_string(amount);
    // The way to more gold is pointed out while there is none, and no longer once an advert has paid.
    refs_.ClickToGetGoldText->SetActive(amount <= 0);
}

bool GameManager::SaveData(std::int32_t goldAmount) {
    engine::Runtime& rt = runtime();
    PlayerStats stats;
    stats.myGold = goldAmount;
    // Atomic replace: a crash mid-save leaves the old gold or the new, never none.
    std::optional<std::string> written = WriteRecord(rt, file::kSaveData, stats);
    rt.log.Info("data to json = " + (written ? *written : engine::ToJson(stats)));
    if (!written) {
        // The file still holds the old gold, and so does the match: say so rather than nothing.
        ShowGold(gold);
        Notify(kSaveTopic, T(rt, "betting.notSaved"));
        return false;
    }
    gold = goldAmount;
    ShowGold(gold);
    ClearNotice(kSaveTopic);
    return true;
}

bool GameManager::LoadDataFromFile() {
    engine::Runtime& rt = runtime();
    ReadResult<PlayerStats> read = ReadRecord<PlayerStats>(rt, file::kSaveData);
    if (read.status == ReadStatus::Missing) {
        rt.log.Error("Save file not found");
        return false;
    }
    if (read.status == ReadStatus::Unreadable) return false;
    gold = read.record.myGold;
    rt.log.Info("Save File Loaded!");
    return true;
}

}  // namespace roost
