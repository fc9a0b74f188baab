/*
 * Converts the accessibility choices to and from their stored record, and reads and writes that
 * record through the shared record functions. The text size is stored by name, the switches as
 * booleans.
 */
#include "saved/AccessFile.h"

#include "engine/Runtime.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"

namespace roost {

AccessData ToRecord(const engine::Accessibility& access) {
    // The values follow AccessData's field order; swapping two of the booleans would still
    // compile.
    return {engine::TextSizeName(access.textSize), access.reducedMotion, access.highContrast,
            access.captions};
}

engine::Accessibility FromRecord(const AccessData& record, engine::Runtime& rt) {
    engine::Accessibility access;
    // An unknown name costs only the text size, which keeps its default; the switches are still
    // taken from the record.
    if (std::optional<engine::TextSize> size = engine::TextSizeNamed(record.textSize))
        access.textSize = *size;
    else
        rt.log.Warning(std::string(file::kAccessibility) + ": unknown text size \"" + record.textSize +
                       "\"; using normal");
    access.reducedMotion = record.reducedMotion;
    access.highContrast = record.highContrast;
    access.captions = record.captions;
    return access;
}

engine::Accessibility ReadAccessibility(engine::Runtime& rt) {
    ReadResult<AccessData> read = ReadRecord<AccessData>(rt, file::kAccessibility);
    if (read.status != ReadStatus::Ok) return {};
    return FromRecord(read.record, rt);
}

bool WriteAccessibility(engine::Runtime& rt, const engine::Accessibility& access) {
    return WriteRecord(rt, file::kAccessibility, ToRecord(access)).has_value();
}

}  // namespace roost
