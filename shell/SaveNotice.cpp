#include "shell/SaveNotice.h"

#include <algorithm>

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UiBuild.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
constexpr int kSortingOrder = 40;
constexpr const char* kCanvasName = "SaveNotices";  // above every screen's own canvases
constexpr const char* kPrefsKey = "saves.prefsNotSaved";
constexpr const char* kFolderKey = "saves.folderUnusable";
constexpr const char* kStoreKey = "saves.browserRefused";

// A file with no text of its own in the table gets the shared "other" wording.
std::string DamagedKey(const engine::Runtime& rt, const std::string& file) {
    const std::string key = "saves.damaged." + file;
    return rt.text.Has(key) ? key : "saves.damaged.other";
}
}  // namespace

SaveNotice* SaveNotice::Of(engine::Runtime& rt) {
    engine::GameObject* canvas = rt.Find(kCanvasName);
    return canvas ? canvas->GetComponent<SaveNotice>() : nullptr;
}

void SaveNotice::Tell(const std::string& key, const std::string& message) {
    queue_.push_back({key, message});
    if (panel && !panel->ActiveSelf()) ShowNext();
}

SaveNotice& SaveNotice::Build(engine::Scene& scene) {
    using engine::Anchor;
    auto& canvas = engine::MakeCanvas(scene, kCanvasName, kSortingOrder);
    auto& notice = canvas.AddComponent<SaveNotice>();
    // A dialog over a veil: it stands above the screen on purpose and takes the presses until OK.
    auto& panel =
        engine::MakePanel(canvas, "SaveNoticePanel",
                          {.color = {0, 0, 0, 0.55f}, .style = engine::ImageStyle::Solid, .active = false});
    notice.panel = &panel;
    auto& box = engine::MakePanel(
        panel, "SaveNoticeBox",
        {.rect = {.anchor = Anchor::Center, .size = {820, 330}}, .color = {0.35f, 0.1f, 0.06f, 0.97f}});
    notice.text = &engine::MakeLabel(
        box, "SaveNoticeText",
        {.rect = {.anchor = Anchor::Top, .pos = {0, 30}, .size = {740, 170}}, .fontSize = 30});
    engine::MakeButton(box, "SaveNoticeOk",
                       {.rect = {.anchor = Anchor::Bottom, .pos = {0, -30}, .size = {240, 88}},
                        .key = "saves.ok",
                        .onClick = [&notice] { notice.Dismiss(); }});
    return notice;
}

void SaveNotice::Update() {
    engine::Runtime& rt = runtime();
    engine::Storage& storage = rt.storage;
    // A folder that cannot be used is said once; the refused writes that follow are that same news.
    if (storage.Folder() == engine::FolderState::Unusable) {
        if (!storage.folderReported) queue_.push_back({kFolderKey, {}});
        storage.folderReported = true;
        rt.prefs.reportedFailures = rt.prefs.FailedSaves();
    }
    const auto& kept = storage.KeptAside();
    for (; storage.reportedKeptAside < kept.size(); ++storage.reportedKeptAside)
        queue_.push_back({DamagedKey(rt, kept[storage.reportedKeptAside].name), {}});
    if (rt.prefs.reportedFailures < rt.prefs.FailedSaves()) {
        rt.prefs.reportedFailures = rt.prefs.FailedSaves();
        // A disk that refuses one write refuses the next: one word of it at a time is enough.
        if (!Says(kPrefsKey)) queue_.push_back({kPrefsKey, {}});
    }
    // A save the device took but the host's storage refused to keep (a page's browser): said as a refused
    // write is, one word of it at a time.
    if (const int refused = engine::platform::StoreRefusals(); refused > storage.reportedStoreRefusals) {
        storage.reportedStoreRefusals = refused;
        if (!Says(kStoreKey)) queue_.push_back({kStoreKey, {}});
    }
    if (panel && !panel->ActiveSelf() && !queue_.empty()) ShowNext();
}

bool SaveNotice::Says(const std::string& key) const {
    return (text && panel && panel->ActiveSelf() && text->key == key) ||
           std::any_of(queue_.begin(), queue_.end(), [&key](const Waiting& w) { return w.key == key; });
}

void SaveNotice::Dismiss() {
    if (panel) panel->SetActive(false);
    if (!queue_.empty()) ShowNext();
}

void SaveNotice::ShowNext() {
    const Waiting next = queue_.front();
    queue_.pop_front();
    if (text) {
        // A text made up for the moment keeps no key, so a change of language does not replace it.
        text->key = next.text.empty() ? next.key : std::string();
        text->text = next.text.empty() ? runtime().text.Get(next.key) : next.text;
    }
    if (panel) panel->SetActive(true);
}

}  // namespace roost
