/*
 * Connects the header's check template to the runtime's probe and turns missing names into one
 * exception.
 */
#include "engine/Wiring.h"

#include "engine/Runtime.h"

namespace engine::detail {

WiringProbe& ProbeOf(Runtime& rt) {
    return rt.wiring;
}

void ReportWiring(std::string_view owner, const WiringCheck& check) {
    if (check.Missing().empty()) return;
    // Every missing name is gathered first, so one failed build shows them all.
    std::string message;
    for (const std::string& name : check.Missing()) {
        if (!message.empty()) message += "; ";
        message += std::string(owner) + ": " + std::string(kMissingReference) + name + " is missing";
    }
    throw WiringError(message);
}

}  // namespace engine::detail
