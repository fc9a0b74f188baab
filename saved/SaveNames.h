#pragma once
// Every file name, preference key and rooster stem the game keeps, in one place.
#include <array>
#include <string>
#include <string_view>

namespace roost {

namespace file {
inline constexpr const char* kSaveData = "SaveData.json";
inline constexpr const char* kSettings = "Settings.json";
inline constexpr const char* kAccessibility = "Accessibility.json";  // text size, motion, contrast, captions
inline constexpr const char* kFights = "Fights.json";                // the last fights, to watch again
inline constexpr const char* kJsonTest = "Save.json";                // application data directory
}  // namespace file

namespace pref {
inline constexpr const char* kFirstCounter = "FirstCounter";  // 1 once the tutorial is done
inline constexpr const char* kWinStreak = "WinStreak";
inline constexpr const char* kHighScore = "HighScore";
inline constexpr const char* kRoundAds = "RoundAds";  // won bets since the last advert
inline constexpr const char* kCooldown = "Cooldown";  // end of the gold-advert lock, date-binary as text
inline constexpr const char* kProgress = "Progress";  // how far the arcade ladder is open
inline constexpr const char* kRolls = "Rolls";        // gacha rolls ever made
}  // namespace pref

// The owned roosters: a file "<stem>.json" per rooster; its existence means the player owns it.
namespace stem {
inline constexpr const char* kPeklat = "PeklatAttack";
inline constexpr const char* kGinaw = "GinawAttack";
inline constexpr const char* kYare = "JotaroAttack";
inline constexpr std::array<const char*, 3> kAll{kPeklat, kGinaw, kYare};
// True for exactly the three stems above.
bool IsKnown(std::string_view name);
// "PeklatRooster", "GinawRooster", "YareRooster"; empty for an unknown stem.
std::string TagOf(std::string_view stem);
inline std::string FileOf(std::string_view stem) {
    return std::string(stem) + ".json";
}
}  // namespace stem

}  // namespace roost
