/*
 * Hands input over frame by frame: presses gather in queues, and BeginFrame makes each queue the
 * current list, dropping the last frame's, so input queued during a frame shows in the next.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

bool Input::GetPadDown(PadButton button) const {
    return std::find(pads_.begin(), pads_.end(), button) != pads_.end();
}

void Input::PressPad(PadButton button) {
    queuedPads_.push_back(button);
    if (button == PadButton::B) queuedKeys_.push_back(Key::Back);
}

void Input::Consume(Key key) {
    std::erase(keys_, key);
}

void Input::BeginFrame() {
    keys_ = std::move(queuedKeys_);
    // A moved-from vector's contents are unspecified, so it is emptied explicitly.
    queuedKeys_.clear();
    pads_ = std::move(queuedPads_);
    queuedPads_.clear();
    pointer_ = std::move(queuedPointer_);
    queuedPointer_.clear();
}

}  // namespace engine
