#include "shell/SettingsEdits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "saved/SettingsFile.h"

namespace roost {

namespace {
constexpr float kVolumeSlack = 0.001f;

// The dropdown entry of a stored language; another value leaves the entry as the screen has it.
int EntryOf(const std::string& language, int shown) {
    if (language == "en") return 0;
    if (language == "tl") return 1;
    return shown;
}
}  // namespace

bool SettingsUnsaved(engine::Runtime& rt, const engine::Slider& volume, const engine::Dropdown& language) {
    ReadResult<SettingsData> read = ReadSettings(rt);
    if (read.status != ReadStatus::Ok) return false;
    // Compared as the slider would hold the stored value.
    const float stored = std::clamp(read.record.volumeValue, volume.minValue, volume.maxValue);
    return std::fabs(volume.Value() - stored) > kVolumeSlack ||
           language.Value() != EntryOf(read.record.language, language.Value());
}

void ShowStoredSettings(engine::Runtime& rt, engine::Slider& volume, engine::Dropdown& language) {
    ReadResult<SettingsData> read = ReadSettings(rt);
    if (read.status != ReadStatus::Ok) return;
    volume.SetValue(read.record.volumeValue);
    language.SetValue(EntryOf(read.record.language, language.Value()));
}

}  // namespace roost
