#pragma once
// This frame's input: keys and gamepad buttons that went down and pointer events, in canvas units (origin
// top-left, height 720).
#include <vector>

#include "engine/Math.h"

namespace engine {

// Up/Down/Left/Right are the arrow keys, Tab and BackTab (Shift+Tab) step through the widgets in screen
// order, Enter presses the focused widget. A and D steer a rooster by hand (as Left and Right do).
enum class Key { Space, Escape, Back, F11, Up, Down, Left, Right, Tab, BackTab, Enter, A, D };

// A gamepad's buttons as the game reads them; the left stick arrives as the d-pad's directions.
enum class PadButton { A, B, Up, Down, Left, Right };

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
    int finger = 0;  // the mouse and scripts: 0; a touch: its finger's slot among those down, from 1
};

class Input {
public:
    // True when the key (or gamepad button) went down in this frame and was not taken by the widgets.
    bool GetKeyDown(Key key) const;
    bool GetPadDown(PadButton button) const;
    // True while the key (or gamepad button, the left stick's direction) is held down: from the frame it
    // went down until it is let go. A press queued alone (a script's key) is held for its own frame.
    bool GetKey(Key key) const;
    bool GetPad(PadButton button) const;

    // Queued by the window or a script; consumed by the next frame.
    void PressKey(Key key) { queuedKeys_.push_back(key); }
    // A gamepad's B is also the back key, so every screen's way back answers it.
    void PressPad(PadButton button);
    // The window's key and button releases; a press from the window also holds until its release.
    void HoldKey(Key key, bool held);
    void HoldPad(PadButton button, bool held);
    // Everything held is let go (the window lost the player's attention, so releases may never arrive).
    void ReleaseAll();
    void QueuePointer(PointerEvent e) { queuedPointer_.push_back(e); }
    void Click(Vec2 at) {
        QueuePointer({PointerEvent::Kind::Down, at});
        QueuePointer({PointerEvent::Kind::Up, at});
    }

    // Called by the runtime at the start of a frame: queued input becomes this frame's input.
    void BeginFrame();
    const std::vector<PointerEvent>& PointerEvents() const { return pointer_; }
    const std::vector<Key>& KeysDown() const { return keys_; }
    const std::vector<PadButton>& PadsDown() const { return pads_; }
    // The widgets took this press (an open list closed by Escape): the scenes do not see it this frame.
    void Consume(Key key);

private:
    std::vector<Key> queuedKeys_, keys_;
    std::vector<PadButton> queuedPads_, pads_;
    std::vector<Key> heldKeys_;
    std::vector<PadButton> heldPads_;
    std::vector<PointerEvent> queuedPointer_, pointer_;
};

}  // namespace engine
