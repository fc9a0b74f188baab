// Feeds arbitrary bytes to the reader of the kept fights (Fights.json): it must never crash, leak or hang;
// a refusal always says why, and fights it accepts write out and read back to the same text.
//
// Built and run by the fuzz build, from the seeds in fuzz/corpus/fights/:
//
//   cmake --preset fuzz && cmake --build --preset fuzz && ctest --preset fuzz
//   cd build-fuzz && ./fights_fuzzer -max_total_time=300 fuzz-corpus/fights ../fuzz/corpus/fights
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fight/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<std::vector<roost::FightRecord>> fights = roost::FightsFromJson(text, error);
    if (!fights) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = roost::FightsToJson(*fights);
    std::optional<std::vector<roost::FightRecord>> again = roost::FightsFromJson(written, error);
    if (!again || again->size() != fights->size() || roost::FightsToJson(*again) != written) std::abort();
    return 0;
}
