#pragma once
// The almanac screen: the five rooster cards, owned roosters in full colour and the others as black
// silhouettes behind the card's back, and the zoomed card with its picture, story, ability and rarity.
#include "engine/GameObject.h"

namespace roost {

// Builds the almanac as a full-screen panel under `canvas`, hidden; showing it opens the almanac, and its
// back button hides it again. Ownership is read the first time it is shown. Holds the objects
// "CharacterBgPanel" and "CardBgPanel", so one almanac at a time may be on screen.
engine::GameObject& BuildAlmanacPanel(engine::GameObject& canvas);

}  // namespace roost
