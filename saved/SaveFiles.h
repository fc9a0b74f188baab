#pragma once
// Reading and writing the saved records. Writes go through the engine's atomic whole-file write, so a crash
// between "delete the old file" and "write the new one" can never lose the save.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/JsonRecord.h"
#include "engine/Runtime.h"
#include "saved/Records.h"
#include "saved/SaveNames.h"

namespace roost {

// Writes the record as the whole file; returns the JSON text written, or nothing when the write failed
// (logged; the old file is then intact).
template <class R>
std::optional<std::string> WriteRecord(engine::Runtime& rt, const std::string& name, const R& record,
                                       engine::DataDir dir = engine::DataDir::Persistent) {
    std::string json = engine::ToJson(record);
    if (!rt.storage.WriteText(name, json, dir)) return std::nullopt;
    return json;
}

// How reading a record went.
enum class ReadStatus { Ok, Missing, Unreadable };

template <class R>
struct ReadResult {
    ReadStatus status;
    R record{};
};

// Reads a whole record. A file that holds no whole record, or something in the file's place that is not a
// save (a FIFO, a directory, a link out of the data directory, a file far too large), is logged, kept aside
// under another name (never overwritten or deleted) and reported as Unreadable; the caller then goes on as if
// it were missing.
template <class R>
ReadResult<R> ReadRecord(engine::Runtime& rt, const std::string& name,
                         engine::DataDir dir = engine::DataDir::Persistent) {
    engine::FileRead read = rt.storage.Read(name, dir);
    if (read.outcome == engine::ReadOutcome::Missing) return {ReadStatus::Missing};
    std::optional<R> record;
    if (read.outcome == engine::ReadOutcome::Ok)
        record = engine::FromJson<R>(read.text, rt.log, name);
    else
        rt.log.Error("Cannot read " + name + ": " + read.why);
    if (record) return {ReadStatus::Ok, *record};
    std::string aside = rt.storage.KeepAside(name, dir);
    rt.log.Error(name + " is damaged; kept as " +
                 (aside.empty() ? std::string("(could not move it)") : aside));
    return {ReadStatus::Unreadable};
}

// Gold arithmetic that holds at the 32-bit limits instead of wrapping round.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

// Grants an arcade rooster by its stem: writes the initial record when the file is missing or holds no whole
// record, and leaves a whole record as it is, so a second grant never loses progress. Only the three known
// stems name a file; any other name grants nothing (logged) and returns nothing. Returns the file's text.
std::optional<std::string> GrantRooster(engine::Runtime& rt, const std::string& stem);

}  // namespace roost
