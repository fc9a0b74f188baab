/*
 * Builds a gold panel with one bold label inside and returns the panel, not the label, so that the
 * caller shows or hides both together.
 */
#include "fight/BetTag.h"

#include "engine/GameObject.h"

namespace roost {

engine::GameObject& MakeBetTag(engine::GameObject& parent, const std::string& name, engine::RectDef rect,
                               int fontSize, const std::string& key) {
    auto& tag = engine::MakePanel(
        parent, name, {.rect = rect, .color = {1, 0.8f, 0.22f, 1}, .blocksInput = false, .active = false});
    engine::Label& words = engine::MakeLabel(tag, "Text",
                                             {.rect = {.anchor = engine::Anchor::Stretch, .size = {-8, 0}},
                                              .key = key,
                                              .fontSize = fontSize,
                                              .bold = true,
                                              .color = engine::palette::kOutline});
    // The letters already have the outline's colour, so a rim would only thicken them.
    words.outline = false;
    return tag;
}

}  // namespace roost
