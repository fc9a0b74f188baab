#pragma once
// The five fighting kinds of the betting match and their stats, read from assets/data/chickens.json.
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

// Every kind, in the order of the critical panels (GameState value minus one).
enum class RoosterKind { Black, White, Peklat, Ginaw, Yare };
inline constexpr RoosterKind kAllKinds[] = {RoosterKind::Black, RoosterKind::White, RoosterKind::Peklat,
                                            RoosterKind::Ginaw, RoosterKind::Yare};

// The object tag of the kind: "BlackRooster", "WhiteRooster", "PeklatRooster", "GinawRooster", "YareRooster".
const char* TagOf(RoosterKind k);
// The stem of the kind's pictures: "black", "white", "peklat", "ginaw", "yare".
const char* ArtNameOf(RoosterKind k);
// The name of the kind as its animator files spell it: "Black", "White", ...
const char* ControllerNameOf(RoosterKind k);
// The kind of a tag; nothing for a tag outside the five.
std::optional<RoosterKind> KindOfTag(std::string_view tag);

// What the kind looks like in a fight, one row per kind in fight/Chicken.cpp, the same in every mode:
// The colour of the damage number over a rooster this kind hit (stored unclamped, as authored): orange for
// Peklat, ice blue for Ginaw, violet for Yare, white for the plain black and white roosters.
engine::Color DamageNumberColourOf(RoosterKind k);
// The same for the kind of a tag; white for a tag outside the five.
engine::Color DamageNumberColourOfTag(std::string_view tag);
// Black and white strike at once on a critical; the others charge first, under the dimmed ring.
bool ChargesItsCritical(RoosterKind k);
// The arcade's critical panel of the kind: "Default" (the plain kinds, with the striker's picture), "Peklat",
// "Ginaw", "Yare".
const char* ArcadeCritPanelOf(RoosterKind k);
// The portrait animator of the kind's intro and critical panels: "Animators/CritPanel_Default" for black,
// "Animators/CritPanel_<Name>" for the others.
const char* PortraitControllerOf(RoosterKind k);

// Reads the kind's entry of assets/data/chickens.json
// ({"BlackRooster": {"health": .., "normalDamage": .., "criticalDamage": ..}, ...}). A missing file, a
// missing or broken entry falls back to the defaults above with an error line; a missing field keeps its
// default.
Chicken LoadChickenStats(engine::Runtime& rt, RoosterKind kind);

}  // namespace roost
