// The window: its SDL window and renderer, the events turned into input, and the frame loop.
// [SECTION] helpers      keys and pad buttons held down, the clock, the window's class and icon
// [SECTION] window       open, resize, the aspect, the gamepads and the sound, the pause
// [SECTION] events       what each SDL event does to the run
// [SECTION] frame loop   stepping, drawing, pacing and the first-screen stamp
// [SECTION] screenshot   the drawn frame as a PNG
#include "engine/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SdlAudio.h"
#include "picture/Pictures.h"
#include "picture/Png.h"

namespace engine {

// [SECTION] helpers -----------------------------------------------------------------------------------------

namespace {
constexpr float kMaxFrameDelta = 0.1f;  // a stall (a drag of the window, a breakpoint) is not a time jump
// The longest a still window sleeps before it looks again, for changes no part of the engine announces.
constexpr double kMaxIdleWait = 0.5;
// How often a still window looks whether a sound it asked for can start.
constexpr double kSoundPoll = 0.005;
// The longest the gamepads and the sound device wait for the first screen to settle.
constexpr double kDevicesAfter = 0.25;

// The keys and pad buttons the game reads; `held`: a scene may read its holding too (a rooster steered by
// hand).
template <class Code, class Name>
struct Named {
    Code code;
    Name name;
    bool held;
};
constexpr Named<SDL_Keycode, Key> kKeys[] = {
    {SDLK_UP, Key::Up, true},
    {SDLK_DOWN, Key::Down, true},
    {SDLK_LEFT, Key::Left, true},
    {SDLK_RIGHT, Key::Right, true},
    {SDLK_TAB, Key::Tab, false},
    {SDLK_RETURN, Key::Enter, false},
    {SDLK_KP_ENTER, Key::Enter, false},
    {SDLK_ESCAPE, Key::Escape, false},
    {SDLK_AC_BACK, Key::Back, false},
    {SDLK_SPACE, Key::Space, false},
    {SDLK_a, Key::A, true},
    {SDLK_d, Key::D, true},
    {SDLK_F11, Key::F11, false},
};
constexpr Named<Uint8, PadButton> kPads[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A, false},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B, false},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up, true},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down, true},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left, true},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right, true},
};
// The row of `code`; null for a key or button the game does not read.
template <class Code, class Name, std::size_t N>
const Named<Code, Name>* NameOf(const Named<Code, Name> (&rows)[N], Code code) {
    for (const auto& row : rows)
        if (row.code == code) return &row;
    return nullptr;
}

long long EpochMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The desktop ties the window to the game's menu entry by its class on X11 (the entry's StartupWMClass) and
// by its id on Wayland; SDL would take the binary's name, which a renamed copy changes. A player's own is
// kept.
void NameTheWindowsClass() {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", ROOST_WINDOW_CLASS, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ROOST_APP_ID, 0);
}

