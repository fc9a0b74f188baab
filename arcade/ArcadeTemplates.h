#pragma once
// Object templates of the arcade fight's roosters, and the assets the arcade controller plays.
#include <cstddef>
#include <string>
#include <vector>

#include "arcade/ArcadeRooster.h"
#include "engine/Prefab.h"
#include "engine/fwd.h"

namespace roost {

class ArcadeGameManager;

// The player's rooster of a stem ("PeklatAttack", "GinawAttack", "JotaroAttack"): the kind's fighting rooster
// (see betting/RoosterTemplates.h: tag, sprite, animator, rigid body, collider, shadow) facing right, on the
// layer "Chicken1", with an ArcadeRoosterScript (Player, roosterName = stem) that reads the progress file
// when it starts. An unknown stem gives a Peklat-looking rooster that logs and fights with the initial
// numbers.
engine::Prefab PlayerRoosterTemplate(const std::string& stem);

// The enemy rooster of a ladder entry: the kind's fighting rooster facing left, on the layer "Chicken2", with
// an ArcadeRoosterScript (Enemy, roosterStats = the entry's stats).
engine::Prefab EnemyRoosterTemplate(const ArcadeEnemy& enemy);
// The same by ladder index (the ladder is read from assets/data/arcade_enemies.json when the template is
// instantiated); an index past the ladder gives an empty object with an error line.
engine::Prefab EnemyRoosterTemplate(std::size_t ladderIndex);

// Fills the controller's intro controllers, each kind's portrait animator from the kind table.
void LoadArcadeManagerAssets(engine::Runtime& rt, ArcadeGameManager& manager);

}  // namespace roost
