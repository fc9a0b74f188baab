#pragma once
// The growth of an owned arcade rooster ("<stem>.json" holding a RoosterData record): reading it safely, the
// arithmetic of one food, and the level gauge that shows it. Shared by the arcade controller, the player
// rooster and the selection/upgrade screen, so every reader treats an odd file the same way.
#include <optional>
#include <string>

#include "engine/fwd.h"
#include "saved/Records.h"

namespace roost {

// Reads the record of `stem` for a reader that needs a whole record.
// - missing file: nothing (no log line; each caller logs its own message);
// - a file that holds no whole record: it is kept aside by the reader, and the stem's initial record is
// written
//   in its place so the rooster stays owned; that initial record is returned;
// - odd values are mended in what is returned (see SanitizeRoosterData), not on disk.
std::optional<RoosterData> ReadRoosterFile(engine::Runtime& rt, const std::string& stem);

// Mends values that no food could have produced, with one warning line per record mended: a name other than
// the stem (the stem wins: the upgrade screen finds the file by it), a level below 1, a negative numerator, a
// denominator of 0 or below (10 per level), a health that is not a positive finite number (10 + 5 per level
// above 1), a damage that is negative or not finite (the level). Returns true when something was changed.
bool SanitizeRoosterData(RoosterData& data, const std::string& stem, engine::Log& log);

// One food: below a full gauge the numerator grows by one; at or past it the rooster levels up instead
// (numerator 0, denominator +10, level +1, health +5, damage +1). Integers stop at their largest value
// instead of wrapping round.
RoosterData FeedOneFood(RoosterData data);

// "Rooster Level (3 / 10)": the English prefix comes from the language table ("arcade.roosterLevel").
std::string LevelGaugeText(engine::Runtime& rt, const RoosterData& data);

// Shows the record on a level gauge: maximum first, then value (so the value is not held to the old maximum),
// then the text of the label on the gauge's child at index 2. A null gauge or a gauge without that label is
// passed over.
void ShowLevelGauge(engine::Runtime& rt, engine::Slider* levelSlider, const RoosterData& data);

}  // namespace roost
