#pragma once
// The high-contrast look, and the sums behind it. With the player's high-contrast choice on, the renderer
// draws the interface's own colours (the brown panels, the orange buttons, the cream text, the two side
// colours) in a bolder palette, and draws every text in a colour that reads on what it sits on: kept when it
// already does, otherwise moved towards white (or black, on a light ground) just far enough. Colours the
// interface does not own (a prize's tint, a picture's paint) are drawn as they are.
//
// Contrast is the ratio of the two colours' relative luminances as the web's accessibility guidelines
// define it (sRGB), from 1 (the same) to 21 (black on white).
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct UiDrawItem;

// Relative luminance of a colour's red, green and blue (clamped; alpha ignored): 0 for black, 1 for white.
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05) of two colours' luminances.
float ContrastRatio(Color a, Color b);
// `over` drawn with its alpha on `under` (taken as opaque).
Color Over(Color over, Color under);

// What a text needs: body text 4.5 : 1, large text (24 units, or 19 bold) 3 : 1. A side's mark (its badge,
// its bar, its header) needs 3 : 1 against what it sits on.
inline constexpr float kTextContrast = 4.5f;
inline constexpr float kLargeTextContrast = 3.0f;
inline constexpr float kMarkContrast = 3.0f;
bool IsLargeText(int fontSize, bool bold);

namespace palette::high {
inline constexpr Color kPanel{0.06f, 0.035f, 0.015f, 1};  // near black, opaque: nothing shows through
inline constexpr Color kRim{1, 1, 1, 1};
inline constexpr Color kButton{0.56f, 0.24f, 0, 1};  // a deep orange that white reads on
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kBlue{0.36f, 0.62f, 1, 1};   // light blue, bright against the panels
inline constexpr Color kRed{1, 0.42f, 0.36f, 1};    // light red
inline constexpr Color kTrack{0, 0, 0, 1};          // behind a bar's fill
inline constexpr Color kSliderFill{1, 0.7f, 0, 1};  // an orange fill (a volume) on the black track
inline constexpr float kRimScale = 1.6f;            // the panels' rims, thicker
}  // namespace palette::high

// The colour a fill (a panel, a button, a bar) is drawn in with high contrast: the standard palette's own
// colours become their high-contrast ones, a translucent brown panel becomes opaque; any other colour stays.
Color HighContrastFill(Color c);
// A slider's fill: as HighContrastFill, but the orange of a setting's bar becomes the bright one.
Color HighContrastSliderFill(Color c);
// The colour nearest `text` on its way to white that reads at `ratio` on the opaque `ground`; on a ground
// where white cannot, the art's dark outline colour (or black); `text` itself when it already reads. Alpha
// is kept.
Color ReadableOn(Color text, Color ground, float ratio);

// What a label sits on in a frame's list of widgets: the fill (alpha kept) of the topmost panel, button or
// flat shape drawn before it that holds the label's centre, as drawn with high contrast. Nothing when the
// nearest widget there is a picture, or there is none: the label sits on the world or on a picture, and its
// dark outline carries it.
std::optional<Color> GroundOf(const std::vector<UiDrawItem>& items, std::size_t label);

// The colour the label at `label` in `items` is drawn in with high contrast: readable on its ground (a
// translucent one laid over black and over white alike), or on its dark outline when it has no ground.
Color HighContrastText(const std::vector<UiDrawItem>& items, std::size_t label);

}  // namespace engine
