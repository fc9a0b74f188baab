#pragma once
// The five rooster kinds: the one table that every mode reads for what a kind shows and plays (the match,
// the arcade, the almanac, the tutorial), and their fighting stats, read from assets/data/chickens.json.
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "engine/fwd.h"

namespace roost {

// A kind's base numbers: starting health, and the health a normal hit and a critical strike take.
struct Chicken {
    float health = 5;
    float normalDamage = 1;
    float criticalDamage = 2;
};

// The five kinds, in the order of the match's critical panels.
enum class RoosterKind { Black, White, Peklat, Ginaw, Yare };
inline constexpr RoosterKind kAllKinds[] = {RoosterKind::Black, RoosterKind::White, RoosterKind::Peklat,
                                            RoosterKind::Ginaw, RoosterKind::Yare};

// How rare a kind is, as the almanac's card and the rooster buttons' name colours tell it.
enum class Rarity { Common, Rare, Legendary };
// "Common", "Rare", "Legendary": the zoomed card's colours know them by these names.
const char* RarityName(Rarity r);
// The text key of the rarity: "arcade.rarity.common", ...
const char* RarityKey(Rarity r);

// One row of the kind table (fight/Chicken.cpp): everything any mode shows or plays for a kind. Every mode
// reads the kind's row; none keeps a list of the kinds of its own.
struct KindRow {
    RoosterKind kind;
    const char* tag;   // the object tag: "BlackRooster", ...
    const char* art;   // the pictures' stem: rooster_<art>, portrait_<art>, critpanel_<art>; text keys
    const char* name;  // "Black", ...: the animator files, the match's panel CritPanel_<name>, the almanac
    // The colour of the damage number over a rooster this kind hit (stored unclamped, as authored).
    engine::Color number;
    bool charges;                    // charges its critical first, under the dimmed ring
    const char* portraitController;  // the intro and critical panels' portrait animator
    // The arcade's critical panel, by its place in the arcade's list: 0 is the shared "Default" panel with
    // the striker's own picture, each named kind has one of its own after it.
    int arcadePanel;
    const char* arcadePanelName;  // CritPanel_<arcadePanelName>
    const char* arcadeSound;      // the sound the arcade's panel plays
    // The stem of the rooster's saved file ("<stem>.json"), for a kind a player wins; null for the two every
    // player has.
    const char* stem;
    const char* card;  // the almanac card's picture
    Rarity rarity;
};

// The rows, in the order of kAllKinds.
const KindRow (&KindTable())[5];
const KindRow& RowOf(RoosterKind k);
// The row of a tag, or of a saved file's stem; null outside the five.
const KindRow* RowOfTag(std::string_view tag);
const KindRow* RowOfStem(std::string_view stem);
// The number of the arcade's critical panels (the shared one and one per named kind).
int ArcadePanelCount();

// Short reads of the row, for the callers that need one thing:
const char* TagOf(RoosterKind k);
const char* ArtNameOf(RoosterKind k);
const char* ControllerNameOf(RoosterKind k);
// The kind of a tag; nothing for a tag outside the five.
std::optional<RoosterKind> KindOfTag(std::string_view tag);
// The colour of the damage numbers of a tag's kind; white for a tag outside the five.
engine::Color DamageNumberColourOfTag(std::string_view tag);
bool ChargesItsCritical(RoosterKind k);
const char* PortraitControllerOf(RoosterKind k);

// Reads the kind's entry of assets/data/chickens.json
// ({"BlackRooster": {"health": .., "normalDamage": .., "criticalDamage": ..}, ...}). A missing file, a
// missing or broken entry falls back to the defaults above with an error line; a missing field keeps its
// default.
Chicken LoadChickenStats(engine::Runtime& rt, RoosterKind kind);

}  // namespace roost
