#include "gacha/GachaScript.h"

#include "engine/Animator.h"
#include "engine/JsonRecord.h"
#include "engine/Runtime.h"
#include "fight/FightSounds.h"
#include "fight/GoldTicker.h"
#include "gacha/GachaReveal.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {

// Tier presentation, by the weight's value.
constexpr std::int32_t kCommonWeight = 65;
constexpr std::int32_t kRareWeight = 30;
constexpr std::int32_t kUltraRareWeight = 5;
constexpr engine::Color kCommonColor{1, 1, 1, 1};
constexpr engine::Color kRareColor{1, 0, 1, 1};
constexpr engine::Color kUltraRareColor{1, 0.92156863f, 0.015686275f, 1};
constexpr engine::Color kRareBackground{0.5011823f, 0.2367391f, 0.5283019f, 1};
constexpr engine::Color kUltraRareBackground{0.6369861f, 0.6792453f, 0.04165185f, 1};
}  // namespace

void GachaScript::Author(const Authored& values) {
    rollCost = values.rollCost;
    goldSound = values.goldSound;
    uncommonSound = values.uncommonSound;
    rareSound = values.rareSound;
}

void GachaScript::Refs::List(engine::WiringCheck& check) const {
    check("objImage", objImage);
    check("objTitleImage", objTitleImage);
    check("rollText", rollText);
    check("goldText", goldText);
    check("rollCostText", rollCostText);
    check("identifierText", identifierText);
    check("rollBtn", rollBtn);
    check("rollBtn2", rollBtn2);
    check("titleText", titleText);
    check("noticeText", noticeText);
    check("goldHelp", goldHelp);
    check("reveal", reveal);
    check("newBadge", newBadge);
    check("ownedNote", ownedNote);
    check("cage", cage);
    check("audioSource", audioSource);
    check("camera", camera);
    check("sounds", sounds);
}

void GachaScript::Wire(const Refs& refs) {
    engine::CheckWiring(runtime(), "GachaScript", refs);
    refs_ = refs;
}

int GachaScript::WalkTable(const std::vector<std::int32_t>& table, std::int32_t& randomNumber) {
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (randomNumber <= table[k]) return static_cast<int>(k);
        randomNumber = SaturatingAdd(randomNumber, -std::int64_t{table[k]});
    }
    return -1;
}

void GachaScript::Start() {
    StartRoutine(DelayButton());
    rolls = runtime().prefs.GetInt(pref::kRolls);
    LoadDataFromFile();
}

void GachaScript::Update() {
    auto& rt = runtime();
    refs_.rollText->text = rt.text.Get("gacha.totalRolls") + std::to_string(rolls);
    refs_.rollCostText->text = rt.text.Get("gacha.cost") + std::to_string(rollCost);
    if (GoldTicker* ticker = TickerOf(refs_.goldText))
        ticker->Show(gold);
    else
        refs_.goldText->text = std::to_string(gold);
    bool canPay = gold >= rollCost;
    refs_.rollBtn->interactable = canPay;
    // A dimmed button alone does not say why; the notice does.
    refs_.noticeText->text = !noticeKey_.empty() ? rt.text.Get(noticeKey_)
                             : canPay            ? std::string()
                                                 : rt.text.Get("gacha.notEnoughGold");
    // Short of gold, the player is told where more comes from, in the place Roll again takes after a roll.
    refs_.goldHelp->SetActive(noticeKey_.empty() && !canPay && !refs_.rollBtn2->gameObject().ActiveSelf());
}

void GachaScript::RollButton() {
    auto& rt = runtime();
    total = 0;
    refs_.newBadge->SetActive(false);
    refs_.ownedNote->SetActive(false);
    for (std::int32_t weight : table) total = SaturatingAdd(total, weight);
    randomNumber = rt.random.Range(0, total);
    const int tier = WalkTable(table, randomNumber);
    engine::SpritePtr drawn;
    bool hasSprites = false;
    if (tier >= 0) {
        hasSprites = static_cast<std::size_t>(tier) < chicken.size() && !chicken[tier].chickenObj.empty();
        if (!hasSprites) {
            rt.log.Error("Gacha tier " + std::to_string(tier) + " has no sprites to draw");
        } else {
            const auto& sprites = chicken[tier].chickenObj;
            drawn = sprites[rt.random.Range(0, static_cast<int>(sprites.size()))];
        }
    }

    // The roll is paid and its prize saved as one step before anything shows: a roll that cannot be saved
    // whole takes nothing, shows nothing and is not counted.
    if (!PayFor(drawn ? drawn->name : std::string())) return;
    rolls = SaturatingAdd(rolls, 1);
    if (!rt.prefs.SetInt(pref::kRolls, rolls)) rolls = rt.prefs.GetInt(pref::kRolls);

    refs_.cage->SetBool("isOpen", true);
    if (!hasSprites) return;

    refs_.objImage->sprite = drawn;
    AwardPrize(drawn ? drawn->name : std::string());
    Present(table[tier]);
    refs_.reveal->Play(refs_.identifierText->color);
}

