/*
 * Builds a side's header bar and can later tie its width to the panel. MakeSideHeader lays it out
 * at a fixed size, mirrored for blue and red; FollowPanelWidth then finds the title and badge by
 * their child names, so those names must match in both functions.
 */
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
    // For a 300 by 60 header the badge is 48 and the shift 26: the title is 222 wide and starts 9
    // units past the badge.
    engine::MakeLabel(header, "Title",
                      {.rect = {.anchor = Anchor::Center,
                                .pos = {blue ? shift : -shift, 0},
                                .size = {size.x - badge - 30, size.y - 8}},
                       .key = titleKey,
                       .fontSize = 30,
                       .bold = true});
    return header;
}

engine::GameObject& FollowPanelWidth(engine::GameObject& header, float inset) {
    // With the horizontal anchors on both edges of the parent, sizeDelta.x is a difference from
    // the parent's width, hence the minus sign.
    auto stretch = [](engine::GameObject* o, float less) {
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return;
        rect->anchorMin.x = 0;
        rect->anchorMax.x = 1;
        rect->sizeDelta.x = -less;
    };
    auto* headerRect = header.GetComponent<engine::RectTransform>();
    engine::GameObject* title = header.FindChild("Title");
    auto* titleRect = title ? title->GetComponent<engine::RectTransform>() : nullptr;
    // Checked before anything is stretched, so a header is never left half converted.
    if (!headerRect || !titleRect) return header;
    // The title keeps the room the badge leaves, with a little less air: a narrow panel needs the room.
    auto* badge = header.FindChild("Badge");
    auto* badgeRect = badge ? badge->GetComponent<engine::RectTransform>() : nullptr;
    // A 48-unit badge makes the title 64 narrower than the header.
    const float titleLess = (badgeRect ? badgeRect->sizeDelta.x : 0) + 16;
    stretch(&header, inset);
    stretch(title, titleLess);
    return header;
}

}  // namespace roost
