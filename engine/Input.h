#pragma once
// This frame's input: keys that went down and pointer events, in canvas units (origin top-left, height 720).
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class Key { Space, Escape, Back, F11 };

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
};

class Input {
public:
    // True when the key went down in this frame.
    bool GetKeyDown(Key key) const;

    // Queued by the window or a script; consumed by the next frame.
    void PressKey(Key key) { queuedKeys_.push_back(key); }
    void QueuePointer(PointerEvent e) { queuedPointer_.push_back(e); }
    void Click(Vec2 at) {
        QueuePointer({PointerEvent::Kind::Down, at});
        QueuePointer({PointerEvent::Kind::Up, at});
    }

    // Called by the runtime at the start of a frame: queued input becomes this frame's input.
    void BeginFrame();
    const std::vector<PointerEvent>& PointerEvents() const { return pointer_; }
    const std::vector<Key>& KeysDown() const { return keys_; }

private:
    std::vector<Key> queuedKeys_, keys_;
    std::vector<PointerEvent> queuedPointer_, pointer_;
};

}  // namespace engine
