// Feeds arbitrary bytes to the record reader: it must never crash, leak, hang or hand back a record whose
// text does not read back the same.
//
// Built and run by the fuzz build, from the seeds in fuzz/corpus/record/:
//
//   cmake --preset fuzz && cmake --build --preset fuzz && ctest --preset fuzz
//   cd build-fuzz && ./record_fuzzer -max_total_time=300 fuzz-corpus/record ../fuzz/corpus/record
//
// A crash leaves its input in build-fuzz/fuzz-crashes/record/; `build-fuzz/record_fuzzer <file>` reruns it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/JsonRecord.h"
#include "engine/Log.h"

namespace {

struct FuzzRecord {
    std::int32_t count = 0;
    float amount = 0;
    bool flag = false;
    std::string name;
    template <class F>
    void Fields(F&& field) {
        field("count", count);
        field("amount", amount);
        field("flag", flag);
        field("name", name);
    }
};

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    log.echoToStderr = false;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<FuzzRecord> record = engine::FromJson<FuzzRecord>(text, log, "fuzz");
    if (!record) {
        // Every refusal says why.
        if (log.Lines().size() != 1 || log.Lines()[0].level != engine::LogLevel::Error) std::abort();
        return 0;
    }
    // An accepted record says at most which fields it lacked.
    const auto& lines = log.Lines();
    if (lines.size() > 1 || (lines.size() == 1 && lines[0].level != engine::LogLevel::Warning)) std::abort();

    // What was accepted writes out and reads back unchanged.
    const std::string written = engine::ToJson(*record);
    std::optional<FuzzRecord> again = engine::FromJson<FuzzRecord>(written, log, "fuzz");
    if (!again || again->count != record->count || !SameBits(again->amount, record->amount) ||
        again->flag != record->flag || again->name != record->name)
        std::abort();
    if (engine::ToJson(*again) != written) std::abort();
    return 0;
}
