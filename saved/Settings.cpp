#include "saved/Settings.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "saved/SaveNames.h"
#include "saved/SettingsFile.h"

namespace roost {

const char* LanguageCode(Language language) {
    return language == Language::English ? "en" : "tl";
}

Settings::Settings(engine::Runtime& rt) : rt_(rt) {}

Settings& Settings::Of(engine::Runtime& rt) {
    return rt.Own<Settings>();
}

void Settings::Load() const {
    ReadResult<SettingsData> read = ReadSettings(rt_);
    status_ = read.status;
    record_ = read.status == ReadStatus::Ok ? read.record : FirstStartSettings(rt_.system.ramMB);
    // A damaged file was moved aside just now: that move is ours.
    Seen();
    loaded_ = true;
}

void Settings::Seen() const {
    seenChanges_ = rt_.storage.ChangesTo(file::kSettings);
    seenAll_ = rt_.storage.Changes();
}

void Settings::Refresh() const {
    // A read costs one comparison while nothing at all was written; the file's own count (a path built, a
    // map looked up) is asked only after some write.
    if (loaded_ && rt_.storage.Changes() == seenAll_) return;
    if (!loaded_ || rt_.storage.ChangesTo(file::kSettings) != seenChanges_)
        Load();
    else
        seenAll_ = rt_.storage.Changes();
}

ReadStatus Settings::Status() const {
    Refresh();
    return status_;
}

float Settings::Volume() const {
    Refresh();
    return record_.volumeValue;
}

Language Settings::Speaks() const {
    Refresh();
    return record_.language == "en" ? Language::English : Language::Filipino;
}

std::optional<Language> Settings::Names() const {
    Refresh();
    if (record_.language == "en") return Language::English;
    if (record_.language == "tl") return Language::Filipino;
    return std::nullopt;
}

Quality Settings::StoredQuality() const {
    Refresh();
    if (record_.quality == "low") return Quality::Low;
    if (record_.quality == "high") return Quality::High;
    return Quality::Other;
}

const SettingsData& Settings::Record() const {
    Refresh();
    return record_;
}

std::optional<std::string> Settings::CreateFirstStart(int ramMB) {
    record_ = FirstStartSettings(ramMB);
    loaded_ = true;
    std::optional<std::string> written = WriteRecord(rt_, file::kSettings, record_);
    Seen();
    status_ = written ? ReadStatus::Ok : ReadStatus::Missing;
    Tell();
    return written;
}

Settings::Saved Settings::Save(float volume, Language language, std::string* written) {
    if (Status() != ReadStatus::Ok) return Saved::NoFile;
    SettingsData next = record_;
    next.volumeValue = volume;
    next.language = LanguageCode(language);
    std::optional<std::string> text = WriteRecord(rt_, file::kSettings, next);
    Seen();
    // The old file stands: so do the values it holds.
    if (!text) return Saved::WriteFailed;
    record_ = next;
    if (written) *written = *text;
    Tell();
    return Saved::Yes;
}

void Settings::Observe(engine::Component& who, std::function<void(const Settings&)> changed) {
    observers_.push_back({who.HandleAs<engine::Component>(), std::move(changed)});
}

void Settings::Tell() {
    std::erase_if(observers_, [](const Observer& o) { return !o.who; });
    // A copy: an observer may add another (a scene built in answer).
    std::vector<Observer> now = observers_;
    for (const Observer& o : now)
        if (o.who) o.changed(*this);
}

}  // namespace roost
