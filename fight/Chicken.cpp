/*
 * Holds the fixed table of rooster kinds and answers lookups in it by kind, by tag and by
 * saved-file stem, and reads a kind's fighting stats from JSON. The small getters go through RowOf
 * or RowOfTag, so a changed row reaches them all. RowOf uses the enum value as the index, which
 * makes the order of the rows part of the contract. LoadChickenStats takes its JSON key from the
 * same table and yields either the entry's stats or the complete defaults.
 */
#include "fight/Chicken.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/DataFile.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
// Also the colour given for a tag that has no row.
constexpr engine::Color kPlainNumber{255, 255, 255, 1};

// One row per kind, in the order of RoosterKind.
constexpr KindRow kKinds[] = {
    {.kind = RoosterKind::Black,
     .tag = "BlackRooster",
     .art = "black",
     .name = "Black",
     .number = kPlainNumber,
     .charges = false,
     .portraitController = "Animators/CritPanel_Default",
     .arcadePanel = 0,
     .arcadePanelName = "Default",
     .arcadeSound = "crit_sting",
     .stem = nullptr,
     .card = "portrait_black",
     .rarity = Rarity::Common},
    {.kind = RoosterKind::White,
     .tag = "WhiteRooster",
     .art = "white",
     .name = "White",
     .number = kPlainNumber,
     .charges = false,
     .portraitController = "Animators/CritPanel_White",
     .arcadePanel = 0,
     .arcadePanelName = "Default",
     .arcadeSound = "crit_sting",
     .stem = nullptr,
     .card = "portrait_white",
     .rarity = Rarity::Common},
    {.kind = RoosterKind::Peklat,
     .tag = "PeklatRooster",
     .art = "peklat",
     .name = "Peklat",
     .number = {255, 140, 0, 1},
     .charges = true,
     .portraitController = "Animators/CritPanel_Peklat",
     .arcadePanel = 1,
     .arcadePanelName = "Peklat",
     .arcadeSound = "crow_1",
     .stem = stem::kPeklat,
     .card = stem::kPeklat,
     .rarity = Rarity::Rare},
    {.kind = RoosterKind::Ginaw,
     .tag = "GinawRooster",
     .art = "ginaw",
     .name = "Ginaw",
     .number = {0, 199, 255, 1},
     .charges = true,
     .portraitController = "Animators/CritPanel_Ginaw",
     .arcadePanel = 2,
     .arcadePanelName = "Ginaw",
     .arcadeSound = "crow_2",
     .stem = stem::kGinaw,
     .card = stem::kGinaw,
     .rarity = Rarity::Rare},
    {.kind = RoosterKind::Yare,
     .tag = "YareRooster",
     .art = "yare",
     .name = "Yare",
     .number = {180, 0, 245, 1},
     .charges = true,
     .portraitController = "Animators/CritPanel_Yare",
     .arcadePanel = 3,
     .arcadePanelName = "Yare",
     .arcadeSound = "crow_3",
     .stem = stem::kYare,
     .card = stem::kYare,
     .rarity = Rarity::Legendary},
};
// Catches a missing or surplus row, but not two rows in the wrong order, which would make RowOf
// return the wrong kind.
static_assert(std::size(kKinds) == std::size(kAllKinds));

// A stat must be a finite number; anything else keeps the default so a typo cannot make a rooster immortal.
bool ReadStat(const engine::Json& entry, const char* key, float& out) {
    auto it = entry.find(key);
    // An absent field is no error: `out` keeps the default it came with.
    if (it == entry.end()) return true;
    // A quoted number such as "5" is refused here, as is a null.
    if (!it->is_number()) return false;
    double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}
}  // namespace

// Returns the array by reference, so its length stays in the type and callers can loop over it. A
// sixth kind needs the 5 changed here and in the header.
const KindRow (&KindTable())[5] {
    return kKinds;
}
const KindRow& RowOf(RoosterKind k) {
    // No range check: `k` must be a named kind. Peklat has the value 2 and so gets the third row.
    return kKinds[static_cast<int>(k)];
}
const KindRow* RowOfTag(std::string_view tag) {
    for (const KindRow& row : kKinds)
        if (tag == row.tag) return &row;
    return nullptr;
}
const KindRow* RowOfStem(std::string_view stemName) {
    // Rows without a stem are passed over first, because comparing a string_view with a null
    // pointer is undefined.
    for (const KindRow& row : kKinds)
        if (row.stem && stemName == row.stem) return &row;
    return nullptr;
}
int ArcadePanelCount() {
    int count = 0;
    // The highest panel index plus one, not the number of rows: Black and White share panel 0, so
    // indices 0, 0, 1, 2, 3 give 4.
    for (const KindRow& row : kKinds) count = std::max(count, row.arcadePanel + 1);
    return count;
}

const char* RarityName(Rarity r) {
    // With no default case, compilers can warn when a new rarity is not handled; the return after
    // the switch serves values outside the enum.
    switch (r) {
        case Rarity::Common:
            return "Common";
        case Rarity::Rare:
            return "Rare";
        case Rarity::Legendary:
            return "Legendary";
    }
    return "Common";
}
const char* RarityKey(Rarity r) {
    switch (r) {
        case Rarity::Common:
            return "arcade.rarity.common";
        case Rarity::Rare:
            return "arcade.rarity.rare";
        case Rarity::Legendary:
            return "arcade.rarity.legendary";
    }
    return "arcade.rarity.common";
}

const char* TagOf(RoosterKind k) {
    return RowOf(k).tag;
}
const char* ArtNameOf(RoosterKind k) {
    return RowOf(k).art;
}
const char* ControllerNameOf(RoosterKind k) {
    return RowOf(k).name;
}
std::optional<RoosterKind> KindOfTag(std::string_view tag) {
    const KindRow* row = RowOfTag(tag);
    return row ? std::optional(row->kind) : std::nullopt;
}
engine::Color DamageNumberColourOfTag(std::string_view tag) {
    const KindRow* row = RowOfTag(tag);
    return row ? row->number : kPlainNumber;
}
bool ChargesItsCritical(RoosterKind k) {
    return RowOf(k).charges;
}
const char* PortraitControllerOf(RoosterKind k) {
    return RowOf(k).portraitController;
}

Chicken LoadChickenStats(engine::Runtime& rt, RoosterKind kind) {
    const std::string tag = TagOf(kind);
    engine::DataObject doc =
        engine::ReadDataObject(rt, "data/chickens.json", tag + " uses the default stats");
    if (!doc) return {};
    auto it = doc->find(tag);
    // The entry must be an object, since the stats are looked up in it by name.
    if (it == doc->end() || !it->is_object()) {
        rt.log.Error("chickens.json has no entry for " + tag + "; it uses the default stats");
        return {};
    }
    Chicken stats;
    // All or nothing: reading stops at the first broken field and the values already read are
    // dropped. With health 8 and a text as normalDamage, the result is 5, 1, 2 and not 8, 1, 2.
    if (!ReadStat(*it, "health", stats.health) || !ReadStat(*it, "normalDamage", stats.normalDamage) ||
        !ReadStat(*it, "criticalDamage", stats.criticalDamage)) {
        rt.log.Error("chickens.json has a broken entry for " + tag + "; it uses the default stats");
        return {};
    }
    return stats;
}

}  // namespace roost
