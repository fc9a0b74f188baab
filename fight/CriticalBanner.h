#pragma once
// The pieces of a critical-hit panel shared by the match and the arcade: the full-width slash banner of a
// kind, and the "CRITICAL HIT!" caption over it.
#include <string>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace roost {

// An inactive banner as wide as a 21:9 screen (narrower screens crop both ends), playing `slash` while shown.
// With no sprite it is a plain gold band.
engine::GameObject& MakeCriticalBanner(engine::GameObject& parent, const std::string& name,
                                       const std::string& sprite, const engine::AnimatorControllerPtr& slash);
// The caption under the banner (clear of the top bars of both screens), text by language key.
engine::Label& MakeCriticalCaption(engine::GameObject& parent, const std::string& key);

}  // namespace roost
