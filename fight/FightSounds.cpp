#include "fight/FightSounds.h"

#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace roost {

const char* ClipOf(FightCue cue) {
    switch (cue) {
        case FightCue::Whoosh:
            return "whoosh";
        case FightCue::Hit:
            return "thud";
        case FightCue::Miss:
            return "miss";
        case FightCue::Critical:
            return "crit_sting";
        case FightCue::Coin:
            return "coin";
        case FightCue::Feed:
            return "feed";
        case FightCue::Win:
            return "win_sting";
        case FightCue::Lose:
            return "lose_sting";
        case FightCue::LevelUp:
            return "level_up";
    }
    return "";
}

void FightSounds::Play(FightCue cue) {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    if (source) source->PlayOneShot(runtime().resources.GetClip(ClipOf(cue)));
}

FightSounds& MakeFightSounds(engine::Scene& scene) {
    auto& object = scene.CreateObject("FightSounds");
    object.AddComponent<engine::AudioSource>();
    return object.AddComponent<FightSounds>();
}

}  // namespace roost
