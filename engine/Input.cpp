/*
 * Collects presses and pointer events in queues, which BeginFrame turns into the current frame's
 * lists, so input arriving mid-frame waits for the next one. Held keys and buttons live in
 * separate lists that change at once.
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

namespace {
template <class T>
void Hold(std::vector<T>& held, T what, bool down) {
    // Erasing first keeps one entry at most, so repeated downs need a single release.
    std::erase(held, what);
    if (down) held.push_back(what);
}
}  // namespace

bool Input::GetKey(Key key) const {
    return GetKeyDown(key) || std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end();
}

bool Input::GetPad(PadButton button) const {
    return GetPadDown(button) || std::find(heldPads_.begin(), heldPads_.end(), button) != heldPads_.end();
}

void Input::HoldKey(Key key, bool held) {
    Hold(heldKeys_, key, held);
}

void Input::HoldPad(PadButton button, bool held) {
    Hold(heldPads_, button, held);
}

void Input::ReleaseAll() {
    heldKeys_.clear();
    heldPads_.clear();
}

void Input::PressPad(PadButton button) {
    queuedPads_.push_back(button);
    if (button == PadButton::B) queuedKeys_.push_back(Key::Back);
}

void Input::Consume(Key key) {
    // The held list is untouched, so GetKey can still be true.
    std::erase(keys_, key);
}

void Input::BeginFrame() {
    keys_ = std::move(queuedKeys_);
    // A moved-from vector has no guaranteed contents, hence the clear.
    queuedKeys_.clear();
    pads_ = std::move(queuedPads_);
    queuedPads_.clear();
    pointer_ = std::move(queuedPointer_);
    queuedPointer_.clear();
}

}  // namespace engine
