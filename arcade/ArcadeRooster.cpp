/*
 * Turns the JSON enemy list into the ladder in one pass over its entries. Each entry starts from
 * the default stats, the Take helpers overwrite the fields they can read, and MendStats then
 * checks the result before the entry is added. Bad data is contained at the smallest level: a bad
 * field costs that field, a bad kind costs the entry, and only an unusable document costs the
 * list.
 */
#include "arcade/ArcadeRooster.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace roost {

namespace {
constexpr const char* kLadderPath = "data/arcade_enemies.json";

// Takes a whole number that fits 32 bits; anything else keeps the default with a warning.
void TakeInt(const nlohmann::json& entry, const char* key, std::int32_t& out, const std::string& where,
             engine::Log& log) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    // The JSON library stores 3.0 as a floating-point number, so it is refused here although its
    // value is whole.
    if (it->is_number_integer()) {
        std::int64_t v = it->get<std::int64_t>();
        // The value is held in 64 bits so that its range can be tested before narrowing:
        // 3000000000 is refused here instead of turning into a negative number.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(v);
            return;
        }
    }
    log.Warning(where + ": " + key + " is not a whole number; keeping " + std::to_string(out));
}

void TakeFloat(const nlohmann::json& entry, const char* key, float& out, const std::string& where,
               engine::Log& log) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (it->is_number()) {
        double v = it->get<double>();
        // The test has to come before the cast, which is undefined for a value out of range: 1e39
        // is a valid double but lies past a float's limit of about 3.4e38.
        if (std::isfinite(v) && std::abs(v) <= std::numeric_limits<float>::max()) {
            out = static_cast<float>(v);
            return;
        }
    }
    log.Warning(where + ": " + key + " is not a number; keeping the default");
}

// Numbers that would make a fight meaningless (born dead, healing hits) fall back to the defaults.
void MendStats(ArcadeRooster& stats, const std::string& where, engine::Log& log) {
    const ArcadeRooster defaults;
    // Written as a negation so that NaN fails too. It tests the stored float: 1e-50 passes
    // TakeFloat, becomes 0 there and is caught here.
    if (!(stats.health > 0)) {
        log.Warning(where + ": health must be above 0; using " + std::to_string(defaults.health));
        stats.health = defaults.health;
    }
    if (!(stats.damage >= 0)) {
        log.Warning(where + ": damage must not be negative; using " + std::to_string(defaults.damage));
        stats.damage = defaults.damage;
    }
    if (stats.roosterLevel < 1) {
        log.Warning(where + ": level must be at least 1");
        stats.roosterLevel = defaults.roosterLevel;
    }
}
}  // namespace

std::vector<ArcadeEnemy> ParseArcadeLadder(const std::string& text, engine::Log& log,
                                           const std::string& source) {
    std::vector<ArcadeEnemy> ladder;
    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // The order matters: the [] operator throws on a value such as a number or an array, and would
    // insert a missing key, so it comes after both tests.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("enemies") || !doc["enemies"].is_array()) {
        log.Error(source + " holds no enemy list; the arcade has no enemies");
        return ladder;
    }
    std::size_t index = 0;
    for (const auto& entry : doc["enemies"]) {
        // Counts from 0 and includes skipped entries, so it is the position in the file. If entry
        // 1 is skipped, entry 2 becomes ladder index 1.
        const std::string where = source + " enemy " + std::to_string(index++);
        if (!entry.is_object()) {
            log.Error(where + " is not an entry; skipped");
            continue;
        }
        auto kindIt = entry.find("kind");
        std::optional<RoosterKind> kind;
        if (kindIt != entry.end() && kindIt->is_string()) kind = KindOfTag(kindIt->get<std::string>());
        if (!kind) {
            log.Error(where + " has no known kind; skipped");
            continue;
        }
        ArcadeEnemy enemy{.kind = *kind};
        if (auto it = entry.find("roosterName"); it != entry.end()) {
            if (it->is_string())
                enemy.stats.roosterName = it->get<std::string>();
            else
                log.Warning(where + ": roosterName is not a text");
        }
        TakeInt(entry, "roosterLevel", enemy.stats.roosterLevel, where, log);
        TakeFloat(entry, "health", enemy.stats.health, where, log);
        TakeFloat(entry, "damage", enemy.stats.damage, where, log);
        TakeInt(entry, "progressionNum", enemy.stats.progressionNum, where, log);
        MendStats(enemy.stats, where, log);
        ladder.push_back(std::move(enemy));
    }
    return ladder;
}

std::vector<ArcadeEnemy> LoadArcadeLadder(engine::Runtime& rt) {
    auto text = rt.resources.ReadText(kLadderPath);
    if (!text) {
        rt.log.Error("arcade_enemies.json not found; the arcade has no enemies");
        return {};
    }
    return ParseArcadeLadder(*text, rt.log);
}

}  // namespace roost
