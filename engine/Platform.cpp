#include "engine/Platform.h"

#include <SDL.h>

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

namespace {
std::function<std::string(const std::string&)>& Probe() {
    static std::function<std::string(const std::string&)> probe;
    return probe;
}
}  // namespace

void SetProbe(std::function<std::string(const std::string&)> probe) {
    Probe() = std::move(probe);
}

#ifndef __EMSCRIPTEN__

bool FramesFromHost() {
    return false;
}

void RunFrames(std::function<bool()> frame) {
    const std::function<bool()> run = std::move(frame);
    while (run()) {
    }
}

void IdleFor(double /*seconds*/) {}

bool ThreadsAvailable() {
    return true;
}

int MemoryMB() {
    return SDL_GetSystemRAM();
}

void PrepareDrawing() {}

SoundFormat SoundDeviceFormat() {
    return {};
}

void PrepareSound() {}

void SoundInUse(bool /*inUse*/) {}

bool CanQuit() {
    return true;
}

void FileWritten(const std::string& /*dir*/) {}

int StoreRefusals() {
    return 0;
}

#else  // a page: the JavaScript side is web/roost-page.js, which defines Module.roost

// Inline JavaScript names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace {
void Step(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if (!(*frame)()) {
        emscripten_cancel_main_loop();
        delete frame;
    }
}
}  // namespace

bool FramesFromHost() {
    return true;
}

void RunFrames(std::function<bool()> frame) {
    // No simulated endless loop: main returns, and the frames run on from the browser.
    emscripten_set_main_loop_arg(Step, new std::function<bool()>(std::move(frame)), 0, 0);
}

void IdleFor(double seconds) {
    // The page stops the browser's frames and starts them again on the player's next event, on the page
    // coming back into view, or when the time is up (web/roost-page.js, Module.roost.idle).
    const int ms = static_cast<int>(seconds * 1000);
    const bool held =
        EM_ASM_INT({ return Module.roost && Module.roost.idle ? Module.roost.idle($0) : 0; }, ms);
    if (held) emscripten_pause_main_loop();
}

bool ThreadsAvailable() {
#ifdef __EMSCRIPTEN_PTHREADS__
    return true;
#else
    return false;
#endif
}

int MemoryMB() {
    // navigator.deviceMemory is in gigabytes, rounded to a power of two and capped at 8; browsers without it
    // (Firefox, Safari) leave it out, and then a phone's 2 GB is assumed.
    const int mb = EM_ASM_INT({
        var m = navigator.deviceMemory;
        return m > 0 ? Math.round(m * 1024) : 0;
    });
    return mb > 0 ? mb : 2048;
}

void PrepareDrawing() {
    // No depth or stencil buffer: drawing in 2D reads neither, and a browser clears each of them before
    // every frame, a pass over the whole screen apiece on a software renderer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

SoundFormat SoundDeviceFormat() {
    // The browser's own format (16-bit samples would pass through a conversion step on every call), and
    // twice the blocks: the mixer runs on the page's thread, each call a hop from the browser's audio
    // thread.
    return {.floatSamples = true, .frames = 2048};
}

void PrepareSound() {
    // SDL takes the audio output it finds here. Made with the latency browsers use for playback instead of
    // the lowest: their audio thread then wakes several times less often, a share of a core a still menu
    // with its tune saves, for a few hundredths of a second more between a hit and its sound.
    EM_ASM({
        var sdl = Module['SDL2'] = Module['SDL2'] || {};
        if (sdl.audioContext || typeof AudioContext == 'undefined') return;
        try {
            sdl.audioContext = new AudioContext({latencyHint : 'playback'});
        } catch (e) {
            return;  // SDL makes one of its own
        }
        autoResumeAudioContext(sdl.audioContext);
    });
}

void SoundInUse(bool inUse) {
    EM_ASM(
        {
            if (Module.roost && Module.roost.sound) Module.roost.sound($0);
        },
        inUse);
}

bool CanQuit() {
    return false;
}

void FileWritten(const std::string& dir) {
    EM_ASM(
        {
            if (Module.roost && Module.roost.persist) Module.roost.persist(UTF8ToString($0));
        },
        dir.c_str());
}

int StoreRefusals() {
    return EM_ASM_INT({ return Module.roost && Module.roost.refusals ? Module.roost.refusals() : 0; });
}

#endif

}  // namespace engine::platform

#ifdef __EMSCRIPTEN__
// The page calls this when frames held by IdleFor are wanted again.
extern "C" EMSCRIPTEN_KEEPALIVE void roost_wake() {
    emscripten_resume_main_loop();
}

// The page's test asks through this (web/test_page.py); the answer stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roost_probe(const char* question) {
    static std::string answer;
    auto& probe = engine::platform::Probe();
    answer = probe && question ? probe(question) : std::string();
    return answer.c_str();
}
#endif
