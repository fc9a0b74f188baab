#pragma once
// The ring between two side panels (the match's pick columns, the arcade's rooster panels) at every screen
// shape. Each panel takes the room the ring leaves beside it, within the widths its contents can use; when
// even its narrowest leaves too little, the camera looks from further away, so both roosters, tails
// included, stand clear of the panels on a 4:3 screen as on a 21:9 one. The world itself never moves.
#include "engine/GameObject.h"

namespace roost {

struct RingSides {
    float holdWidth = 7.4f;  // world units kept in sight: both roosters on their marks, tails included
    float margin = 16;       // canvas units from the screen's edge to a panel
    float clearance = 8;     // canvas units from a panel to the ring
    float minWidth = 200;    // a panel's width, canvas units
    float maxWidth = 300;
    float minWidthGrowBy = 0;  // added to minWidth for each unit of text scale above 1
};

// The world units both roosters need standing `anchorX` either side of the centre.
float RingHoldWidth(float anchorX);

// Anchors `panel` (a child of a full-screen widget) at the left or right edge, as wide as the room beside
// the ring within the sides' widths; its height and vertical place stay as they are.
void PlaceBesideRing(engine::GameObject& panel, bool left, const RingSides& sides);

// Lets the scene's camera grow its view until `sides.holdWidth` fits between the panels while they show;
// `leftPanel` is one of them (they mirror each other) and `holdY` the world height kept in place on the
// screen (the sand). Without the panels, in the fight, the view is the camera's own.
void HoldRingInView(engine::GameObject& camera, engine::GameObject& leftPanel, const RingSides& sides,
                    float holdY);

}  // namespace roost
