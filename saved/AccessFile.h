#pragma once
// "Accessibility.json": the text size and the three accessibility switches, kept in a file of our own beside
// "Settings.json" (whose form stays as it is), read when the game starts and written whenever the player
// changes one of them.
#include "engine/Accessibility.h"
#include "engine/fwd.h"
#include "saved/Records.h"

namespace roost {

// The stored choices. A missing file gives the defaults; a damaged one is logged and kept aside by the
// record reader, and gives the defaults; an unknown text size reads as normal, with a warning.
engine::Accessibility ReadAccessibility(engine::Runtime& rt);

// Writes the whole file; false when the write failed (logged; the old file is then intact).
bool WriteAccessibility(engine::Runtime& rt, const engine::Accessibility& access);

// The record's form and back.
AccessData ToRecord(const engine::Accessibility& access);
engine::Accessibility FromRecord(const AccessData& record, engine::Runtime& rt);

}  // namespace roost
