/*
 * Shows one line of text on a panel whose visibility follows whether that line is empty. Show and
 * ClearAll change the text and run Update at once, while later Update calls catch text written
 * straight to the label. MakeNotice builds the objects and sets box and line, which the methods
 * check for null before use.
 */
#include "engine/Notice.h"

#include "engine/Runtime.h"

namespace engine {

namespace {
constexpr Color kLineColor{1, 0.9f, 0.45f, 1};
constexpr Color kBoxColor{0.23f, 0.13f, 0.06f, 0.92f};
}  // namespace

void Notice::Show(std::string_view topic, std::string text) {
    topic_ = topic;
    if (line) line->text = std::move(text);
    Update();
}

void Notice::Clear(std::string_view topic) {
    if (topic_ == topic) ClearAll();
}

void Notice::ClearAll() {
    topic_.clear();
    if (line) line->text.clear();
    Update();
}

void Notice::Update() {
    const bool showing = line && !line->text.empty();
    // Empty text ends the topic too, so a later Clear for it cannot wipe a line written directly
    // afterwards.
    if (!showing) topic_.clear();
    if (box && box->ActiveSelf() != showing) box->SetActive(showing);
}

Notice& MakeNotice(GameObject& canvas, RectDef rect, int fontSize, std::string labelName) {
    auto& holder = MakeWidget(canvas, "NoticePlace", rect);
    auto& notice = holder.AddComponent<Notice>();
    // It says something; it does not stand in the way of a finger.
    auto& box = MakePanel(holder, "NoticeBox", {.color = kBoxColor, .blocksInput = false, .active = false});
    notice.box = &box;
    notice.line = &MakeLabel(box, std::move(labelName),
                             {.rect = {.anchor = Anchor::Stretch, .pos = {0, 0}, .size = {-16, 0}},
                              .fontSize = fontSize,
                              .bold = true,
                              .color = kLineColor});
    return notice;
}

}  // namespace engine
