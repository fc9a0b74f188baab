#pragma once
// The pen's texts that carry a number: the table's text with its "{n}" filled in.
#include <string>
#include <string_view>

#include "engine/fwd.h"

namespace roost {

std::string PenText(const engine::Runtime& rt, std::string_view key, int n);

}  // namespace roost
