#pragma once
// The program around a runtime: SDL, the window or an off-screen surface, the frame loop and the events.
//
// Window: a resizable "Roost" window, an accelerated renderer with vertical sync when there is one (else the
// software renderer, capped at 60 frames a second), F11 for full screen, Escape, a phone's back key, the
// arrows, Tab, Enter and Space queued as keys, gamepads (SDL's game-controller layer with the mapping
// database SDL ships, plugged in and out while the game runs) queued as gamepad buttons, mouse and touch
// queued as pointer events in canvas units (the same path a script's click takes), and going to the
// background pauses time and sound until the app returns. The gamepads and the sound device are looked for
// once the first screen is on show (a frame with nothing new to draw, or a quarter of a second after the
// first frame), so the player sees the game before either is ready; sounds asked for before then start when
// the device is open.
//
// Headless: SDL's dummy video driver, no sound, a software renderer onto a 1280x720 surface; frames step
// the fixed real-time delta and nothing is drawn unless a screenshot asks for it.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/fwd.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Renderer;
class OffscreenTarget;
class SdlAudio;

struct AppOptions {
    bool headless = false;
    int width = 1280;  // window size, or the off-screen surface's size
    int height = 720;
    std::string title = "Roost";
    std::string assetRoot;  // where the game's assets are: the window's icon is read from there
};

class App {
public:
    App(Runtime& runtime, AppOptions options);
    // Puts the runtime back on silent audio before SDL goes, so nothing outlives the mixer.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts SDL and opens the window (or the surface). False, with a log line, when that fails.
    bool Open();
    // Window: runs frames until the game quits or the window is closed; maxFrames > 0 stops after that many.
    // In a page it returns at once and the browser runs the frames (platform::RunFrames): the App must then
    // outlive the caller.
    void Run(int maxFrames = 0);
    // Draws the current frame and writes it as PNG. False, with a log line, on failure.
    bool Screenshot(const std::string& path);

    // One SDL event: keys, pointer, window and application events. Public so tests can feed events.
    void HandleEvent(const SDL_Event& event);
    bool Paused() const { return paused_; }
    bool Closed() const { return closed_; }
    // Changes the picture's size: the window's, or the off-screen surface's (a new one). The canvas follows
    // at once. False, with a log line, when the surface cannot be made.
    bool Resize(int width, int height);

    // A point in window coordinates as a point on the canvas (720 units high, width by the aspect), below
    // the advert banner's strip when it shows.
    Vec2 WindowToCanvas(Vec2 windowPoint, Vec2 windowSize) const;

private:
    // The canvas follows the drawn size; called on every window event and before every frame, so a change of
    // size (F11, a drag, a rotation) lays the screen out again before anything is drawn or pressed.
    void UpdateAspect();
    void SetPaused(bool paused);
    void StartDevices();
    Vec2 WindowSize() const;
    // One turn of the frame loop: the events, a step, a draw when something changed, and (when nothing else
    // paces the frames) the wait for the next. False when the loop is over.
    bool Frame();
    struct Loop;
    std::unique_ptr<Loop> loop_;

    Runtime& runtime_;
    AppOptions options_;
    bool sdlStarted_ = false;
    bool devicesStarted_ = false;
    SdlAudio* audio_ = nullptr;  // owned by the runtime's audio system once the devices are started
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::unique_ptr<Renderer> renderer_;
    bool vsync_ = false;
    bool paused_ = false;
    bool closed_ = false;
    bool fullscreen_ = false;
    bool redraw_ = true;  // the window lost its picture (exposed, resized, back from the background)
    bool mouseDown_ = false;
    std::vector<long long> fingers_;  // the fingers down by slot (slot i + 1), -1 for a free slot
    std::vector<int> pads_;           // SDL's instance ids of the gamepads plugged in and opened
    int stickX_ = 0, stickY_ = 0;     // where the left stick points: -1, 0 or 1 on each axis
};

}  // namespace engine
