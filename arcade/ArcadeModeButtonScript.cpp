/*
 * Runs the arcade's selection and upgrade screens, and serves the almanac as a separate role of
 * the same class. Wire or WireAlmanac must run before the handlers that use its references.
 * Picking a rooster puts a copy under a side anchor, and Update reads both anchors to decide
 * whether upgrading and fighting are open. The player's numbers come from the progress file, the
 * enemy's straight from the stats passed in. Feeding saves through the game manager, and the
 * labels change only when the caller loads the numbers again.
 */
#include "arcade/ArcadeModeButtonScript.h"

#include <cctype>
#include <charconv>

#include "arcade/AlmanacSilouhetteScript.h"
#include "arcade/ArcadeGameManager.h"
#include "arcade/ArcadeRooster.h"
#include "arcade/ArcadeRoosterScript.h"
#include "arcade/RoosterProgress.h"
#include "engine/Compat.h"
#include "engine/Runtime.h"
#include "flow/LoadingTarget.h"

namespace roost {

namespace {
constexpr const char* kArcadeScene = "ArcadeScene";
constexpr int kAlmanacRoosters = AlmanacSilouhetteScript::kRoosters;  // one per kind

void SetText(engine::Label* label, const std::string& text) {
    if (label) label->text = text;
}

// Counts children only, so a rooster already marked for destruction still fills its side until the
// frame ends. Swapping one rooster for another therefore never makes the side look empty.
bool HasRooster(const engine::GameObject* side) {
    return side && side->ChildCount() > 0;
}
}  // namespace

std::string ArcadeModeButtonScript::FormatNumber(float value) {
    // Shortest digits that read back as the same float, never in exponent form.
    return engine::compat::FixedShortest(value);
}

// [SECTION] selection screen -------------------------------------------------------------------------------

void ArcadeModeButtonScript::Refs::List(engine::WiringCheck& check) const {
    check("arGameManager", arGameManager);
    check("p1", p1);
    check("p2", p2);
    check("infoText", infoText);
    check("playerNameText", playerNameText);
    check("playerLevelText", playerLevelText);
    check("playerHpText", playerHpText);
    check("playerAtkDmgText", playerAtkDmgText);
    check("playerCritDmgText", playerCritDmgText);
    check("enemyNameText", enemyNameText);
    check("enemyLevelText", enemyLevelText);
    check("enemyHpText", enemyHpText);
    check("enemyAtkDmgText", enemyAtkDmgText);
    check("enemyCritDmgText", enemyCritDmgText);
    check("levelSlider", levelSlider);
    check("upgradeButton", upgradeButton);
    check("startButton", startButton);
    // Measured against its own size, so any number of food slots is accepted; the scene data
    // decides how many there are.
    check("foodButtons", foodButtons, foodButtons.size());
    check("foodPanelObj", foodPanelObj);
}

void ArcadeModeButtonScript::Wire(const Refs& refs) {
    engine::CheckWiring(runtime(), "ArcadeModeButtonScript", refs);
    refs_ = refs;
    // Lets Update through, which uses the two buttons without a null test. An instance wired only
    // for the almanac keeps this false, because its selection references stay null.
    selection_ = true;
}

void ArcadeModeButtonScript::AlmanacRefs::List(engine::WiringCheck& check) const {
    check("cardZoominImage", cardZoominImage);
    check("roosterNameText", roosterNameText);
    check("bgStoryText", bgStoryText);
    check("bgAbilityText", bgAbilityText);
    check("CardZoominTexts", CardZoominTexts, 6);
    check("CardZoominPanel", CardZoominPanel);
    check("characters", characters);
    check("cards", cards);
}

void ArcadeModeButtonScript::WireAlmanac(const AlmanacRefs& refs) {
    engine::CheckWiring(runtime(), "Almanac", refs);
    almanac_ = refs;
}

void ArcadeModeButtonScript::Update() {
    engine::Runtime& rt = runtime();
    if (!selection_) return;  // the almanac's
    const bool blue = HasRooster(refs_.p1), red = HasRooster(refs_.p2);
    if (!blue && !red) {
        refs_.upgradeButton->interactable = false;
        refs_.startButton->interactable = false;
        SetText(refs_.infoText, rt.text.Get("arcade.selectHint"));
    } else if (blue && red) {
        refs_.upgradeButton->interactable = true;
        refs_.startButton->interactable = true;
        SetText(refs_.infoText, "");
    }
    // One side filled: the buttons and the hint keep what they last showed.
}

// Does not test the sides itself: it relies on Update, which first enables the start button once
// both sides hold a rooster.
void ArcadeModeButtonScript::FightButton() {
    refs_.arGameManager->StartRoutine(refs_.arGameManager->BeginFight());
}

// `fileName` is the stem of a progress file. When no record can be read, the labels keep the
// numbers of the last rooster shown.
void ArcadeModeButtonScript::PlayerLoadingStats(const std::string& fileName) {
    engine::Runtime& rt = runtime();
    std::optional<RoosterData> record = ReadRoosterFile(rt, fileName);
    if (!record) {
        rt.log.Info("No file found");
        return;
    }
    SetText(refs_.playerNameText, record->roosterName);
    SetText(refs_.playerLevelText, rt.text.Get("arcade.lvl") + std::to_string(record->roosterLevel));
    SetText(refs_.playerHpText, FormatNumber(record->healthPoints));
    SetText(refs_.playerAtkDmgText, FormatNumber(record->attackDmgPoints));
    // Must match the doubling in ArcadeRoosterScript::RoosterAttack. With 2.5 attack damage the
    // panel shows 2.5 and 5.
    SetText(refs_.playerCritDmgText, FormatNumber(record->attackDmgPoints * 2));
}

// Shows the same health and damage that the enemy's script copies from its stats in Start, so the
// panel and the fight agree as long as the caller passes the stats of the rooster it spawned.
void ArcadeModeButtonScript::EnemyLoadingStats(const ArcadeRooster& roosterStats) {
    engine::Runtime& rt = runtime();
    SetText(refs_.enemyNameText, roosterStats.roosterName);
    SetText(refs_.enemyLevelText, rt.text.Get("arcade.lvl") + std::to_string(roosterStats.roosterLevel));
    SetText(refs_.enemyHpText, FormatNumber(roosterStats.health));
    SetText(refs_.enemyAtkDmgText, FormatNumber(roosterStats.damage));
    SetText(refs_.enemyCritDmgText, FormatNumber(roosterStats.damage * 2));
}

void ArcadeModeButtonScript::SpawnOn(engine::GameObject* side, const engine::Prefab& rooster) {
    if (!side) return;
    engine::Runtime& rt = runtime();
    // The old rooster goes at the end of this frame, so until then it is still the first child.
    if (engine::GameObject* old = side->GetChild(0)) rt.Destroy(*old);
    const engine::Vec3 at = side->Position();
    engine::GameObject& copy = rt.Instantiate(rooster, at);
    copy.SetPosition(at);
    copy.SetParent(side, true);
    // The script's Start reaches its health bar through the manager, so Join has to come before
    // Start runs.
    if (auto* script = copy.GetComponent<ArcadeRoosterScript>()) script->Join(*refs_.arGameManager);
}

// Places the rooster only. The caller follows with PlayerLoadingStats, or the panel would still
// show the previous rooster's numbers.
void ArcadeModeButtonScript::PlayerRoosterSpawnerButton(const engine::Prefab& rooster) {
    SpawnOn(refs_.p1, rooster);
}

void ArcadeModeButtonScript::EnemyRoosterSpawnerButton(const engine::Prefab& rooster) {
    SpawnOn(refs_.p2, rooster);
}

// [SECTION] upgrade screen ---------------------------------------------------------------------------------

void ArcadeModeButtonScript::UpgradeButton() {
    engine::Runtime& rt = runtime();
    // Independent draws: the same food may come up twice, so one to all of them end up offered.
    const int n = static_cast<int>(refs_.foodButtons.size());
    // Range leaves out its upper bound, so each draw is a valid index. With four slots, draws of
    // 2, 0, 2, 3 offer slots 0, 2 and 3; with no slots the loop does not run.
    for (int k = 0; k < n; ++k)
        if (engine::GameObject* food = refs_.foodButtons[static_cast<std::size_t>(rt.random.Range(0, n))])
            food->SetActive(true);

    // The object's name serves as the file stem here and in FoodButton: ArcadeRoosterScript::Start
    // renames the player's rooster to the name in its record.
    engine::GameObject* rooster = refs_.p1->GetChild(0);
    if (!rooster) return;
    if (std::optional<RoosterData> record = ReadRoosterFile(rt, rooster->name))
        ShowLevelGauge(rt, refs_.levelSlider, *record);
}

// False means an empty side or a failed save, and the caller then leaves the bowl full. The
// rooster in the ring keeps its old numbers; it takes the new ones when a fresh copy reads the
// file in its Start.
bool ArcadeModeButtonScript::FoodButton() {
    engine::GameObject* rooster = refs_.p1->GetChild(0);
    if (!rooster) return false;
    return refs_.arGameManager->SaveRoosterDataFile(rooster->name);
}

// Undoes what eating did to each slot, the hidden bowl and the locked button. The slots' own
// active state is left alone, so one that was never offered stays hidden.
void ArcadeModeButtonScript::Upgrade_BackButton() {
    for (std::size_t i = 0; i < refs_.foodPanelObj->ChildCount(); ++i) {
        engine::GameObject* slot = refs_.foodPanelObj->GetChild(i);
        if (engine::GameObject* content = slot->GetChild(0)) content->SetActive(true);
        if (auto* button = slot->GetComponent<engine::Button>()) button->interactable = true;
    }
}

void ArcadeModeButtonScript::RestartButton() {
    runtime().scenes.LoadScene(kArcadeScene);
}

void ArcadeModeButtonScript::MainMenuButton(const std::string& gameSceneName) {
    engine::Runtime& rt = runtime();
    // Left during a critical panel, the frozen clock must not follow the player out.
    rt.SetTimeScale(1);
    // The scene loaded next is the loading screen, so the real destination is left in this static
    // first.
    LoadingTarget::sceneName = gameSceneName;
    rt.scenes.LoadScene(LoadingTarget::kLoadingScene);
}

// [SECTION] almanac ----------------------------------------------------------------------------------------

void ArcadeModeButtonScript::AlmanacLoadRoosterImage(int roosterImageName) {
    engine::Runtime& rt = runtime();
    for (int i = 0; i < kAlmanacRoosters; ++i) {
        if (i == roosterImageName) {
            engine::GameObject* picture = almanac_.characters->GetChild(i);
            // The picture's name, in the player's language where the text tables name the rooster.
            std::string name = picture ? picture->name : std::string();
            std::string key = "arcade.almanac.name.";
            // Table keys are lower case, so a picture named "Black" looks up
            // "arcade.almanac.name.black". The cast is needed because tolower is undefined for
            // negative char values. Without an entry, the picture's own name is shown.
            for (char c : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (rt.text.Has(key)) name = rt.text.Get(key);
            SetText(almanac_.roosterNameText, name);
            rt.log.Info("Activated");
        } else if (engine::GameObject* card = almanac_.cards->GetChild(i)) {
            card->SetActive(false);
        }
    }
}

void ArcadeModeButtonScript::AlmanacZoominCard(const engine::SpritePtr& cardImg) {
    almanac_.cardZoominImage->sprite = cardImg;
}

void ArcadeModeButtonScript::AlmanacBGStoryText(const std::string& storyText) {
    SetText(almanac_.bgStoryText, storyText);
}

void ArcadeModeButtonScript::AlmanacAbilityText(const std::string& abilityText) {
    SetText(almanac_.bgAbilityText, abilityText);
}

// Picks both colours before painting, so panel and texts change together. The match is exact and
// case-sensitive: "rare" is not "Rare".
void ArcadeModeButtonScript::RarityType(const std::string& rareType) {
    engine::Color panel, text;
    if (rareType == "Common") {
        panel = kGrey;
        text = {1, 1, 1, 1};
    } else if (rareType == "Rare") {
        panel = kRarePurple;
        text = {1, 1, 1, 1};
    } else if (rareType == "Legendary") {
        panel = kYellow;
        text = {0, 0, 0, 1};
    } else {
        // An unknown rarity leaves the colours of the last card in place.
        return;
    }
    if (auto* image = almanac_.CardZoominPanel->GetComponent<engine::Image>()) image->color = panel;
    for (engine::Label* label : almanac_.CardZoominTexts) label->color = text;
}

}  // namespace roost
