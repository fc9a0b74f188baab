#include "saved/AccessFile.h"

#include "engine/Runtime.h"
#include "saved/SaveFiles.h"
#include "saved/SaveNames.h"

namespace roost {

namespace {
const char* NameOf(engine::TextSize size) {
    switch (size) {
        case engine::TextSize::Large:
            return "large";
        case engine::TextSize::Larger:
            return "larger";
        case engine::TextSize::Normal:
            break;
    }
    return "normal";
}
}  // namespace

AccessData ToRecord(const engine::Accessibility& access) {
    return {NameOf(access.textSize), access.reducedMotion, access.highContrast, access.captions};
}

engine::Accessibility FromRecord(const AccessData& record, engine::Runtime& rt) {
    engine::Accessibility access;
    if (record.textSize == "large") {
        access.textSize = engine::TextSize::Large;
    } else if (record.textSize == "larger") {
        access.textSize = engine::TextSize::Larger;
    } else if (record.textSize != "normal") {
        rt.log.Warning(std::string(file::kAccessibility) + ": unknown text size \"" + record.textSize +
                       "\"; using normal");
    }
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
