/*
 * Keeps what sets the rooster kinds apart in one table, and reads their base stats from the data
 * file. The accessors look up a kind's row by its enum value, while KindOfTag goes the other way
 * and searches the rows for a tag. LoadChickenStats uses the same tag as the key into
 * chickens.json, so the tags in the table and the keys of the data must match.
 */
#include "fight/Chicken.h"

#include <cmath>

#include "engine/DataFile.h"
#include "engine/Runtime.h"

namespace roost {

namespace {
struct KindInfo {
    RoosterKind kind;
    const char* tag;
    const char* art;
    const char* controller;
    engine::Color number;  // the damage number over a rooster it hit
    bool charges;          // charges its critical strike
    const char* arcadePanel;
    const char* portraitController;
};
constexpr engine::Color kPlainNumber{255, 255, 255, 1};
// Rows stand in the order of RoosterKind, because Info uses the enum value as the index: Peklat is
// 2 and must be the third row. A new kind needs its row at the matching place, or every kind after
// it gets another's data.
constexpr KindInfo kKinds[] = {
    {RoosterKind::Black, "BlackRooster", "black", "Black", kPlainNumber, false, "Default",
     "Animators/CritPanel_Default"},
    {RoosterKind::White, "WhiteRooster", "white", "White", kPlainNumber, false, "Default",
     "Animators/CritPanel_White"},
    {RoosterKind::Peklat,
     "PeklatRooster",
     "peklat",
     "Peklat",
     {255, 140, 0, 1},
     true,
     "Peklat",
     "Animators/CritPanel_Peklat"},
    {RoosterKind::Ginaw,
     "GinawRooster",
     "ginaw",
     "Ginaw",
     {0, 199, 255, 1},
     true,
     "Ginaw",
     "Animators/CritPanel_Ginaw"},
    {RoosterKind::Yare,
     "YareRooster",
     "yare",
     "Yare",
     {180, 0, 245, 1},
     true,
     "Yare",
     "Animators/CritPanel_Yare"},
};
const KindInfo& Info(RoosterKind k) {
    return kKinds[static_cast<int>(k)];
}

// A stat must be a finite number; anything else keeps the default so a typo cannot make a rooster immortal.
bool ReadStat(const engine::Json& entry, const char* key, float& out) {
    // A missing key counts as success and leaves `out` untouched, so an entry may list only some
    // stats. A key that is present but holds a string or null fails.
    auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (!it->is_number()) return false;
    double v = it->get<double>();
    if (!std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}
}  // namespace

const char* TagOf(RoosterKind k) {
    return Info(k).tag;
}
const char* ArtNameOf(RoosterKind k) {
    return Info(k).art;
}
const char* ControllerNameOf(RoosterKind k) {
    return Info(k).controller;
}

engine::Color DamageNumberColourOf(RoosterKind k) {
    return Info(k).number;
}
engine::Color DamageNumberColourOfTag(std::string_view tag) {
    std::optional<RoosterKind> kind = KindOfTag(tag);
    return kind ? DamageNumberColourOf(*kind) : kPlainNumber;
}
bool ChargesItsCritical(RoosterKind k) {
    return Info(k).charges;
}
const char* ArcadeCritPanelOf(RoosterKind k) {
    return Info(k).arcadePanel;
}
const char* PortraitControllerOf(RoosterKind k) {
    return Info(k).portraitController;
}

std::optional<RoosterKind> KindOfTag(std::string_view tag) {
    // Compares the characters exactly, so "blackrooster" finds nothing.
    for (const auto& info : kKinds)
        if (tag == info.tag) return info.kind;
    return std::nullopt;
}

Chicken LoadChickenStats(engine::Runtime& rt, RoosterKind kind) {
    const std::string tag = TagOf(kind);
    engine::DataObject doc =
        engine::ReadDataObject(rt, "data/chickens.json", tag + " uses the default stats");
    if (!doc) return {};
    auto it = doc->find(tag);
    if (it == doc->end() || !it->is_object()) {
        rt.log.Error("chickens.json has no entry for " + tag + "; it uses the default stats");
        return {};
    }
    Chicken stats;
    // The first broken stat stops the reading. Stats read before it are dropped too, since the
    // defaults are returned whole: a good health of 8 beside a broken normalDamage still gives 5,
    // 1 and 2.
    if (!ReadStat(*it, "health", stats.health) || !ReadStat(*it, "normalDamage", stats.normalDamage) ||
        !ReadStat(*it, "criticalDamage", stats.criticalDamage)) {
        rt.log.Error("chickens.json has a broken entry for " + tag + "; it uses the default stats");
        return {};
    }
    return stats;
}

}  // namespace roost
