#pragma once
// Developer test: writes a small record to "Save.json" in the application data directory, reads it back and
// writes the text it read unchanged, logging the record each way.
#include "engine/Behaviour.h"
#include "saved/Records.h"

namespace roost {

class JsonTest : public engine::Behaviour {
public:
    using PlayerData = JsonTestPlayerData;

    void Start() override;

private:
    void LogRecord(const PlayerData& data);
};

}  // namespace roost
