#pragma once
// Sounds that join a scene after its start (a rooster placed by the player, a copied template) follow the
// volume setting too: each new source of the scene is set to the volume that the scene's SettingsScript
// applied.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/fwd.h"

namespace roost {

class SettingsScript;

class SoundVolumeFollower : public engine::Behaviour {
public:
    SettingsScript* settings = nullptr;  // the scene's settings; it lives as long as the scene

    void Update() override;

private:
    std::vector<engine::Handle<engine::AudioSource>> seen_;
    std::optional<std::uint64_t> lookedAt_;  // the count of sources added at the last look
};

}  // namespace roost
