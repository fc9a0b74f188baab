/*
 * Turns sounds the game plays into short lines of text on screen. Each frame Update reads the
 * audio's list of played clips from where it last stopped, looks up a caption key for each and
 * keeps a short list of timed lines, from which it sets the label's text and the panel's height
 * and visibility. Start must set the reading position first. MakeSoundCaptions builds the widgets
 * and hands the panel and label to the component.
 */
#include "fight/SoundCaptions.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "engine/UiBuild.h"

namespace roost {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kCaptions{{
    {"crit_sting", "fight.caption.critical"},
    {"cheer", "fight.caption.cheer"},
    {"groan", "fight.caption.groan"},
    {"win_sting", "fight.caption.win"},
    {"lose_sting", "fight.caption.lose"},
    {"coin", "fight.caption.coin"},
    {"level_up", "fight.caption.levelUp"},
    {"gacha_plain", "fight.caption.prizePlain"},
    {"gacha_bright", "fight.caption.prizeBright"},
    {"gacha_fanfare", "fight.caption.prizeFanfare"},
}};
}  // namespace

// Searches the table in order for an exact name. An empty result means the clip has no caption,
// and Update skips it.
std::string_view SoundCaptions::CaptionKeyOf(std::string_view clip) {
    for (const auto& [name, key] : kCaptions)
        if (name == clip) return key;
    return {};
}

void SoundCaptions::Start() {
    // What played before the scene (the last scene's sounds) is not this screen's to caption.
    seen_ = runtime().audio.Played().size();
}

void SoundCaptions::Update() {
    engine::Runtime& rt = runtime();
    const auto& played = rt.audio.Played();
    const bool on = rt.access.captions;
    for (; seen_ < played.size(); ++seen_) {
        // With captions off the key stays empty but seen_ still advances, so switching them on
        // later brings up no backlog of old sounds.
        const std::string_view key = on ? CaptionKeyOf(played[seen_].clip) : std::string_view{};
        if (key.empty()) continue;
        // The same sound again starts its caption afresh, at the bottom.
        std::erase_if(lines_, [key](const Line& l) { return l.key == key; });
        lines_.push_back({key, kSeconds});
        // New lines go to the back, so the front one is the oldest and gives way.
        if (lines_.size() > kLines) lines_.erase(lines_.begin());
    }
    if (!on) lines_.clear();

    std::string wanted;
    for (const Line& l : lines_) {
        if (!wanted.empty()) wanted += '\n';
        wanted += rt.text.Get(l.key);
    }
    if (text && wanted != shown_) text->text = wanted;
    shown_ = std::move(wanted);
    if (panel && lines_.size() != shownLines_) {
        // A line high for each caption; the panel keeps its edge and grows away from it.
        shownLines_ = lines_.size();
        // Two captions give kPadding + 2 * kLineHeight; with none, one line's height is kept while
        // the panel is hidden.
        if (auto* rect = panel->GetComponent<engine::RectTransform>())
            rect->sizeDelta.y =
                kPadding + kLineHeight * static_cast<float>(std::max<std::size_t>(1, shownLines_));
    }
    if (panel && panel->ActiveSelf() != !lines_.empty()) panel->SetActive(!lines_.empty());

    // Time is taken off after the text is set, so even a very long frame shows a new caption once.
    // Unscaled time keeps captions up equally long when the game's time is slowed.
    const float dt = rt.time.unscaledDeltaTime;
    for (Line& l : lines_) l.left -= dt;
    std::erase_if(lines_, [](const Line& l) { return l.left <= 0; });
}

SoundCaptions& MakeSoundCaptions(engine::GameObject& canvas, const CaptionPlace& place) {
    // The component sits on this holder, not on the panel, because Update switches the panel off
    // and must keep running to show it again.
    auto& holder =
        engine::MakeWidget(canvas, "Captions", {.anchor = engine::Anchor::Stretch, .size = {0, 0}});
    auto& captions = holder.AddComponent<SoundCaptions>();
    auto& panel = engine::MakePanel(
        holder, "CaptionPanel",
        {.rect = {.anchor = place.top ? engine::Anchor::TopLeft : engine::Anchor::BottomLeft},
         .blocksInput = false,
         .active = false});
    if (auto* rect = panel.GetComponent<engine::RectTransform>()) {
        // From the left edge to the middle of the screen, less the gap kept beside the middle.
        rect->anchorMax.x = 0.5f;
        rect->anchoredPosition = {place.left, place.top ? place.edge : -place.edge};
        // The width is relative to the half-screen between the anchors: with left 20 and centreGap
        // 30, a 1000-unit canvas gives 500 - 50 = 450, before maxWidth caps it.
        rect->sizeDelta = {-place.left - place.centreGap,
                           SoundCaptions::kPadding + SoundCaptions::kLineHeight};
        rect->maxSize.x = place.maxWidth;
    }
    captions.panel = &panel;
    captions.text = &engine::MakeLabel(
        panel, "CaptionText",
        {.rect = {.anchor = engine::Anchor::Stretch, .pos = {0, 0}, .size = {-24, -6}}, .fontSize = 22});
    captions.text->minFontSize = engine::kBodyTextFloor;
    return captions;
}

}  // namespace roost
