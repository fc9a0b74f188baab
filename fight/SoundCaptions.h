#pragma once
// Captions for the sounds that carry meaning, for a player who plays muted: a critical strike's sting, the
// crowd's cheer and groan, a win's or a loss's tune, the coin of gold gained, a level's fanfare and the
// gacha's three prize tiers. While the player's captions choice is on (Runtime::access), a small panel in a
// corner the scene keeps free shows the newest two, each for a few seconds of real time (a frozen fight
// still counts them down); sounds that only decorate (swings, thuds, cries, clicks, the music) get none.
// It reads what the audio system recorded, so whatever source played the sound, and at any volume.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace roost {

class SoundCaptions final : public engine::Behaviour {
public:
    static constexpr float kSeconds = 3.5f;  // real time each caption stays: a short line read twice over
    static constexpr std::size_t kLines = 2;
    static constexpr float kLineHeight = 26;  // canvas units a caption line adds to the panel
    static constexpr float kPadding = 14;

    // The language key of a clip's caption, or empty for a sound that only decorates.
    static std::string_view CaptionKeyOf(std::string_view clip);

    engine::GameObject* panel = nullptr;  // hidden while nothing is captioned
    engine::Label* text = nullptr;

    void Start() override;
    void Update() override;

private:
    struct Line {
        std::string_view key;
        float left = 0;
    };
    std::size_t seen_ = 0;  // sounds recorded before this one were looked at
    std::size_t shownLines_ = 0;
    std::vector<Line> lines_;
    std::string shown_;
};

// Where a scene keeps room for the captions: a panel from `left` units in on the left to the middle of the
// screen less `centreGap` (at most `maxWidth` wide), a line high for each caption, `edge` units from the
// bottom (growing upward) or from the top (growing downward).
struct CaptionPlace {
    bool top = false;
    float edge = 10;
    float left = 16;
    float centreGap = 0;
    float maxWidth = 480;
};

// The always-active holder "Captions" on `canvas`, with the hidden panel "CaptionPanel" at `place` and its
// label "CaptionText". Build it last, so it is drawn over the rest of the canvas.
SoundCaptions& MakeSoundCaptions(engine::GameObject& canvas, const CaptionPlace& place);

}  // namespace roost
