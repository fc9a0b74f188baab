#include "shell/SettingsEdits.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

namespace {
constexpr float kVolumeSlack = 0.001f;

// The entry of the stored language; another word leaves the entry as the screen has it.
int StoredEntry(const Settings& settings, int shown) {
    std::optional<Language> named = settings.Names();
    return named ? EntryOf(*named) : shown;
}
}  // namespace

Language LanguageOfEntry(int entry) {
    return entry == 0 ? Language::English : Language::Filipino;
}

int EntryOf(Language language) {
    return language == Language::English ? 0 : 1;
}

bool SettingsUnsaved(engine::Runtime& rt, const engine::Slider& volume, const engine::Dropdown& language) {
    const Settings& settings = Settings::Of(rt);
    if (!settings.Stored()) return false;
    // Compared as the slider would hold the stored value.
    const float stored = std::clamp(settings.Volume(), volume.minValue, volume.maxValue);
    return std::fabs(volume.Value() - stored) > kVolumeSlack ||
           language.Value() != StoredEntry(settings, language.Value());
}

void ShowStoredSettings(engine::Runtime& rt, engine::Slider& volume, engine::Dropdown& language) {
    const Settings& settings = Settings::Of(rt);
    if (!settings.Stored()) return;
    volume.SetValue(settings.Volume());
    language.SetValue(StoredEntry(settings, language.Value()));
}

}  // namespace roost
