#pragma once
// The records the game keeps between runs, in the field order of their JSON text.
#include <cstdint>
#include <string>

namespace roost {

// "SaveData.json": the player's gold.
struct PlayerStats {
    std::int32_t myGold = 0;
    template <class F>
    void Fields(F&& field) {
        field("myGold", myGold);
    }
};

// "Settings.json": music volume 0..1, "en" or "tl", "low" or "high".
struct SettingsData {
    float volumeValue = 0;
    std::string language;
    std::string quality;
    template <class F>
    void Fields(F&& field) {
        field("volumeValue", volumeValue);
        field("language", language);
        field("quality", quality);
    }
};

// "Accessibility.json": "normal", "large" or "larger" text, and three switches. Our own file beside
// "Settings.json", whose form stays as it is.
struct AccessData {
    std::string textSize = "normal";
    bool reducedMotion = false;
    bool highContrast = false;
    bool captions = false;
    template <class F>
    void Fields(F&& field) {
        field("textSize", textSize);
        field("reducedMotion", reducedMotion);
        field("highContrast", highContrast);
        field("captions", captions);
    }
};

// "<stem>.json": an owned arcade rooster's growth.
struct RoosterData {
    std::string roosterName;
    std::int32_t roosterLevel = 0;
    std::int32_t levelNumerator = 0;
    std::int32_t levelDenominator = 0;
    float healthPoints = 0;
    float attackDmgPoints = 0;
    template <class F>
    void Fields(F&& field) {
        field("roosterName", roosterName);
        field("roosterLevel", roosterLevel);
        field("levelNumerator", levelNumerator);
        field("levelDenominator", levelDenominator);
        field("healthPoints", healthPoints);
        field("attackDmgPoints", attackDmgPoints);
    }
    // A new rooster: level 1, 0 of 10 food, 10 health, 1 damage.
    static RoosterData Initial(const std::string& stem) { return {stem, 1, 0, 10, 10.0f, 1.0f}; }
};

// Unlock flags; nothing in the game sets them.
struct GachaStats {
    bool peklatUnlocked = false;
    bool ginawUnlocked = false;
    bool yareUnlocked = false;
    template <class F>
    void Fields(F&& field) {
        field("peklatUnlocked", peklatUnlocked);
        field("ginawUnlocked", ginawUnlocked);
        field("yareUnlocked", yareUnlocked);
    }
};

// "Save.json" in the application data directory, written by the developer test scene.
struct JsonTestPlayerData {
    std::int32_t health = 0;
    bool isRunning = false;
    template <class F>
    void Fields(F&& field) {
        field("health", health);
        field("isRunning", isRunning);
    }
};

}  // namespace roost
