#include "shell/SoundVolumeFollower.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "shell/SettingsScript.h"

namespace roost {

void SoundVolumeFollower::Update() {
    if (!settings || !settings->HasApplied()) return;
    // Only when a source has joined since the last look: most frames cost one comparison.
    if (lookedAt_ && runtime().audio.SourcesAdded() == *lookedAt_) return;
    lookedAt_ = runtime().audio.SourcesAdded();
    std::erase_if(seen_, [](const auto& h) { return !h; });
    std::vector<engine::AudioSource*> sources;
    for (auto& root : gameObject().scene().Roots()) root->GetComponentsInChildren(sources, true);
    for (engine::AudioSource* source : sources) {
        bool known =
            std::any_of(seen_.begin(), seen_.end(), [&](const auto& h) { return h.get() == source; });
        if (known) continue;
        seen_.push_back(source->HandleAs<engine::AudioSource>());
        // Those the settings list already get the volume from VolumeChecker, and the menu music from the
        // slider.
        bool listed =
            source == settings->bgSong ||
            std::find(settings->bgMusic.begin(), settings->bgMusic.end(), source) != settings->bgMusic.end();
        if (!listed) source->SetVolume(settings->AppliedVolume());
    }
}

}  // namespace roost
