#pragma once
// `roost --check-screens`: every scene of the game and every panel state its buttons reach, for a new and
// for a returning player, in English and in Filipino, at each screen size, in a throwaway data directory.
#include <ostream>
#include <string>
#include <vector>

#include "devtools/ScreenChecker.h"

namespace roost {

// The phone shapes the game is laid out for, from 4:3 to a 2400x1080 phone.
std::vector<devtools::ScreenSize> PhoneSizes();

// Each screen state is looked at at every size and at every text size of `textSizes`. `assets` is the
// game's assets folder; `onlyScene`, when given, limits the check to what is reached from that scene. Prints
// one line per problem and a summary; returns 0 when there is none, 1 when there are problems, 2 when the
// check could not run (no temporary directory).
int CheckScreens(const std::vector<devtools::ScreenSize>& sizes,
                 const std::vector<engine::TextSize>& textSizes, const std::string& assets, std::ostream& out,
                 const std::string& onlyScene = {});

}  // namespace roost
