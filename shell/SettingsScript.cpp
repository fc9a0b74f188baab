#include "shell/SettingsScript.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "saved/SaveFiles.h"
#include "saved/SettingsFile.h"
#include "shell/ShellText.h"

namespace roost {

void SettingsScript::Start() {
    engine::Runtime& rt = runtime();
    filePath = rt.storage.PathOf(file::kSettings);
    const std::string scene = rt.scenes.ActiveSceneName();
    const int ram = rt.system.ramMB;

    if (scene == "SampleScene") {
        ReadResult<SettingsData> read = roost::ReadSettings(rt);
        if (read.status == ReadStatus::Ok) {
            SettingsData& data = read.record;
            if (languageDropdown) {
                if (data.language == "en") languageDropdown->SetValue(0);
                if (data.language == "tl") languageDropdown->SetValue(1);
            }
            // Shown only; the stored quality never changes after the file is made.
            data.quality = ram < kRecomputedLowBelow ? "low" : "high";
            ShowQuality(data.quality);
        } else {
            SettingsData data = FirstStartSettings(ram);
            ShowQuality(data.quality);
            if (std::optional<std::string> written = WriteRecord(rt, file::kSettings, data)) {
                dataToJson = *written;
                rt.log.Info("Save File created");
            }
        }
    }

    if (scene == "Game") {
        ReadResult<SettingsData> read = roost::ReadSettings(rt);
        if (read.status != ReadStatus::Ok) {
            const char* said = "Settings.json not found; the match keeps its background";
            read.status == ReadStatus::Missing ? rt.log.Info(said) : rt.log.Warning(said);
        } else if (read.record.quality == "low" || read.record.quality == "high") {
            bool low = read.record.quality == "low";
            if (bg_low) bg_low->SetActive(low);
            if (bg_high) bg_high->SetActive(!low);
        }
    }

    VolumeChecker(filePath);
    LanguageChecker(filePath);
}

SettingsData SettingsScript::ReadSettings(const std::string& filePathName) {
    engine::Runtime& rt = runtime();
    ReadStatus status = ReadStatus::Unreadable;
    if (IsSettingsFile(rt, filePathName)) {
        ReadResult<SettingsData> read = roost::ReadSettings(rt);
        if (read.status == ReadStatus::Ok) return read.record;
        status = read.status;
    } else {
        rt.log.Error("Settings are only read from the game's data directory, not " + filePathName);
    }
    // Before the menu's first start makes the file, its absence is no fault.
    const char* said = "Settings.json not found; using the first-start settings";
    if (status != ReadStatus::Missing)
        rt.log.Warning(said);
    else if (!saidMissing_)
        rt.log.Info(said);
    saidMissing_ = saidMissing_ || status == ReadStatus::Missing;
    return FirstStartSettings(rt.system.ramMB);
}

void SettingsScript::VolumeChecker(const std::string& filePathName) {
    engine::Runtime& rt = runtime();
    SettingsData data = ReadSettings(filePathName);
    if (rt.scenes.ActiveSceneName() == "SampleScene" && volumeSlider) {
        volumeSlider->SetValue(data.volumeValue);
        // The slider may hold a narrower range than 0..1; the music follows what it holds.
        if (bgSong) bgSong->SetVolume(volumeSlider->Value());
    }
    for (engine::AudioSource* source : bgMusic)
        if (source) source->SetVolume(data.volumeValue);
    rt.audio.uiVolume = data.volumeValue;
    appliedVolume_ = data.volumeValue;
    hasApplied_ = true;
    rt.log.Info("Volume loaded!");
}

void SettingsScript::LanguageChecker(const std::string& filePathName) {
    engine::Runtime& rt = runtime();
    SettingsData data = ReadSettings(filePathName);
    const bool english = data.language == "en";
    for (const Dialect& d : english ? EnglishDialect : FilipinoDialect)
        if (d.dialectText) d.dialectText->text = d.dialectMessage;
    rt.text.SetLanguage(english ? "en" : "tl");
    engine::ApplyTexts(rt);
    if (!shownQuality_.empty()) ShowQuality(shownQuality_);
    rt.log.Info("Language loaded!");
}

void SettingsScript::ShowQuality(const std::string& quality) {
    engine::Runtime& rt = runtime();
    const int ram = rt.system.ramMB;
    shownQuality_ = quality;
    if (ramInfoText) {
        const bool roomy = ram > kHighLookAbove;
        // The stored word ("high", "low") in the language's own words: a Filipino line reads "mataas".
        const std::string word = quality == "high" || quality == "low"
                                     ? ShellText(rt.text, "shell.ramInfo.quality." + quality, quality.c_str())
                                     : quality;
        ramInfoText->text = ShellText(rt.text, "shell.ramInfo.prefix", "Quality of the game is set to ") +
                            word + ShellText(rt.text, "shell.ramInfo.because", " because you have ") +
                            std::to_string(ram) +
                            (roomy ? ShellText(rt.text, "shell.ramInfo.ram", " RAM")
                                   : ShellText(rt.text, "shell.ramInfo.ramOnly", " RAM only"));
    }
    if (MainMenuBG) MainMenuBG->sprite = ram > kHighLookAbove ? bg_ImageHigh : bg_ImageLow;
}

}  // namespace roost
