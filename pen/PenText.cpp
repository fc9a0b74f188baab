/*
 * Fetches a text by key and replaces its first "{n}" with the number, or appends it after a space.
 */
#include "pen/PenText.h"

#include "engine/Runtime.h"

namespace roost {

std::string PenText(const engine::Runtime& rt, std::string_view key, int n) {
    std::string text = rt.text.Get(key);
    if (std::size_t at = text.find("{n}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(n));
    else
        text += " " + std::to_string(n);
    return text;
}

}  // namespace roost
