#pragma once
// The "YOUR BET" tag: the one mark of the side the player backs, on the match's portraits, health bars and
// intro cards, and on the tutorial's practice health bars, so the tutorial shows what the match shows.
#include <string>

#include "engine/Ui.h"
#include "engine/UiBuild.h"
#include "engine/fwd.h"

namespace roost {

// A gold strip with the words on `parent`; inactive until the bet is on its side.
engine::GameObject& MakeBetTag(engine::GameObject& parent, const std::string& name, engine::RectDef rect,
                               int fontSize, const std::string& key = "betting.yourBet");

}  // namespace roost