// The title bar's and the task switcher's icon: the game's icon art, rasterised by the build as a BMP, which
// SDL reads by itself (SDL_image is not loaded yet). An asset folder without it keeps the desktop's default.
void SetWindowIcon(SDL_Window* window, const std::string& assetRoot, Log& log) {
    const std::string path = assetRoot + "/" + ROOST_WINDOW_ICON;
    SDL_Surface* icon = SDL_LoadBMP(path.c_str());
    if (!icon) {
        log.Info("No window icon: " + path + " (" + SDL_GetError() + ")");
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

// [SECTION] window ------------------------------------------------------------------------------------------

// What the frame loop carries from one frame to the next.
struct App::Loop {
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int maxFrames = 0;
    int frames = 0;
    double slept = 0;  // how long the last frame's sleep was planned for: that much time may pass at once
    bool firstShown = false;
    Uint64 firstAt = 0;
    std::string scene;
    bool sceneToSay = false;  // the window has yet to show the scene the log last changed to
    Uint64 idleUntil = 0;     // paced by the host: nothing is due before this, so its frames are passed over
};

App::App(Runtime& runtime, AppOptions options) : runtime_(runtime), options_(std::move(options)) {}

App::~App() {
    for (int id : pads_)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
    renderer_.reset();
    offscreen_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (audio_) runtime_.audio.SetBackend(std::make_unique<SilentAudio>());
    if (sdlStarted_) SDL_Quit();
}

bool App::Open() {
    if (options_.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    NameTheWindowsClass();
    // The phone's back key must arrive as a key, not close the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        runtime_.log.Error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;

    if (options_.headless) {
        offscreen_ = std::make_unique<OffscreenTarget>(options_.width, options_.height);
        if (!offscreen_->Ok()) {
            runtime_.log.Error(std::string("No off-screen surface: ") + SDL_GetError());
            return false;
        }
        renderer_ = std::make_unique<Renderer>(runtime_, offscreen_->Sdl());
        UpdateAspect();
        return true;
    }

    platform::PrepareDrawing();
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        runtime_.log.Error(std::string("The window could not be opened: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 640, 360);
    SetWindowIcon(window_, options_.assetRoot, runtime_.log);
    // A player is there to press close, so a finished advert waits for them.
    runtime_.ads.waitForClose = true;
    // Hours of play must not grow the in-memory log without end.
    runtime_.log.maxLines = 20000;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) {
        runtime_.log.Info("No accelerated renderer; drawing in software");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        runtime_.log.Error(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    renderer_ = std::make_unique<Renderer>(runtime_, sdlRenderer_);
    renderer_->SetLayerCaching((info.flags & SDL_RENDERER_TARGETTEXTURE) != 0);
    renderer_->SetGpuDrawing((info.flags & SDL_RENDERER_SOFTWARE) == 0);
    // A new screen's backdrops come soft for two frames, then sharp, rather than a whole raster later.
    renderer_->Pictures().SetQuickFirst(true);
    UpdateAspect();
    // Sounds asked for by the first frames wait in the backend until the device is open.
    auto audio = SdlAudio::Create(runtime_.log);
    audio_ = audio.get();
    runtime_.audio.SetBackend(std::move(audio));

    return true;
}

bool App::Resize(int width, int height) {
    options_.width = width;
    options_.height = height;
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
    } else if (offscreen_) {
        auto surface = std::make_unique<OffscreenTarget>(width, height);
        if (!surface->Ok()) {
            runtime_.log.Error(std::string("No off-screen surface: ") + SDL_GetError());
            return false;
        }
        renderer_.reset();  // its textures belong to the old surface
        offscreen_ = std::move(surface);
        renderer_ = std::make_unique<Renderer>(runtime_, offscreen_->Sdl());
    }
    UpdateAspect();
    return true;
}

Vec2 App::WindowSize() const {
    int w = options_.width, h = options_.height;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void App::UpdateAspect() {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_->Target(), &w, &h);
    if (w > 0 && h > 0) runtime_.ui.SetScreenAspect(static_cast<float>(w) / h);
}

Vec2 App::WindowToCanvas(Vec2 p, Vec2 windowSize) const {
    if (windowSize.x <= 0 || windowSize.y <= 0) return {};
    return runtime_.ui.ScreenToCanvas({p.x / windowSize.x, p.y / windowSize.y});
}

// After the first screen is on show: the player sees the game before the gamepads and the sound are looked
// for. Gamepads already plugged in arrive as "device added" events, like the ones plugged in later; sounds
// asked for meanwhile start once the device is open (SdlAudio).
void App::StartDevices() {
    devicesStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        runtime_.log.Warning(std::string("No gamepads: ") + SDL_GetError());
    if (audio_) audio_->OpenDevice();
}

void App::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.audio.Backend().PauseAll(paused);
    runtime_.log.Info(paused ? "Paused in the background" : "Back from the background");
}

// [SECTION] events ------------------------------------------------------------------------------------------

void App::HandleEvent(const SDL_Event& e) {
    auto pointer = [&](PointerEvent::Kind kind, Vec2 at, int finger = 0) {
        runtime_.input.QueuePointer({kind, at, finger});
    };
    // A finger's slot among those down, from 1 (the mouse is 0), kept while it stays down.
    auto slotOf = [&](long long id, bool take) -> int {
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == id) return static_cast<int>(i) + 1;
        if (!take) return 0;
        for (std::size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] < 0) {
                fingers_[i] = id;
                return static_cast<int>(i) + 1;
            }
        fingers_.push_back(id);
        return static_cast<int>(fingers_.size());
    };
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateAspect();
                    redraw_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redraw_ = true;
                    break;
                // A window that loses the player's attention holds the game still until it comes back.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    runtime_.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime_.SetFocus(true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            // Held arrows and Tab repeat, to run along a row; other keys count once per press.
            const SDL_Keycode sym = e.key.keysym.sym;
            const bool steps = sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_LEFT || sym == SDLK_RIGHT ||
                               sym == SDLK_TAB;
            if (e.key.repeat && !steps) break;
            const auto* key = NameOf(kKeys, sym);
            if (!key) break;
            if (!e.key.repeat && key->held) runtime_.input.HoldKey(key->name, true);
            if (key->name == Key::Tab && (e.key.keysym.mod & KMOD_SHIFT)) {
                runtime_.input.PressKey(Key::BackTab);
                break;
            }
            if (key->name == Key::F11) {
                fullscreen_ = !fullscreen_;
                if (window_)
                    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                UpdateAspect();
            }
            runtime_.input.PressKey(key->name);
            break;
        }
        case SDL_KEYUP:
            if (const auto* key = NameOf(kKeys, e.key.keysym.sym); key && key->held)
                runtime_.input.HoldKey(key->name, false);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (const auto* pad = NameOf(kPads, e.cbutton.button); pad && pad->held)
                runtime_.input.HoldPad(pad->name, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (std::find(pads_.begin(), pads_.end(), id) != pads_.end()) {
                    SDL_GameControllerClose(pad);  // already open: the second open only added a reference
                    break;
                }
                pads_.push_back(id);
                const char* name = SDL_GameControllerName(pad);
                runtime_.log.Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            } else {
                runtime_.log.Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                std::erase(pads_, e.cdevice.which);
                SDL_GameControllerClose(pad);
                runtime_.log.Info("Gamepad disconnected");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto* pad = NameOf(kPads, e.cbutton.button)) {
                if (pad->held) runtime_.input.HoldPad(pad->name, true);
                runtime_.input.PressPad(pad->name);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The left stick steps once each time it is pushed past half way, and again after it came back.
            constexpr int kPush = 16000, kRest = 8000;
            auto step = [&](int& held, int value, PadButton less, PadButton more) {
                int now = value > kPush ? 1 : value < -kPush ? -1 : (std::abs(value) < kRest ? 0 : held);
                if (now != held && now != 0) runtime_.input.PressPad(now > 0 ? more : less);
                if (now != held) {
                    runtime_.input.HoldPad(less, now < 0);
                    runtime_.input.HoldPad(more, now > 0);
                }
                held = now;
            };
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                step(stickX_, e.caxis.value, PadButton::Left, PadButton::Right);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                step(stickY_, e.caxis.value, PadButton::Up, PadButton::Down);
            break;
        }
        // A touch also arrives as a made-up mouse event; only the touch itself counts.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            pointer(PointerEvent::Kind::Down,
                    WindowToCanvas({float(e.button.x), float(e.button.y)}, WindowSize()));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointer(PointerEvent::Kind::Move,
                    WindowToCanvas({float(e.motion.x), float(e.motion.y)}, WindowSize()));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            pointer(PointerEvent::Kind::Up,
                    WindowToCanvas({float(e.button.x), float(e.button.y)}, WindowSize()));
            break;
        // Touch positions are 0..1 of the window. Every finger's touches arrive, each with its slot: a thumb
        // may hold the joystick while the other presses a button.
        case SDL_FINGERDOWN:
            pointer(PointerEvent::Kind::Down, runtime_.ui.ScreenToCanvas({e.tfinger.x, e.tfinger.y}),
                    slotOf(e.tfinger.fingerId, true));
            break;
        case SDL_FINGERMOTION:
            if (int slot = slotOf(e.tfinger.fingerId, false))
                pointer(PointerEvent::Kind::Move, runtime_.ui.ScreenToCanvas({e.tfinger.x, e.tfinger.y}),
                        slot);
            break;
        case SDL_FINGERUP:
            if (int slot = slotOf(e.tfinger.fingerId, false)) {
                fingers_[static_cast<std::size_t>(slot) - 1] = -1;
                pointer(PointerEvent::Kind::Up, runtime_.ui.ScreenToCanvas({e.tfinger.x, e.tfinger.y}), slot);
            }
            break;
        default:
            break;
    }
}

