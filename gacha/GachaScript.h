#pragma once
// The gacha: one roll costs `rollCost` gold; a weighted table picks a tier, a sprite is drawn from that tier
// and the sprite's name decides the prize (500 gold back, or one of the three arcade roosters). Gold lives in
// "SaveData.json", the roll count in the preference "Rolls", an owned rooster in its own file.
//
// The scene builder hands over the scene objects (Wire) and calls Author() for the values the roll keeps to
// itself.
// Handlers bound by the scene: RollButton on `rollBtn`, RollAgainButton on `rollBtn2`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/Wiring.h"
#include "saved/Records.h"

namespace roost {

class FightSounds;

class GachaReveal;

class GachaScript : public engine::Behaviour {
public:
    // The sprites among which one is drawn when this tier comes up.
    struct Chickens {
        std::vector<engine::SpritePtr> chickenObj;
    };

    // What the scene sets but the roll keeps private.
    struct Authored {
        std::int32_t rollCost = 0;
        engine::AudioClipPtr goldSound, uncommonSound, rareSound;
    };
    void Author(const Authored& values);

    // Gold paid back by a "GoldCoin" draw.
    static constexpr std::int32_t kGoldPrize = 500;

    // One step of the roll, callable on its own: walks `table` from the first weight; the first weight that
    // `randomNumber` does not exceed (<=, not <) is the tier. Each passed weight is taken off `randomNumber`.
    // Returns the tier's index, or -1 when the walk runs off the end.
    static int WalkTable(const std::vector<std::int32_t>& table, std::int32_t& randomNumber);

    // --- set by the scene ---
    std::vector<Chickens> chicken;               // one entry per weight in `table`, same order
    std::vector<std::int32_t> table{80, 19, 1};  // the scene's weights replace these
    engine::SpritePtr peklatTitleImage, ginawTitleImage, yareTitleImage, goldTitleImage;

    // The scene objects the roll works with; all of them live as long as the scene.
    struct Refs {
        engine::Image* objImage = nullptr;        // the drawn sprite; its name decides the prize
        engine::Image* objTitleImage = nullptr;   // the prize's title banner
        engine::Label* rollText = nullptr;        // "Total Rolls: " and the count
        engine::Label* goldText = nullptr;        // the gold held, a plain number
        engine::Label* rollCostText = nullptr;    // "Cost: " and the cost
        engine::Label* identifierText = nullptr;  // "Common", "Rare" or "Ultra Rare", in the tier's colour
        engine::Button* rollBtn = nullptr;        // interactable only while the gold covers the cost
        engine::Button* rollBtn2 = nullptr;       // roll again; its object is authored inactive
        engine::Label* titleText = nullptr;       // the prize's name, written over the title banner
        engine::Label* noticeText = nullptr;      // why the roll button is off, or that a save failed
        engine::GameObject* goldHelp = nullptr;   // beside "Not enough gold": where gold comes from
        GachaReveal* reveal = nullptr;            // the flash and burst of a roll
        engine::GameObject* newBadge = nullptr;   // "NEW!" on the card of a rooster the player did not have
        engine::GameObject* ownedNote = nullptr;  // under the card of one already in the player's coop
        engine::Animator* cage = nullptr;         // opens with a roll
        engine::AudioSource* audioSource = nullptr;  // the tier's sound
        engine::Camera* camera = nullptr;            // its colour tints the room for a rare tier

        FightSounds* sounds = nullptr;  // the scene's fight sounds

        void List(engine::WiringCheck& check) const;
    };
    // Takes the scene references and checks them once.
    void Wire(const Refs& refs);
    const Refs& refs() const { return refs_; }

    // --- handlers ---
    void RollButton();
    void RollAgainButton();

    // --- read by tests ---
    std::int32_t Gold() const { return gold; }
    std::int32_t Rolls() const { return rolls; }
    std::int32_t Total() const { return total; }
    std::int32_t RandomNumber() const { return randomNumber; }
    const std::string& DataToJSON() const { return dataToJSON; }

    void Start() override;
    void Update() override;

private:
    // Grants the rooster; false when its file could not be written.
    bool SaveInventory(const std::string& objectName);
    // Takes the roll's cost together with its prize (gold back, or the rooster's file); false, with
    // nothing taken or given, when that cannot be saved.
    bool PayFor(const std::string& prize);
    bool SaveData(std::int32_t goldAmount);
    void LoadDataFromFile();
    engine::Routine DelayButton();

    void AwardPrize(const std::string& spriteName);
    void ShowTitle(const engine::SpritePtr& title, const std::string& nameKey, const std::string& rarityKey);
    void Present(std::int32_t weight);
    void Play(const engine::AudioClipPtr& clip);

    std::string dataToJSON;
    std::int32_t gold = 0;
    std::int32_t rollCost = 0;
    std::int32_t rolls = 0;
    std::int32_t total = 0;
    std::int32_t randomNumber = 0;
    Refs refs_;
    engine::AudioClipPtr goldSound, uncommonSound, rareSound;
    std::string noticeKey_;  // a failed save, shown on screen until the next save succeeds
};

}  // namespace roost
