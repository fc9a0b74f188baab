#pragma once
// Sound through SDL_mixer. Clips are loaded once per file and kept; each play gets a mixer channel. The ids
// handed out carry the channel's play count, so a source whose sound has ended cannot stop or change a later
// sound that happens to reuse its channel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace engine {

class Log;

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device (44.1 kHz stereo); null with a log line when there is none. SDL's audio
    // subsystem must be initialised.
    static std::unique_ptr<SdlAudio> Open(Log& log);
    ~SdlAudio() override;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int id, float volume) override;
    void Stop(int id) override;
    bool IsPlaying(int id) const override;
    void PauseAll(bool paused) override;

private:
    explicit SdlAudio(Log& log);
    Mix_Chunk* Chunk(const std::string& path);
    // The mixer channel an id still owns, or -1.
    int ChannelOf(int id) const;

    Log& log_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the file could not be loaded (logged once)
    std::vector<int> plays_;                    // per channel, how many sounds it has started
};

}  // namespace engine
