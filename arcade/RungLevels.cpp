/*
 * Decides for the whole ladder at once between prefix plus number and the bare number, then writes
 * each rung's label. Apply does the measuring and remembers the width and text scale it used;
 * Update compares those each frame and calls Apply only on a difference. The first child's label
 * stands for all rungs in width and font, so the rungs are expected to be alike.
 */
#include "arcade/RungLevels.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Inspect.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"

namespace roost {

namespace {
// Room kept clear at the line's ends, canvas units: the outline and a rounding of the output size.
constexpr float kEndRoom = 2;

engine::Label* LevelOf(engine::GameObject& rung) {
    engine::GameObject* line = rung.FindChild("Level");
    return line ? line->GetComponent<engine::Label>() : nullptr;
}
}  // namespace

RungLevels::RungLevels() = default;
RungLevels::~RungLevels() = default;

void RungLevels::Start() {
    Apply();
}

void RungLevels::Update() {
    engine::GameObject& list = gameObject();
    engine::Label* first = list.ChildCount() ? LevelOf(*list.GetChild(0)) : nullptr;
    if (!first) return;
    const float width = first->gameObject().GetComponent<engine::RectTransform>()->CanvasRect().w;
    const float scale = engine::TextScale(runtime().access.textSize);
    // Both start at -1, which leads to a first pass even if Start found no label. A change to the
    // levels map alone is not noticed here.
    if (width != width_ || scale != scale_) Apply();
}

void RungLevels::Apply() {
    engine::GameObject& list = gameObject();
    engine::Label* first = list.ChildCount() ? LevelOf(*list.GetChild(0)) : nullptr;
    if (!first) return;
    scale_ = engine::TextScale(runtime().access.textSize);
    width_ = first->gameObject().GetComponent<engine::RectTransform>()->CanvasRect().w;
    const std::string prefix = runtime().text.Get("arcade.lvl");
    if (!measure_) measure_ = std::make_unique<engine::TextMeasure>(runtime().resources, runtime().log);
    // Measured in canvas units: the renderer scales the whole line with the screen.
    const int px = static_cast<int>(std::lround(static_cast<float>(first->fontSize) * scale_));
    bool whole = true;
    for (const auto& [name, level] : levels) {
        // The huge box keeps the limits out of play, so the block's width is that of the unwrapped
        // line.
        const engine::TextBlock block =
            measure_->Fit(prefix + std::to_string(level),
                          {.px = px, .bold = first->bold, .outline = first->outline}, 100000, 100000, px);
        // In a rung 96 wide, a line of 94 fits and one of 95 does not; a single misfit drops the
        // prefix everywhere.
        whole = whole && static_cast<float>(block.width) + kEndRoom <= width_;
    }
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        engine::GameObject& rung = *list.GetChild(i);
        auto it = levels.find(rung.name);
        engine::Label* label = LevelOf(rung);
        if (it == levels.end() || !label) continue;
        label->text = (whole ? prefix : std::string()) + std::to_string(it->second);
    }
}

}  // namespace roost