bool GachaScript::PayFor(const std::string& prize) {
    engine::Runtime& rt = runtime();
    const std::int32_t paid = SaturatingAdd(gold, -std::int64_t{rollCost});
    if (prize == "GoldCoin") return SaveData(SaturatingAdd(paid, kGoldPrize));
    if (!stem::IsKnown(prize)) return SaveData(paid);

    // A rooster: its file first, so gold is never taken for a rooster that was not given.
    const std::string file = stem::FileOf(prize);
    const bool hadIt = rt.storage.Exists(file);
    if (!SaveInventory(prize)) {
        noticeKey_ = "gacha.prizeNotSaved";
        return false;
    }
    const std::string granted = dataToJSON;
    if (SaveData(paid)) {
        dataToJSON = granted;  // what the roll gave
        return true;
    }
    // The gold could not be taken: a rooster that is new goes back, an owned one keeps its progress.
    refs_.newBadge->SetActive(false);
    refs_.ownedNote->SetActive(false);
    if (!hadIt && !rt.storage.Delete(file))
        rt.log.Warning(file + " stays: the rooster is the player's for free");
    return false;
}

void GachaScript::RollAgainButton() {
    auto& scenes = runtime().scenes;
    scenes.LoadScene(scenes.ActiveSceneName());
}

void GachaScript::AwardPrize(const std::string& spriteName) {
    // Paid and saved by PayFor already; this shows what was won.
    if (spriteName == "GoldCoin") {
        refs_.sounds->Play(FightCue::Coin);
        ShowTitle(goldTitleImage, "gacha.goldPrize", "gacha.common");
    } else if (spriteName == stem::kPeklat) {
        ShowTitle(peklatTitleImage, "gacha.peklat", "gacha.rare");
    } else if (spriteName == stem::kGinaw) {
        ShowTitle(ginawTitleImage, "gacha.ginaw", "gacha.rare");
    } else if (spriteName == stem::kYare) {
        ShowTitle(yareTitleImage, "gacha.yare", "gacha.ultraRare");
    }
    // Any other picture pays nothing and leaves the last title and rarity word showing.
}

void GachaScript::ShowTitle(const engine::SpritePtr& title, const std::string& nameKey,
                            const std::string& rarityKey) {
    auto& text = runtime().text;
    refs_.objTitleImage->sprite = title;
    refs_.titleText->text = text.Get(nameKey);
    refs_.identifierText->text = text.Get(rarityKey);
}

void GachaScript::Present(std::int32_t weight) {
    switch (weight) {
        case kCommonWeight:
            refs_.identifierText->color = kCommonColor;
            Play(goldSound);
            break;
        case kRareWeight:
            refs_.identifierText->color = kRareColor;
            Play(uncommonSound);
            refs_.camera->backgroundColor = kRareBackground;
            break;
        case kUltraRareWeight:
            refs_.identifierText->color = kUltraRareColor;
            Play(rareSound);
            refs_.camera->backgroundColor = kUltraRareBackground;
            break;
        default:
            break;
    }
}

void GachaScript::Play(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    refs_.audioSource->clip = clip;
    refs_.audioSource->Play();
}

bool GachaScript::SaveInventory(const std::string& objectName) {
    // The one grant policy of the game: a new rooster gets its starting record, an owned one keeps its
    // progress, and a name that is not one of the three roosters never becomes a file name.
    auto& storage = runtime().storage;
    const std::string file = stem::IsKnown(objectName) ? stem::FileOf(objectName) : std::string();
    std::optional<std::string> kept =
        !file.empty() && storage.Exists(file) ? storage.ReadText(file) : std::nullopt;
    std::optional<std::string> text = GrantRooster(runtime(), objectName);
    if (!text) return false;
    // The grant hands back the file's own text when it kept an owned rooster's progress.
    const bool owned = kept && *kept == *text;
    refs_.newBadge->SetActive(!owned);
    refs_.ownedNote->SetActive(owned);
    dataToJSON = *text;
    runtime().log.Warning(dataToJSON);
    return true;
}

bool GachaScript::SaveData(std::int32_t goldAmount) {
    PlayerStats stats{goldAmount};
    dataToJSON = engine::ToJson(stats);
    if (!WriteRecord(runtime(), file::kSaveData, stats)) {
        noticeKey_ = "gacha.notSaved";  // the gold stays as the file holds it
        return false;
    }
    gold = goldAmount;
    noticeKey_.clear();
    runtime().log.Info("Gold saved: " + std::to_string(goldAmount));
    return true;
}

void GachaScript::LoadDataFromFile() {
    // A damaged file has been kept aside by the read; either way the gacha never makes a save of its own
    // here.
    ReadResult<PlayerStats> read = ReadRecord<PlayerStats>(runtime(), file::kSaveData);
    if (read.status == ReadStatus::Ok) {
        gold = read.record.myGold;
        return;
    }
    gold = 0;
    runtime().log.Error("Save file not found");
}

engine::Routine GachaScript::DelayButton() {
    // The cage lives as long as the scene, and so does this routine.
    co_await engine::Until([this] { return refs_.cage->GetBool("isOpen"); });
    co_await engine::Seconds(2);
    refs_.rollBtn2->gameObject().SetActive(true);
}

}  // namespace roost
