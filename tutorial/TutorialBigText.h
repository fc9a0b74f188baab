#pragma once
// The tutorial's screen at the large and larger text sizes. Mang Tonyo's words take the whole height of his
// panel, with Next in the corner under his (smaller) picture; the pick panel keeps the title and the blue
// side beside the blue rooster while the red side stands on a card of its own beside the red rooster, as
// the match's pick columns do; in the fight the health bars take those columns. At the normal size every
// widget stands where the scene put it, and a change of the text size shows at once, either way. The sides
// stand by their anchors, so they follow the screen's width without a tick.
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ui.h"

namespace roost {

class TutorialBigText final : public engine::Behaviour {
public:
    struct Parts {
        // Title, BlueSide and RedSide under it, and the two sides' cards ("BlueCard", "RedCard") that
        // stand beside the roosters by their anchors, shown only while the sides part.
        engine::GameObject* pickPanel = nullptr;
        engine::GameObject* speechPanel = nullptr;
        engine::GameObject* guide = nullptr;   // Mang Tonyo's picture in the speech panel
        engine::GameObject* next = nullptr;    // the next button
        engine::GameObject* frames = nullptr;  // the dialogue frames, each with its "Text"
        // The fight's health bars: under the speech panel at the normal size; with larger words in the
        // columns the pick panel leaves free during the fight, each over its "YOUR BET" tag.
        engine::GameObject* blueHealth = nullptr;
        engine::GameObject* redHealth = nullptr;
        // The cage's panel ("Cage", "Ginaw" and the words under them): below the taller speech panel.
        engine::GameObject* cagePanel = nullptr;
        // The step whose words say where the roosters are chosen, and its words when the sides part.
        int sidesStep = 3;
        std::string sidesKey;
    };
    Parts parts;

    void Update() override;

    // The layout's numbers, canvas units; the speech panel's and its text column's are the scene's own.
    static constexpr float kPad = 8;
    static constexpr float kPortrait = 84;  // a portrait button's height: a thumb's target at every size
    static constexpr float kSpeechWidth = 920;
    static constexpr float kTextCentreX = -120;  // the text column, left of Mang Tonyo
    static constexpr float kTextWidth = 640;

private:
    // What the scene authored for a rectangle, put back at the normal size.
    struct Placement {
        engine::Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, minSize, maxSize, textGrow,
            textGrowBy, textMove;
    };
    static Placement Take(const engine::RectTransform& r);
    static void Put(engine::RectTransform& r, const Placement& p);
    void Remember(engine::GameObject* o);
    void Restore();
    void Apply(float grow);
    void LaySide(engine::GameObject& side, float top, float width, float headingHeight, float captionHeight);
    void SetSidesWords(bool parted);
    void LayHealthBar(engine::GameObject& bar, const engine::RectTransform& column, float top, float grow);
    void ShowCards(bool shown);
    void LayCage(float top, float grow);

    std::vector<std::pair<engine::RectTransform*, Placement>> authored_;
    bool remembered_ = false;
    float appliedGrow_ = 0;         // the text scale less 1 now laid out; 0: the authored layout
    engine::Vec2 appliedCanvas_{};  // the canvas it was laid out for
    std::string authoredSidesKey_;
    bool panelDrawn_ = true;  // the pick panel's own backing, as authored
};

}  // namespace roost
