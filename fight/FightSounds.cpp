/*
 * Plays one clip per cue through the audio source on the behaviour's own object, which
 * MakeFightSounds adds along with it.
 */
#include "fight/FightSounds.h"

#include <cstddef>
#include <iterator>

#include "engine/Audio.h"
#include "engine/Runtime.h"

namespace roost {

const char* ClipOf(FightCue cue) {
    // In the order of FightCue.
    static constexpr const char* kClips[] = {"whoosh", "thud",      "miss",       "crit_sting", "coin",
                                             "feed",   "win_sting", "lose_sting", "level_up"};
    // A cue added at the end without a clip stops the build here.
    static_assert(std::size(kClips) == static_cast<std::size_t>(FightCue::LevelUp) + 1);
    const auto at = static_cast<std::size_t>(cue);
    // A value outside the enum gives an empty name instead of reading past the table.
    return at < std::size(kClips) ? kClips[at] : "";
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
