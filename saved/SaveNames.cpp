/*
 * Matches names against the rooster stems by exact, case-sensitive text, and maps each known stem
 * to its tag.
 */
#include "saved/SaveNames.h"

namespace roost::stem {

bool IsKnown(std::string_view name) {
    for (const char* s : kAll)
        if (name == s) return true;
    return false;
}

std::string TagOf(std::string_view stem) {
    if (stem == kPeklat) return "PeklatRooster";
    if (stem == kGinaw) return "GinawRooster";
    if (stem == kYare) return "YareRooster";
    return {};
}

}  // namespace roost::stem
