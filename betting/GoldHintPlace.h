#pragma once
// The "out of gold" hint's box, laid out for the player's text size. At the normal size it keeps its
// authored place under the notice. At a larger size its words are measured at the width the pick columns
// leave between them (no wider than its own box grown with the text) and the box takes as many lines as
// they need; it stands in the notice's place under the streak box, which is the only room between the
// columns above the roosters that holds three larger lines on a 4:3 screen, and gives way while a notice
// is shown there.
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/fwd.h"

namespace engine {
class TextMeasure;
}

namespace roost {

class GoldHintPlace : public engine::Behaviour {
public:
    GoldHintPlace();
    ~GoldHintPlace() override;
    GoldHintPlace(const GoldHintPlace&) = delete;
    GoldHintPlace& operator=(const GoldHintPlace&) = delete;

    engine::GameObject* leftColumn = nullptr;   // lives as long as the scene
    engine::GameObject* rightColumn = nullptr;  // lives as long as the scene
    engine::Notice* notice = nullptr;           // the screen's notice place; lives as long as the scene
    // The box at the normal text size (anchored at the top centre of a canvas-wide parent).
    engine::Vec2 normalPos{0, 270};
    engine::Vec2 normalSize{340, 50};
    float gap = 12;      // canvas units kept clear of each column
    float padding = 16;  // the box's width beyond its text's
    float border = 4;    // the box's height beyond its text's

    void Start() override;
    void Update() override { Place(); }

private:
    void Place();
    // Its own parts, found once: the box, its panel and the hint's line.
    engine::RectTransform* rect_ = nullptr;
    engine::Image* panel_ = nullptr;
    engine::Label* label_ = nullptr;
    // The height of the hint's lines at `width` (canvas units), measured again only when the text, its
    // size or the width changes.
    float LinesHeight(const engine::Label& label, float scale, float width);
    std::unique_ptr<engine::TextMeasure> measure_;
    std::string text_;
    float scale_ = -1, width_ = -1, height_ = 0;
};

}  // namespace roost
