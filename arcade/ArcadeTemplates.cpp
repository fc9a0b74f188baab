/*
 * Turns a stem, a ladder entry or a ladder index into an arcade fighter by handing RoosterTemplate
 * a callback that adds the arcade parts to the kind's rooster. The callbacks set the side's layer
 * and an ArcadeRoosterScript, and they capture their inputs by value, so they do not depend on the
 * caller's arguments still being alive. The index form puts off reading the ladder until its build
 * runs, then borrows the entry form's build.
 */
#include "arcade/ArcadeTemplates.h"

#include "arcade/ArcadeGameManager.h"
#include "arcade/ArcadeRoosterScript.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "fight/Chicken.h"
#include "fight/RoosterTemplates.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
RoosterKind KindOfStem(const std::string& stemName) {
    if (stemName == stem::kGinaw) return RoosterKind::Ginaw;
    if (stemName == stem::kYare) return RoosterKind::Yare;
    // An unknown stem ends up here too, so the rooster still gets a body, while roosterName keeps
    // the stem as given.
    return RoosterKind::Peklat;
}
}  // namespace

engine::Prefab PlayerRoosterTemplate(const std::string& stemName) {
    const RoosterKind kind = KindOfStem(stemName);
    engine::Prefab prefab = RoosterTemplate(kind, [kind, stemName](engine::GameObject& root) {
        if (!stem::IsKnown(stemName)) root.runtime().log.Error("No arcade rooster for " + stemName);
        root.layer = root.runtime().layers.NameToLayer("Chicken1");
        auto& script = root.AddComponent<ArcadeRoosterScript>();
        script.charType = ArcadeRoosterScript::CharacterType::Player;
        script.roosterName = stemName;
        script.deathChicken = RemainsTemplate(kind);
    });
    prefab.name = stemName;
    return prefab;
}

engine::Prefab EnemyRoosterTemplate(const ArcadeEnemy& enemy) {
    engine::Prefab prefab = RoosterTemplate(enemy.kind, [enemy](engine::GameObject& root) {
        root.layer = root.runtime().layers.NameToLayer("Chicken2");
        // The red side stands on the right and faces the player.
        if (auto* sprite = root.GetComponent<engine::SpriteRenderer>()) sprite->flipX = true;
        auto& script = root.AddComponent<ArcadeRoosterScript>();
        script.charType = ArcadeRoosterScript::CharacterType::Enemy;
        script.roosterStats = enemy.stats;
        script.deathChicken = RemainsTemplate(enemy.kind);
    });
    // An entry without a name keeps the one RoosterTemplate gave.
    prefab.name = enemy.stats.roosterName.empty() ? prefab.name : enemy.stats.roosterName;
    return prefab;
}

engine::Prefab EnemyRoosterTemplate(std::size_t ladderIndex) {
    return engine::Prefab{
        .name = "Enemy_" + std::to_string(ladderIndex), .build = [ladderIndex](engine::GameObject& root) {
            std::vector<ArcadeEnemy> ladder = LoadArcadeLadder(root.runtime());
            // With a ladder of 3, indices 0 to 2 pass and 3 stops here, before anything is added
            // to the root.
            if (ladderIndex >= ladder.size()) {
                root.runtime().log.Error("No enemy at ladder index " + std::to_string(ladderIndex));
                return;
            }
            // Only the build is borrowed: the inner prefab's name is dropped and this one stays
            // "Enemy_" plus the index.
            EnemyRoosterTemplate(ladder[ladderIndex]).build(root);
        }};
}

void LoadArcadeManagerAssets(engine::Runtime& rt, ArcadeGameManager& manager) {
    // Slots are indexed by the kind's value, so the order of the table's rows does not matter.
    for (const KindRow& row : KindTable())
        manager.introControllers[static_cast<std::size_t>(row.kind)] =
            rt.resources.LoadController(row.portraitController);
}

}  // namespace roost
