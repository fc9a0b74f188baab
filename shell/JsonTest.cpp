/*
 * Runs one write, read and rewrite of a small record when the object starts, stopping quietly at
 * the first step that fails.
 */
#include "shell/JsonTest.h"

#include "engine/JsonRecord.h"
#include "engine/Runtime.h"
#include "saved/SaveFiles.h"

namespace roost {

void JsonTest::Start() {
    engine::Runtime& rt = runtime();
    constexpr auto kDir = engine::DataDir::Application;
    PlayerData data{.health = 10, .isRunning = true};
    // A failed write ends the test, so an older file is not read back as if it were this one.
    if (!WriteRecord(rt, file::kJsonTest, data, kDir)) return;
    LogRecord(data);

    std::optional<std::string> text = rt.storage.ReadText(file::kJsonTest, kDir);
    if (!text) return;
    std::optional<PlayerData> read = engine::FromJson<PlayerData>(*text, rt.log, file::kJsonTest);
    if (!read) return;
    read->health = 3;  // in memory only: the file keeps what it held
    // Writes the text as read, not the changed record: the log shows health 10 and then 3, while
    // the file still holds 10.
    rt.storage.WriteText(file::kJsonTest, *text, kDir);
    LogRecord(*read);
}

void JsonTest::LogRecord(const PlayerData& data) {
    runtime().log.Info("Health: " + std::to_string(data.health) +
                       " and Bool: " + (data.isRunning ? "True" : "False"));
}

}  // namespace roost
