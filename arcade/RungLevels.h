#pragma once
// The enemy ladder's level lines. Each rung shows its level on a line of its own under the picture: "LVL 8"
// where the widest of the ladder's lines fits a rung on one line at the player's text size, the bare number
// where it does not (three rungs across a 4:3 phone's panel at the large sizes), so the level never covers
// the picture, never wraps, and keeps the size the player asked for. Every rung reads the same way.
#include <map>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/fwd.h"

namespace engine {
class TextMeasure;
}

namespace roost {

class RungLevels : public engine::Behaviour {
public:
    RungLevels();
    ~RungLevels() override;
    RungLevels(const RungLevels&) = delete;
    RungLevels& operator=(const RungLevels&) = delete;

    // The level of each rung, by the rung's object name (a child of this object with a "Level" label).
    std::map<std::string, int> levels;

    void Start() override;
    // Looks again when the rungs' width or the text size changes.
    void Update() override;

private:
    void Apply();
    std::unique_ptr<engine::TextMeasure> measure_;
    float width_ = -1;
    float scale_ = -1;
};

}  // namespace roost
