#include "shell/SettingsScript.h"

#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "saved/SaveFiles.h"
#include "saved/Settings.h"
#include "saved/SettingsFile.h"
#include "shell/SettingsEdits.h"
#include "shell/ShellText.h"

namespace roost {

void SettingsScript::Start() {
    engine::Runtime& rt = runtime();
    Settings& settings = Settings::Of(rt);
    filePath = rt.storage.PathOf(file::kSettings);
    const int ram = rt.system.ramMB;

    if (duty == Duty::Menu) {
        if (settings.Stored()) {
            if (std::optional<Language> named = settings.Names(); named && languageDropdown)
                languageDropdown->SetValue(EntryOf(*named));
            // Shown only; the stored quality never changes after the file is made.
            ShowQuality(ram < kRecomputedLowBelow ? "low" : "high");
        } else {
            ShowQuality(FirstStartSettings(ram).quality);
            if (std::optional<std::string> written = settings.CreateFirstStart(ram)) {
                dataToJson = *written;
                rt.log.Info("Save File created");
            }
        }
    }

    Apply();
    // A save (from this scene's menu, or any other) is heard and read at once.
    settings.Observe(*this, [this](const Settings&) { Apply(); });
}

void SettingsScript::Apply() {
    VolumeChecker(filePath);
    LanguageChecker(filePath);
}

SettingsData SettingsScript::ReadSettings(const std::string& filePathName) {
    engine::Runtime& rt = runtime();
    const Settings& settings = Settings::Of(rt);
    ReadStatus status = ReadStatus::Unreadable;
    if (IsSettingsFile(rt, filePathName)) {
        if (settings.Stored()) return settings.Record();
        status = settings.Status();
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
    if (volumeSlider) {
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
    rt.text.SetLanguage(LanguageCode(english ? Language::English : Language::Filipino));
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
    // The line above names no unit; this one does, and says it in gigabytes too, as a phone's box does.
    if (ramUnitText) {
        ramUnitText->text = ram > 0 ? ShellText(rt.text, "shell.ramUnit.prefix", "Memory: ") +
                                          std::to_string(ram) +
                                          ShellText(rt.text, "shell.ramUnit.middle", " MB (about ") +
                                          Gigabytes(ram) + ShellText(rt.text, "shell.ramUnit.suffix", " GB)")
                                    : std::string();
    }
    if (MainMenuBG) MainMenuBG->sprite = ram > kHighLookAbove ? bg_ImageHigh : bg_ImageLow;
}

std::string SettingsScript::Gigabytes(int megabytes) {
    // Tenths of a gigabyte, rounded half up; integer arithmetic keeps 1023.95 MB from printing "1.0".
    const long long tenths = (static_cast<long long>(megabytes) * 10 + 512) / 1024;
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
    return out;
}

}  // namespace roost
