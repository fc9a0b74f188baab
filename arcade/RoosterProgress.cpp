/*
 * Turns a rooster's file into a record the game can use, applies food to it and shows it on a
 * gauge. ReadRoosterFile passes each readable record through SanitizeRoosterData, so FeedOneFood
 * and the gauge can count on a level of at least 1 and a positive denominator. FeedOneFood works
 * on a copy and saves nothing; writing the result back is up to the caller.
 */
#include "arcade/RoosterProgress.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "saved/SaveFiles.h"

namespace roost {

namespace {
constexpr std::int32_t kFoodPerLevel = 10;
constexpr float kHealthPerLevel = 5.0f;
constexpr float kDamagePerLevel = 1.0f;

// Adds in 64 bits because signed 32-bit overflow is undefined. Only the upper end is clamped,
// which is enough while b is not negative, as in the calls here.
std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
    std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(sum);
}

// Level 3 gives 30; the product is taken in 64 bits so that a huge level from a file cannot
// overflow.
std::int32_t DenominatorOfLevel(std::int32_t level) {
    std::int64_t d = std::int64_t{level} * kFoodPerLevel;
    return d > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                        : static_cast<std::int32_t>(d);
}
}  // namespace

bool SanitizeRoosterData(RoosterData& data, const std::string& stem, engine::Log& log) {
    std::string mended;
    auto note = [&](const char* what) { mended += mended.empty() ? what : std::string(", ") + what; };
    if (data.roosterName != stem) {
        data.roosterName = stem;
        note("name");
    }
    // The level is mended before the fields below, which are derived from it: a level of -4 with a
    // denominator of 0 becomes level 1 with 10, not -40.
    if (data.roosterLevel < 1) {
        data.roosterLevel = 1;
        note("level");
    }
    if (data.levelNumerator < 0) {
        data.levelNumerator = 0;
        note("food eaten");
    }
    if (data.levelDenominator <= 0) {
        data.levelDenominator = DenominatorOfLevel(data.roosterLevel);
        note("food needed");
    }
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(data.healthPoints) || data.healthPoints <= 0) {
        // Level 3 gives 10 + 5 * 2 = 20, the same health that two level-ups from 10 would reach.
        data.healthPoints = 10.0f + kHealthPerLevel * static_cast<float>(data.roosterLevel - 1);
        note("health");
    }
    if (!std::isfinite(data.attackDmgPoints) || data.attackDmgPoints < 0) {
        data.attackDmgPoints = static_cast<float>(data.roosterLevel);
        note("attack");
    }
    if (mended.empty()) return false;
    log.Warning(stem::FileOf(stem) + " held odd values (" + mended + "); using mended ones");
    return true;
}

std::optional<RoosterData> ReadRoosterFile(engine::Runtime& rt, const std::string& stem) {
    const std::string name = stem::FileOf(stem);
    ReadResult<RoosterData> read = ReadRecord<RoosterData>(rt, name);
    if (read.status == ReadStatus::Missing) return std::nullopt;
    if (read.status == ReadStatus::Unreadable) {
        // The damaged file has been kept aside; a fresh record keeps the rooster owned.
        RoosterData fresh = RoosterData::Initial(stem);
        if (WriteRecord(rt, name, fresh))
            rt.log.Warning(name + " started again from level 1");
        else
            rt.log.Error(name + " could not be written again");
        // Returned even when the write failed, so the caller has a whole record either way.
        return fresh;
    }
    // The mending stays in memory, so the warning comes back at each read until a caller writes
    // the record.
    SanitizeRoosterData(read.record, stem, rt.log);
    return read.record;
}

RoosterData FeedOneFood(RoosterData data) {
    // The food that fills the gauge does not level up; the next one does. At 9 / 10 one food gives
    // 10 / 10, and another gives 0 / 20 at the next level.
    if (data.levelNumerator < data.levelDenominator) {
        data.levelNumerator = AddClamped(data.levelNumerator, 1);
        return data;
    }
    data.levelNumerator = 0;
    data.levelDenominator = AddClamped(data.levelDenominator, kFoodPerLevel);
    data.roosterLevel = AddClamped(data.roosterLevel, 1);
    data.healthPoints += kHealthPerLevel;
    data.attackDmgPoints += kDamagePerLevel;
    return data;
}

std::string LevelGaugeText(engine::Runtime& rt, const RoosterData& data) {
    // Only the closing bracket is added here, so the table's prefix has to bring the opening one.
    return rt.text.Get("arcade.roosterLevel") + std::to_string(data.levelNumerator) + " / " +
           std::to_string(data.levelDenominator) + ")";
}

void ShowLevelGauge(engine::Runtime& rt, engine::Slider* levelSlider, const RoosterData& data) {
    if (!levelSlider) return;
    levelSlider->SetRange(levelSlider->minValue, static_cast<float>(data.levelDenominator));
    levelSlider->SetValue(static_cast<float>(data.levelNumerator));
    engine::GameObject* textObj = levelSlider->gameObject().GetChild(2);
    engine::Label* label = textObj ? textObj->GetComponentInChildren<engine::Label>(true) : nullptr;
    if (label) label->text = LevelGaugeText(rt, data);
}

}  // namespace roost
