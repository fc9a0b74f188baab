#pragma once
// Keyboard and gamepad focus: the geometry that picks the next widget. UiSystem (Ui.h) applies it to the
// widgets a finger could reach right now, so a dialog's veil keeps the focus inside the dialog and a dimmed
// widget is never chosen.
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class NavDirection { Up, Down, Left, Right };

// The rectangle nearest to `from` in that direction, as an index into `rects`, or -1 when none lies that way.
// A rectangle lies that way when its centre is past `from`'s centre by at least half the smaller one's size
// along the direction (a neighbour a few units higher is level, not above). One in line with `from` (sharing
// part of its row for left and right, of its column for up and down) beats any off to the side; among equals
// the nearest wins, counting the distance between centres along the direction plus twice the gap across it.
// Ties go to the earlier index.
int NearestInDirection(const std::vector<Rect>& rects, Rect from, NavDirection direction);

// Indices of `rects` in reading order: rows from the top, left to right within a row. Rectangles whose
// centres sit inside the first one's height share its row.
std::vector<int> ReadingOrder(const std::vector<Rect>& rects);

}  // namespace engine
