#pragma once
// The questions a test driving the game in a web page asks it (engine::platform::SetProbe):
//   rect NAME    where the active object NAME is, as fractions of the screen: "x y w h"; empty when none
//   text NAME    the text of the label on the active object NAME; empty when none
//   scene        the active scene's name
//   frames       how many frames the game has begun
#include <string>

#include "engine/fwd.h"

namespace roost {

std::string AnswerProbe(engine::Runtime& runtime, const std::string& question);
// Answers them from now on.
void InstallPageProbe(engine::Runtime& runtime);

}  // namespace roost
