#pragma once
// What the settings screen shows against what "Settings.json" holds: the screen opens on the stored values,
// and leaving it with changes not saved asks first whether to save them or let them go.
#include "engine/fwd.h"

namespace roost {

// The controls differ from the stored settings (a file that cannot be read has nothing to differ from).
bool SettingsUnsaved(engine::Runtime& rt, const engine::Slider& volume, const engine::Dropdown& language);
// Puts the stored volume and language back on the controls (nothing when the file cannot be read).
void ShowStoredSettings(engine::Runtime& rt, engine::Slider& volume, engine::Dropdown& language);

}  // namespace roost
