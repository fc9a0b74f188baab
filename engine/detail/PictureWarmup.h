#pragma once
// The pictures of a run's first screens, made ahead on worker threads while the main thread starts SDL and
// opens the window: read back from the disk raster cache, or rasterised, exactly as the SvgCache makes them
// (SvgCache::Load). The SvgCache takes a picture from here when it is asked for one the warm-up has or is
// making (waiting for that one if it is still in progress), so nothing is made twice.
//
// Which pictures: a short list kept beside the rasters, one per first scene and window size, written by the
// run before from what its first screens drew (FirstScreens*). The game ships such lists, made by the built
// game itself, for its default window size. A list is outside input: a line that is not a picture of the
// game's assets at a sane size is skipped, and said once.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/detail/SvgCache.h"

namespace engine {
class Log;
}

namespace engine::detail {

// At most this many pictures in a list: the first screens draw a few dozen.
inline constexpr std::size_t kMaxFirstScreenPictures = 64;
// A picture the first screens did not draw stays on the list for this many runs more: a screen that picks
// one of a few pictures at random (the loading screen's art) then has them all made ahead.
inline constexpr int kMaxFirstScreenAge = 8;

// A line of the list: a picture and the runs since the first screens last drew it.
struct FirstScreenPicture {
    PictureAsked picture;
    int age = 0;
    bool operator==(const FirstScreenPicture&) const = default;
};

// The list's file name for a first scene at a window size ("first-screens-LoadingScene-1280x720.txt").
std::string FirstScreensName(const std::string& scene, int w, int h);
// The folder, inside the game's assets, of the lists the game ships.
inline constexpr const char* kFirstScreensFolder = "first-screens";

// The list at `file` (read through SDL's file layer, so a phone's packaged assets too), its paths made full
// under `assetRoot`. Nothing, and no log line, when there is no such file; a line that is not a picture of
// the assets at a sane size (a path out of the folder, absolute, odd bytes, a number out of range) is
// skipped, with one log line for the file.
std::optional<std::vector<FirstScreenPicture>> ReadFirstScreens(const std::string& file,
                                                                const std::string& assetRoot, Log& log);
// The next run's list: the pictures drawn this run, in the order drawn, then the ones of the last list not
// drawn, a run older (past kMaxFirstScreenAge they go); at most kMaxFirstScreenPictures, each once.
std::vector<FirstScreenPicture> NextFirstScreens(const std::vector<PictureAsked>& drawn,
                                                 const std::vector<FirstScreenPicture>& last);
// The list's text, its paths relative to `assetRoot` (a picture outside it is left out).
std::string FirstScreensText(const std::vector<FirstScreenPicture>& pictures, const std::string& assetRoot);
// Writes the text aside and renames it over `file`, unless the file already holds exactly that. False when
// it could not be written.
bool WriteFirstScreens(const std::string& file, const std::string& text);

class PictureWarmup {
public:
    // Starts making the pictures on `threads` - 1 threads (at least one; a core is left to the thread that
    // starts SDL), the largest first, with their rasters kept in `diskDir` (empty: none). A picture the last
    // run did not draw (an age above 0) is read back, but rasterised only once the others are made: on a
    // first start that is work for pictures a screen may not pick. `onStart`, for
    // tests, runs on the worker just before it starts a picture.
    PictureWarmup(const std::vector<FirstScreenPicture>& pictures, std::string diskDir, int threads,
                  std::function<void(const PictureAsked&)> onStart = {});
    ~PictureWarmup();
    PictureWarmup(const PictureWarmup&) = delete;
    PictureWarmup& operator=(const PictureWarmup&) = delete;

    // The picture when the warm-up made it (waiting while it is being made); nothing when it is not one of
    // the warm-up's, or was not started yet (it is then left to the caller, and the warm-up skips it). Each
    // picture is handed out once. Safe on any thread.
    std::optional<SvgCache::Loaded> Take(const PictureAsked& picture);
    // Stops: pictures not started are dropped, whatever was never taken is freed, and the ones in progress
    // are dropped when done (the destructor joins the threads).
    void Stop();
    // Pictures the warm-up read back or rasterised, and the ones of them handed out.
    std::size_t Made() const;
    std::size_t Taken() const;
    std::size_t Listed() const { return entries_.size(); }

private:
    // Later: not drawn last time and not on disk, rasterised once nothing else is left (Guessing); a frame
    // that asks for one being guessed makes it itself.
    enum class State { Waiting, Making, Made, Gone, Later, Guessing };
    struct Entry {
        PictureAsked picture;
        int bands = 1;
        bool rasterise = true;
        State state = State::Waiting;
        SvgCache::Loaded loaded;
    };
    void Work();

    std::string diskDir_;
    std::function<void(const PictureAsked&)> onStart_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::vector<Entry> entries_;  // largest first
    std::size_t next_ = 0;
    std::size_t made_ = 0, taken_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine::detail
