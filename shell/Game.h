#pragma once
// What makes the engine this game: the physics layers, the scene registry and start-up of a run.
#include <string>

#include "engine/Runtime.h"
#include "shell/SettingsScript.h"

namespace roost {

// The run's configuration with the game's layers; dataDir empty means the per-user directory.
engine::RuntimeConfig GameConfig(std::string dataDir, std::uint64_t seed, int ramMB);
// Every scene of the game, by name.
void RegisterScenes(engine::SceneManager& scenes);
// Gives a built scene its settings: every sound source follows the volume (sources added later too), its
// labels take the stored language, and what `duty` says besides (the menu's controls and first-start file).
// Uses the scene's own SettingsScript when it has one. (The match's cockpit shows the backdrop of the stored
// quality itself.)
void DecorateScene(engine::Scene& scene, SettingsScript::Duty duty = SettingsScript::Duty::None);
// Loads the text tables and reads the settings and the accessibility choices; call once after the runtime
// is made.
void PrepareRuntime(engine::Runtime& runtime);
// The scene the program opens on.
inline constexpr const char* kFirstScene = "LoadingScene";

}  // namespace roost
