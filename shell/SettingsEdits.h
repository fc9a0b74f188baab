#pragma once
// What the settings screen shows against the stored settings (roost::Settings): the screen opens on the
// stored values, and leaving it with changes not saved asks first whether to save them or let them go.
#include "engine/fwd.h"
#include "saved/Settings.h"

namespace roost {

// The language dropdown's entries: 0 English, 1 (or any other) Filipino.
Language LanguageOfEntry(int entry);
int EntryOf(Language language);

// The controls differ from the stored settings (without a whole file there is nothing to differ from).
bool SettingsUnsaved(engine::Runtime& rt, const engine::Slider& volume, const engine::Dropdown& language);
// Puts the stored volume and language back on the controls (nothing without a whole file).
void ShowStoredSettings(engine::Runtime& rt, engine::Slider& volume, engine::Dropdown& language);

}  // namespace roost
