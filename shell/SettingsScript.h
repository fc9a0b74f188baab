#pragma once
// The three settings (music volume, language, picture quality) in "Settings.json": created on the first start
// of the main menu, shown in the menu's controls, and applied in every scene: the volume to its music and
// sounds, the language to its labels, the stored quality to the match background.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Sprite.h"
#include "engine/fwd.h"
#include "saved/Records.h"
#include "saved/SettingsFile.h"

namespace roost {

class SettingsScript : public engine::Behaviour {
public:
    // One translated text: the label to fill and what to put in it.
    struct Dialect {
        engine::Label* dialectText = nullptr;
        std::string dialectMessage;
    };

    // Scene references (they live as long as the scene); any may be left empty.
    engine::Slider* volumeSlider = nullptr;
    engine::Dropdown* languageDropdown = nullptr;  // entry 0 English, entry 1 Filipino
    engine::Label* ramInfoText = nullptr;
    engine::Image* MainMenuBG = nullptr;
    engine::SpritePtr bg_ImageLow;   // menu background up to 6144 MB
    engine::SpritePtr bg_ImageHigh;  // menu background above 6144 MB
    engine::AudioSource* bgSong = nullptr;
    std::vector<engine::AudioSource*> bgMusic;  // every other source that follows the volume
    std::vector<Dialect> FilipinoDialect;
    std::vector<Dialect> EnglishDialect;
    engine::GameObject* bg_low = nullptr;  // the match's backgrounds
    engine::GameObject* bg_high = nullptr;
    std::string filePath;    // full path of "Settings.json", set by the start step
    std::string dataToJson;  // the text last written by this behaviour

    void Start() override;

    // Both take the settings file by its full path (or its plain name) in the persistent data directory.
    // Applies the stored volume to the menu slider and music and to every source of bgMusic.
    void VolumeChecker(const std::string& filePathName);
    // Applies the stored language: the Dialect tables, then every label that has a text key.
    void LanguageChecker(const std::string& filePathName);

    // Memory sizes that decide the quality and the menu background, in MB.
    static constexpr int kNewFileHighFrom = kNewFileHighFromMB;  // a new file stores "high" from here up
    static constexpr int kRecomputedLowBelow = 4096;
    static constexpr int kHighLookAbove = 6144;  // " RAM" wording and the high menu background above this

    // The volume VolumeChecker last gave the sources of bgMusic (for sounds that join the scene later).
    float AppliedVolume() const { return appliedVolume_; }
    bool HasApplied() const { return hasApplied_; }

private:
    // The stored settings, or the first-start values (with a log line) when there is no whole file.
    SettingsData ReadSettings(const std::string& filePathName);
    void ShowQuality(const std::string& quality);
    std::string shownQuality_;  // so a language change can re-word the memory line
    float appliedVolume_ = 0;
    bool hasApplied_ = false;
    bool saidMissing_ = false;  // a first start's missing file is said once, not by each reader
};

}  // namespace roost
