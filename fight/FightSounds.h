#pragma once
// The sounds of the fights and of gold: one object "FightSounds" per scene with its own audio source, so
// the scene's settings put it under the volume setting like every other source. The builder keeps what
// MakeFightSounds returns and hands it to the controllers (their checked references), and a controller to
// the roosters it joins.
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

enum class FightCue {
    Whoosh,    // an attack swings ("whoosh")
    Hit,       // it lands ("thud")
    Miss,      // it cuts only air ("miss")
    Critical,  // a critical strike's panel ("crit_sting")
    Coin,      // gold is gained ("coin")
    Feed,      // a bowl of food is eaten ("feed")
    Win,       // the arcade fight is won ("win_sting")
    Lose,      // the arcade fight is lost ("lose_sting")
    LevelUp,   // a fed rooster grows a level ("level_up")
};

// The clip of a cue.
const char* ClipOf(FightCue cue);

class FightSounds : public engine::Behaviour {
public:
    void Play(FightCue cue);
};

// Adds the "FightSounds" object (with its audio source) to the scene being built.
FightSounds& MakeFightSounds(engine::Scene& scene);

}  // namespace roost
