#pragma once
// The coloured header of a side's panel (pick lists, arcade panels): the side's badge at the panel's outer
// edge and a title, on blue or red, so that colour is never the only sign of the side.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace roost {

// A child "Header" at the top of `panel`, `size` canvas units, with children "Badge" and "Title".
engine::GameObject& MakeSideHeader(engine::GameObject& panel, bool blue, const std::string& titleKey,
                                   engine::Vec2 size);

// Lets a header made by MakeSideHeader follow its panel's width, `inset` canvas units narrower, its title
// with it; returns the header.
engine::GameObject& FollowPanelWidth(engine::GameObject& header, float inset);

}  // namespace roost