// [SECTION] frame loop --------------------------------------------------------------------------------------

void App::Run(int maxFrames) {
    loop_ = std::make_unique<Loop>();
    loop_->maxFrames = maxFrames;
    loop_->scene = runtime_.scenes.ActiveSceneName();
    redraw_ = true;
    // A page's browser calls the frames itself, at the display's pace, after this returns.
    platform::RunFrames([this] { return Frame(); });
}

bool App::Frame() {
    Loop& l = *loop_;
    const bool paced = platform::FramesFromHost();  // the host waits between frames: nothing sleeps here
    if (closed_ || runtime_.QuitRequested()) return false;
    // The host calls every display frame; while nothing is due and no event waits, the frame is passed over,
    // as a window sleeps (below).
    if (paced && SDL_GetPerformanceCounter() < l.idleUntil && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        return true;
    l.idleUntil = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (closed_) return false;
    UpdateAspect();
    if (paused_) {
        if (!paced)
            SDL_WaitEventTimeout(nullptr, 100);
        else
            platform::IdleFor(kMaxIdleWait);
        l.last = SDL_GetPerformanceCounter();  // the time away is not game time
        redraw_ = true;
        return true;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float delta = std::min(static_cast<float>(kMaxFrameDelta + l.slept),
                           static_cast<float>((now - l.last) / l.frequency));
    l.last = now;
    l.slept = 0;
    runtime_.Step(delta);
    if (runtime_.QuitRequested()) return false;
    // One line per screen change: the trail a player's session leaves in the log. A window says it once
    // the new screen is on it, with the moment, for start-up timings (tools/window_startup.sh).
    if (std::string active = runtime_.scenes.ActiveSceneName(); active != l.scene) {
        l.scene = active;
        l.sceneToSay = !offscreen_;
        if (offscreen_) runtime_.log.Info("Scene " + l.scene);
    }
    // A frame that would look exactly like the one on screen is not drawn.
    bool drawn = false;
    if (renderer_ && (renderer_->Prepare() || redraw_ || offscreen_)) {
        renderer_->Render();
        if (!offscreen_) SDL_RenderPresent(sdlRenderer_);
        if (!offscreen_ && !l.firstShown) {
            // The moment a player sees the game, for start-up timings (tools/window_startup.sh).
            l.firstShown = true;
            l.firstAt = SDL_GetPerformanceCounter();
            runtime_.log.Info("First frame on screen, first_frame_epoch_ms=" + std::to_string(EpochMs()));
        }
        if (l.sceneToSay) {
            l.sceneToSay = false;
            runtime_.log.Info("Scene " + l.scene +
                              ", on screen at scene_frame_epoch_ms=" + std::to_string(EpochMs()));
        }
        drawn = true;
        redraw_ = false;
    }
    if (l.maxFrames > 0 && ++l.frames >= l.maxFrames) return false;
    // The first screen comes up before the devices are looked for: once a frame has nothing new to draw
    // and no picture left to sharpen, or kDevicesAfter after the first frame on a screen that keeps moving.
    if (l.firstShown && !devicesStarted_ &&
        ((!drawn && !renderer_->Pictures().Settling()) ||
         (SDL_GetPerformanceCounter() - l.firstAt) / l.frequency >= kDevicesAfter))
        StartDevices();
    if (audio_) audio_->Update();
    if (!offscreen_ && paced && !drawn) {
        double wait = std::clamp(runtime_.NextChangeIn(), 1.0 / 60, kMaxIdleWait);
        // A picture drawn from a stand-in raster turns sharp once its size has held a few frames.
        if (renderer_->Pictures().Settling()) wait = 1.0 / 60;
        if (audio_ && audio_->AnyWaiting()) wait = std::min(wait, kSoundPoll);
        l.idleUntil = now + static_cast<Uint64>(wait * l.frequency);
        l.slept = wait;
        // Longer than a display frame: the host's frames stop until then or the player's next event.
        if (wait > 1.5 / 60) platform::IdleFor(wait);
    }
    if (!offscreen_ && !paced) {
        if (vsync_ != (runtime_.vSyncCount > 0) &&
            SDL_RenderSetVSync(sdlRenderer_, runtime_.vSyncCount > 0) == 0)
            vsync_ = runtime_.vSyncCount > 0;
        double target = runtime_.targetFrameRate > 0 ? 1.0 / runtime_.targetFrameRate : 1.0 / 60;
        double spent = (SDL_GetPerformanceCounter() - now) / l.frequency;
        if (drawn) {
            // The present waited for the display; without vertical sync the frame rate is kept here.
            if (!vsync_ && spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000));
        } else {
            // Nothing moved: sleep until an event or the next thing due, looking again at the display's
            // pace while something changes unseen and at least every kMaxIdleWait.
            double wait = std::clamp(runtime_.NextChangeIn(), target, kMaxIdleWait) - spent;
            // A picture drawn from a stand-in raster turns sharp once its size has held a few frames.
            if (renderer_->Pictures().Settling()) wait = std::min(wait, target - spent);
            // A sound waiting for its clip or the device starts within a few milliseconds of it.
            if (audio_ && audio_->AnyWaiting()) wait = std::min(wait, kSoundPoll);
            if (wait > 0) {
                const Uint64 before = SDL_GetPerformanceCounter();
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000)));
                l.slept = wait;
                // A run of N frames lasts as long as N frames at the display's pace, still or not.
                if (l.maxFrames > 0)
                    l.frames +=
                        static_cast<int>((SDL_GetPerformanceCounter() - before) / l.frequency / target);
            }
        }
    }
    return true;
}

// [SECTION] screenshot --------------------------------------------------------------------------------------

bool App::Screenshot(const std::string& path) {
    if (!renderer_) {
        runtime_.log.Error("Screenshot " + path + " failed: nothing to draw on");
        return false;
    }
    renderer_->Draw();
    bool ok = false;
    if (offscreen_) {
        ok = offscreen_->SavePng(path);
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
        // Read back as ARGB8888, the layout SDL's OpenGL renderer reads frames in: copied, not converted.
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
            ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) ==
                     0 &&
                 picture::SavePng(s, path);
            SDL_FreeSurface(s);
        }
    }
    if (!ok) runtime_.log.Error("Screenshot " + path + " failed: " + SDL_GetError());
    return ok;
}

}  // namespace engine
