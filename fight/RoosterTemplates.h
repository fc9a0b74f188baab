#pragma once
// Object templates for the betting match's roosters and what they leave behind. The tutorial fight builds its
// roosters from the same templates with its own behaviour.
#include <functional>
#include <vector>

#include "engine/Audio.h"
#include "engine/Prefab.h"
#include "fight/Chicken.h"

namespace roost {

// How big a fighting rooster stands, in world units (the view is 10 units high).
inline constexpr float kRoosterSize = 3.0f;

// A fighting rooster of that kind, facing right: tag TagOf(kind), a SpriteRenderer (rooster_<art>), an
// Animator with "Animators/Rooster_<Kind>", a Rigidbody2D, a CircleCollider2D, an AudioSource and a shadow
// child. The rooster object itself is what sits under a side anchor. `addBehaviour` adds the rooster's own
// behaviour (ChickenScript in the match, TutorialChickenScript in the tutorial) to the root before anything
// starts.
engine::Prefab RoosterTemplate(RoosterKind kind, std::function<void(engine::GameObject& root)> addBehaviour);
// The heap of feathers a rooster leaves on death.
engine::Prefab RemainsTemplate(RoosterKind kind);
// The floating "-1": one object with a Label drawn over a dmg_burst sprite, for a world canvas
// ("DmgNumbersCanvas3").
engine::Prefab DamageNumberTemplate();
// The rooster cries crow_1..crow_3.
std::vector<engine::AudioClipPtr> RoosterCries(engine::Runtime& rt);

}  // namespace roost
