#pragma once
// The three settings in memory, typed: the music volume, the language and the picture quality. One object
// per run (Settings::Of), read from "Settings.json" when the game starts and written back only by
// CreateFirstStart and Save; whoever shows a setting (the menu's controls, every scene's music and labels,
// the match's cheer) observes it and is told when it changes. The file keeps its form (SettingsData): a
// value beyond the two languages or the two qualities is kept as stored, and read as the game always has.
//
// The file is read again only when something else has written, deleted or moved it through the storage
// since (a test, a script's `file write`); the game itself never reads it behind the object's back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/fwd.h"
#include "saved/Records.h"
#include "saved/SaveFiles.h"

namespace roost {

enum class Language { English, Filipino };
enum class Quality { Low, High, Other };

// "en" and "tl", the file's words and the text tables' names.
const char* LanguageCode(Language language);

class Settings {
public:
    explicit Settings(engine::Runtime& rt);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The run's settings (made and read on first use; the game's start reads them first of all).
    static Settings& Of(engine::Runtime& rt);

    // Ok when a whole file stands behind the values; Missing before the first start makes it, Unreadable
    // when it was damaged (logged and kept aside by the record reader). Without a whole file the values
    // are the first start's.
    ReadStatus Status() const;
    bool Stored() const { return Status() == ReadStatus::Ok; }

    float Volume() const;  // 0..1 as stored (a slider may hold it narrower)
    // The language the texts speak: English for "en", Filipino for anything else.
    Language Speaks() const;
    // The language the file names: "en" or "tl"; nothing for another word (a dropdown then stays as it is).
    std::optional<Language> Names() const;
    Quality StoredQuality() const;  // as the file says; Other for a word that is neither
    // As the file holds it.
    const SettingsData& Record() const;

    // The first start: volume 0.5, English, "high" quality from kNewFileHighFromMB up, else "low"; written
    // at once. The text written, or nothing when the write failed (the values are then in memory only).
    std::optional<std::string> CreateFirstStart(int ramMB);

    enum class Saved { Yes, NoFile, WriteFailed };
    // The player's new volume and language, the quality kept as stored. NoFile: there is no whole file to
    // save into, and nothing is written; WriteFailed: the old file stands and the values stay as they were.
    // `written` gets the text on success.
    Saved Save(float volume, Language language, std::string* written = nullptr);

    // `changed` runs after every change (a save, the first start's file), for as long as `who` exists.
    void Observe(engine::Component& who, std::function<void(const Settings&)> changed);

private:
    void Load() const;
    void Refresh() const;  // reads again when the file moved under us
    void Seen() const;     // what the storage has changed so far is known here
    void Tell();

    engine::Runtime& rt_;
    mutable SettingsData record_;
    mutable ReadStatus status_ = ReadStatus::Missing;
    mutable std::uint64_t seenChanges_ = 0;  // of the settings file
    mutable std::uint64_t seenAll_ = 0;      // of every file
    mutable bool loaded_ = false;
    struct Observer {
        engine::Handle<engine::Component> who;
        std::function<void(const Settings&)> changed;
    };
    std::vector<Observer> observers_;
};

}  // namespace roost
