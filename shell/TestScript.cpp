/*
 * Finds one scene object by name at start and swaps its sprite; a missing object or renderer logs
 * a warning and changes nothing.
 */
#include "shell/TestScript.h"

#include "engine/Runtime.h"

namespace roost {

void TestScript::Start() {
    engine::Runtime& rt = runtime();
    engine::GameObject* square = rt.Find("Square");
    auto* renderer = square ? square->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) {
        rt.log.Warning("TestScript: no object \"Square\" with a sprite");
        return;
    }
    renderer->sprite = rt.resources.GetSprite("YareCard");
}

}  // namespace roost
