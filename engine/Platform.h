#pragma once
// Where the platforms differ, in one place: a desktop or phone build and a web page. Everything else in the
// game is the same code on each; what a page does differently is chosen here, most of it at run time.
//
// - Frames: a window's loop runs here until it ends; a page hands each frame back to the browser, which
//   calls the next one at the display's pace (the loop must return between frames, and nothing waits).
// - Threads: a page without shared memory has none, so every path that shares work out has a serial form,
//   taken when ThreadsAvailable() is false.
// - Memory: the device's size in MB (SDL's figure; in a page, the browser's navigator.deviceMemory).
// - Sound: a page's browser mixes in float and calls the mixer on the page's own thread, and its audio
//   output costs a share of a core even while it plays silence; there the device takes float samples in
//   longer blocks, with the browser's latency for playback, and the output stops while nothing plays.
// - Quitting: a page cannot close itself, so it offers no way to quit.
// - Saves: a page keeps the data folder in the browser's storage; FileWritten copies each whole-file write
//   there (the page tells the player when the browser refuses it).
#include <functional>
#include <string>

namespace engine::platform {

// True when the host calls each frame itself (a page): RunFrames returns at once and the frames run later.
bool FramesFromHost();
// Calls `frame` until it returns false: in a loop here, or once per display frame from the host. A loop
// run by the host keeps `frame` (and what it reaches) alive past the caller's return.
void RunFrames(std::function<bool()> frame);
// Nothing is due for `seconds` unless an event comes: a host that calls the frames stops calling them until
// then or until the player does something (a browser left ticking every display frame spends a share of a
// core on a screen that does not change). A loop run here sleeps on its own and ignores this.
void IdleFor(double seconds);
// False where starting a thread cannot work; the shared-out work then runs on the calling thread.
bool ThreadsAvailable();
// The device's memory in megabytes, 0 when unknown.
int MemoryMB();
// Called before the window and its renderer are made: a page's drawing buffer is made there.
void PrepareDrawing();
// How the sound device is asked for: 32-bit float samples or 16-bit ones, and the frames the mixer is called
// for at a time.
struct SoundFormat {
    bool floatSamples = false;
    int frames = 1024;
};
SoundFormat SoundDeviceFormat();
// Called just before the sound device opens (a page makes its audio output there).
void PrepareSound();
// Whether any sound plays: a host whose output costs while it plays silence stops it while nothing plays,
// and starts it again at the next sound (what was started meanwhile plays from its beginning).
void SoundInUse(bool inUse);
// Whether the game may offer to quit.
bool CanQuit();
// A whole file was just written into `dir` (a save, the preferences): where the folder lives in storage
// of the host's, the write is copied there now.
void FileWritten(const std::string& dir);
// How many of those copies the host's storage has refused so far (a browser's quota, storage turned off):
// the game tells the player as it tells of a write the disk refused. Always 0 where there is no such copy.
int StoreRefusals();
// What a test driving the page from outside may ask the running game, one line in, one line out (a page
// answers Module._roost_probe; elsewhere nothing asks).
void SetProbe(std::function<std::string(const std::string&)> probe);

}  // namespace engine::platform
