#pragma once
// The enemy ladder of arcade mode: one stats asset per enemy rooster, read from
// assets/data/arcade_enemies.json when the arcade scene is built.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/fwd.h"
#include "fight/Chicken.h"

namespace roost {

// An enemy's numbers, as the enemy panel shows them and as the enemy rooster fights with them.
struct ArcadeRooster {
    std::string roosterName;          // shown on the enemy panel; also the enemy object's name once it starts
    std::int32_t roosterLevel = 1;    // shown on the enemy panel only
    float health = 10;                // starting health
    float damage = 1;                 // an ordinary hit; a critical hit deals twice this
    std::int32_t progressionNum = 0;  // the ladder position ("Progress") that beating this enemy reaches
};

// One rung of the ladder: which kind of rooster fights, with which numbers.
struct ArcadeEnemy {
    RoosterKind kind = RoosterKind::Black;
    ArcadeRooster stats;
};

// The ladder, weakest first; index i is the child at index i of the enemy selection list.
//
// File form: {"enemies": [{"kind": "BlackRooster", "roosterName": "...", "roosterLevel": 1, "health": 8.0,
// "damage": 1.0, "progressionNum": 2}, ...]}. "kind" is a rooster tag. A missing or broken file gives an
// empty ladder with an error line; an entry with an unknown kind is skipped with an error line; a missing
// field keeps the default above; a health that is not a positive number, a damage that is negative or not a
// number, or a level below 1 falls back to the default with a warning, so no enemy can be born dead or heal
// by hitting.
std::vector<ArcadeEnemy> LoadArcadeLadder(engine::Runtime& rt);
// The same from a text, for tests and tools; `source` names it in log lines.
std::vector<ArcadeEnemy> ParseArcadeLadder(const std::string& text, engine::Log& log,
                                           const std::string& source = "arcade_enemies.json");

}  // namespace roost
