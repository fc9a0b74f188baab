#pragma once
// Sound through SDL_mixer. Clips are loaded once per file and kept; each play gets a mixer channel. The ids
// handed out carry the channel's play count, so a source whose sound has ended cannot stop or change a later
// sound that happens to reuse its channel.
//
// Opening the device (asked for after the first frame is on screen) and decoding a clip (an Ogg tune takes
// tens of milliseconds) happen on a thread of the backend's own, so neither holds up a frame. A sound asked
// for before its clip is ready gets an id at once and starts when the clip is (Update, once a frame, starts
// it); until then it counts as playing, and its volume and Stop apply as to any other. A one-off sound that
// could not start within kLateness is dropped rather than heard out of step with what made it; a looping one
// always starts. Where no thread can be started (a page), both happen on the game's thread instead: the
// device opens in OpenDevice and a clip is decoded when it is first played.
//
// After kRestAfter seconds with nothing playing (or everything paused) the output rests where resting saves
// something (a page's audio output, platform::SoundInUse), and the next sound wakes it as it starts.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine {

class Log;

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr double kLateness = 0.5;   // seconds
    static constexpr double kRestAfter = 1.0;  // seconds

    // A backend whose sounds wait until OpenDevice has opened the device.
    static std::unique_ptr<SdlAudio> Create(Log& log);
    // Starts opening the audio device (44.1 kHz stereo) on the backend's thread; SDL's audio subsystem is
    // started there too, so no other thread may start or stop an SDL subsystem meanwhile. When there is no
    // device, Update logs why and every sound is silent.
    void OpenDevice();
    ~SdlAudio() override;

    // Whether a folder laid out as Linux's /dev/snd holds the playback device of a sound card.
    static bool HasPlaybackDevice(const std::string& devSnd);

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int id, float volume) override;
    void Stop(int id) override;
    bool IsPlaying(int id) const override;
    void PauseAll(bool paused) override;

    // On the game's thread, once a frame: says what the opening found and starts the sounds whose clips
    // are ready.
    void Update();
    // Sounds asked for that have not started yet.
    bool AnyWaiting() const { return !waiting_.empty(); }
    // Whether the output was told that nothing plays (see kRestAfter).
    bool Resting() const { return resting_; }
    enum class Device { Opening, Open, Failed };
    Device State() const { return device_.load(std::memory_order_acquire); }

private:
    explicit SdlAudio(Log& log);
    void Work();
    // Starts the audio subsystem and opens the device; false (the reason kept) when it cannot.
    bool OpenNow();
    void Decode();
    // The clip's chunk when decoded; else asks the thread for it and gives null. `failed` when it cannot be
    // loaded (logged once).
    Mix_Chunk* Ready(const std::string& path, bool& failed);
    int StartNow(Mix_Chunk* chunk, float volume, bool loop);
    // The output is wanted again (a sound starts, or plays on after a pause).
    void Wake();
    // The mixer channel an id still owns, or -1; a waiting sound's id first becomes the id it started as.
    int ChannelOf(int id) const;
    int Resolve(int id) const;

    Log& log_;
    std::atomic<Device> device_{Device::Opening};
    std::string openError_;     // written by the thread before device_ becomes Failed
    bool noSoundCard_ = false;  // set before the thread starts
    bool told_ = false;
    bool serial_ = false;  // no thread of its own: the device opened and clips decode on the game's thread

    // Shared with the thread, under mutex_: the files to decode and what came of them.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> toDecode_;
    std::map<std::string, Mix_Chunk*> decoded_;  // null: the file could not be loaded
    std::map<std::string, std::string> decodeErrors_;
    bool stopping_ = false;
    std::thread thread_;

    // The game's thread only.
    std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be loaded (logged once)
    std::vector<int> plays_;                    // per channel, how many sounds it has started
    struct Waiting {
        int id;
        std::string path;
        float volume;
        bool loop;
        double asked;  // when it was asked for, in seconds of a clock that only goes forward
    };
    std::vector<Waiting> waiting_;
    std::unordered_map<int, int> started_;       // a waiting sound's id -> the id it started as (-1: never)
    static constexpr int kWaitingIds = 1 << 30;  // above every channel id
    int nextWaitingId_ = kWaitingIds;
    bool paused_ = false;
    bool resting_ = false;  // the output was told nothing plays
    double lastHeard_ = 0;  // when something last played, in Seconds()
};

}  // namespace engine
