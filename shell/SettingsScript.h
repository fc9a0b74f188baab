#pragma once
// The three settings (music volume, language, picture quality, held by roost::Settings): the file is created
// on the first start of the main menu, the values shown in the menu's controls, and applied in every scene:
// the volume to its music and sounds, the language to its labels (the match's cockpit shows the stored
// quality's backdrop itself). It observes the settings, so a save is heard and read at once.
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
    // What the settings do in this scene beyond its volume and labels, as the scene's registration says.
    enum class Duty {
        None,
        Menu,  // the first start's file, the controls, the memory line and the menu background
    };
    Duty duty = Duty::None;

    // One translated text: the label to fill and what to put in it.
    struct Dialect {
        engine::Label* dialectText = nullptr;
        std::string dialectMessage;
    };

    // Scene references (they live as long as the scene); any may be left empty.
    engine::Slider* volumeSlider = nullptr;
    engine::Dropdown* languageDropdown = nullptr;  // entry 0 English, entry 1 Filipino
    engine::Label* ramInfoText = nullptr;
    engine::Label* ramUnitText = nullptr;  // under the memory line: its size with the unit, MB and GB
    engine::Image* MainMenuBG = nullptr;
    engine::SpritePtr bg_ImageLow;   // menu background up to 6144 MB
    engine::SpritePtr bg_ImageHigh;  // menu background above 6144 MB
    engine::AudioSource* bgSong = nullptr;
    std::vector<engine::AudioSource*> bgMusic;  // every other source that follows the volume
    std::vector<Dialect> FilipinoDialect;
    std::vector<Dialect> EnglishDialect;
    std::string filePath;    // full path of "Settings.json", set by the start step
    std::string dataToJson;  // the text last written by this behaviour

    void Start() override;

    // Both take the settings file by its full path (or its plain name) in the persistent data directory.
    // Applies the stored volume to the menu slider and music and to every source of bgMusic.
    void VolumeChecker(const std::string& filePathName);
    // Applies the stored language: the Dialect tables, then every label that has a text key.
    void LanguageChecker(const std::string& filePathName);

    // Memory sizes that decide the quality and the menu background, in MB.
    static constexpr int kRecomputedLowBelow = 4096;
    static constexpr int kHighLookAbove = 6144;
    // A memory size in MB as gigabytes to one decimal, a whole number without it: 24099 is "23.5", 4096
    // is "4".
    static std::string Gigabytes(int megabytes);  // " RAM" wording and the high menu background above this

    // The volume VolumeChecker last gave the sources of bgMusic (for sounds that join the scene later).
    float AppliedVolume() const { return appliedVolume_; }
    bool HasApplied() const { return hasApplied_; }

private:
    // The settings, after a log line when no whole file stands behind them; a path that is not the
    // settings file's is refused (logged) and gives the first-start values.
    SettingsData ReadSettings(const std::string& filePathName);
    void Apply();
    void ShowQuality(const std::string& quality);
    std::string shownQuality_;  // so a language change can re-word the memory line
    float appliedVolume_ = 0;
    bool hasApplied_ = false;
    bool saidMissing_ = false;  // a first start's missing file is said once, not by each reader
};

}  // namespace roost
