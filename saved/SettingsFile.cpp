#include "saved/SettingsFile.h"

#include <filesystem>

#include "engine/Runtime.h"
#include "saved/SaveNames.h"

namespace roost {

ReadResult<SettingsData> ReadSettings(engine::Runtime& rt) {
    return ReadRecord<SettingsData>(rt, file::kSettings);
}

SettingsData FirstStartSettings(int ramMB) {
    return {0.5f, "en", ramMB >= kNewFileHighFromMB ? "high" : "low"};
}

bool IsSettingsFile(engine::Runtime& rt, const std::string& pathOrName) {
    if (pathOrName == file::kSettings) return true;
    namespace fs = std::filesystem;
    // The directory may carry a trailing separator (SDL's per-user path does); compare normalised paths.
    const fs::path given = fs::path(pathOrName).lexically_normal();
    const fs::path ours = fs::path(rt.storage.PathOf(file::kSettings)).lexically_normal();
    return given == ours;
}

}  // namespace roost
