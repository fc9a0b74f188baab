#include "fight/SideHeader.h"

#include "engine/UiBuild.h"

namespace roost {

engine::GameObject& MakeSideHeader(engine::GameObject& panel, bool blue, const std::string& titleKey,
                                   engine::Vec2 size) {
    using engine::Anchor;
    auto& header = engine::MakePanel(panel, "Header",
                                     {.rect = {.anchor = Anchor::Top, .pos = {0, 10}, .size = size},
                                      .color = blue ? engine::palette::kBlue : engine::palette::kRed,
                                      .blocksInput = false});
    const float badge = size.y - 12;
    engine::MakeImage(header, "Badge",
                      {.rect = {.anchor = blue ? Anchor::Left : Anchor::Right,
                                .pos = {blue ? 8.0f : -8.0f, 0},
                                .size = {badge, badge}},
                       .sprite = blue ? "badge_blue" : "badge_red"});
    // Centred in the room the badge leaves.
    const float shift = badge / 2 + 2;
    engine::MakeLabel(header, "Title",
                      {.rect = {.anchor = Anchor::Center,
                                .pos = {blue ? shift : -shift, 0},
                                .size = {size.x - badge - 30, size.y - 8}},
                       .key = titleKey,
                       .fontSize = 30,
                       .bold = true});
    return header;
}

}  // namespace roost
