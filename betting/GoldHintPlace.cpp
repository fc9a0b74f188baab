#include "betting/GoldHintPlace.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Inspect.h"
#include "engine/Notice.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

namespace {
// Kept clear at the ends of each line and under the last one, canvas units: the outline and the rounding
// of a text laid out at the screen's own pixels rather than at canvas units.
constexpr float kLineRoom = 6;
constexpr float kHeightRoom = 4;
}  // namespace

GoldHintPlace::GoldHintPlace() = default;
GoldHintPlace::~GoldHintPlace() = default;

float GoldHintPlace::LinesHeight(const engine::Label& label, float scale, float width) {
    if (label.text == text_ && scale == scale_ && width == width_) return height_;
    text_ = label.text;
    scale_ = scale;
    width_ = width;
    if (!measure_) measure_ = std::make_unique<engine::TextMeasure>(runtime().resources, runtime().log);
    const int px = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
    // At the label's own size, wrapped to the width: as many lines as that takes.
    const int wrap = std::max(1, static_cast<int>(width - kLineRoom));
    const engine::TextBlock block = measure_->Fit(
        label.text,
        {.px = px, .bold = label.bold, .outline = label.outline, .wrapWidth = wrap, .align = label.align},
        wrap, 100000, px);
    height_ = static_cast<float>(block.height) + kHeightRoom;
    return height_;
}

void GoldHintPlace::Start() {
    rect_ = gameObject().GetComponent<engine::RectTransform>();
    panel_ = gameObject().GetComponent<engine::Image>();
    engine::GameObject* textObject = gameObject().FindChild("Text");
    label_ = textObject ? textObject->GetComponent<engine::Label>() : nullptr;
    Place();
}

void GoldHintPlace::Place() {
    engine::RectTransform* rect = rect_;
    engine::Image* panel = panel_;
    engine::Label* label = label_;
    if (!rect || !label) return;
    const float scale = engine::TextScale(runtime().access.textSize);
    rect->textMove = {};
    rect->textGrowBy = {};
    bool shown = true;
    if (scale <= 1) {
        rect->anchoredPosition = normalPos;
        rect->sizeDelta = normalSize;
    } else {
        // As wide as the room between the pick columns allows, up to the box grown with the text.
        float width = normalSize.x * scale;
        auto* l = leftColumn ? leftColumn->GetComponent<engine::RectTransform>() : nullptr;
        auto* r = rightColumn ? rightColumn->GetComponent<engine::RectTransform>() : nullptr;
        if (l && r) {
            const engine::Rect a = l->CanvasRect();
            const engine::Rect b = r->CanvasRect();
            width = std::clamp(b.x - a.x - a.w - 2 * gap, 0.0f, width);
        }
        const float height = std::max(normalSize.y, LinesHeight(*label, scale, width - padding) + border);
        // In the notice's place under the streak box; the notice, when there is one, says more.
        float top = normalPos.y;
        if (notice) {
            if (auto* place = notice->gameObject().GetComponent<engine::RectTransform>())
                top = place->CanvasRect().y;
            shown = !notice->line || notice->line->text.empty();
        }
        rect->anchoredPosition = {normalPos.x, top};
        rect->sizeDelta = {width, height};
    }
    if (panel) panel->enabled = shown;
    label->enabled = shown;
}

}  // namespace roost
