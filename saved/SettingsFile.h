#pragma once
// "Settings.json", read in one place: every scene, the match's cheer and the first screen's language go
// through ReadSettings, so the file means the same everywhere. It lives in the persistent data directory,
// whichever that is (the per-user directory or --data-dir).
#include <optional>
#include <string>

#include "engine/fwd.h"
#include "saved/Records.h"
#include "saved/SaveFiles.h"

namespace roost {

// The stored settings, or nothing when there is no whole file: Missing, or Unreadable (logged once and kept
// aside under another name by the record reader, so the next read finds it missing).
ReadResult<SettingsData> ReadSettings(engine::Runtime& rt);

// A new settings file stores "high" quality from this much memory up, in MB.
inline constexpr int kNewFileHighFromMB = 6144;
// The settings of a first start: volume 0.5, English, and the quality by memory size.
SettingsData FirstStartSettings(int ramMB);

// True when `pathOrName` names the settings file: its plain name, or its path in the persistent data
// directory (spelt with or without a trailing separator on the directory).
bool IsSettingsFile(engine::Runtime& rt, const std::string& pathOrName);

}  // namespace roost
